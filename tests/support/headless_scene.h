#pragma once
// A scene opened in a world without a window, as the game's window would open it: a phone's screen whose
// touches reach the UI, the shipped assets and a data folder of the test's own. Header-only: the programs that
// use it each define PLATESTACK_SOURCE_DIR.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"

namespace ps {

inline constexpr const char* kShippedAssets = PLATESTACK_SOURCE_DIR "/assets";

// The world's make: the fields of WorldConfig, with the shipped assets, and the screen's size.
struct Headless {
  uint64_t seed = 5;
  WallClock clock = WallClock::System();
  std::string dataDir;
  std::string assetDir = kShippedAssets;
  int width = 540;
  int height = 960;
};

// Scenes by name, registered in this order.
using SceneList = std::vector<std::pair<std::string, SceneBuilder>>;

// The world with its screen and UI panel, before any scene is registered.
inline std::unique_ptr<World> MakeHeadlessWorld(const Headless& how) {
  auto world = std::make_unique<World>(
      WorldConfig{.seed = how.seed, .clock = how.clock, .dataDir = how.dataDir, .assetDir = how.assetDir});
  world->Get<Screen>().Resize(how.width, how.height);
  world->Get<UiPanel>();
  ConnectUiToInput(*world);
  return world;
}

// `scenes` registered and `open` built at once; its first frame is left to the caller.
inline std::unique_ptr<World> OpenHeadlessScene(const Headless& how, const std::string& open, const SceneList& scenes) {
  std::unique_ptr<World> world = MakeHeadlessWorld(how);
  for (const auto& [name, build] : scenes) world->RegisterScene(name, build);
  world->OpenSceneNow(open);
  return world;
}

// The one scene `name`, built by `build`.
inline std::unique_ptr<World> OpenHeadlessScene(const Headless& how, const std::string& name, SceneBuilder build) {
  return OpenHeadlessScene(how, name, SceneList{{name, std::move(build)}});
}

}  // namespace ps
