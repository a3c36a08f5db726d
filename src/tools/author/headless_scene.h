#pragma once
// A scene of the game built and run without a window, as the tests and the autoplayer build them. It plays on
// a scratch copy of a data folder (or on none), so that running a command never changes anyone's saves.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/world.h"

namespace ps {

// Registers the game's scenes in a world and answers the one the game opens first.
using SceneRegistry = std::function<std::string(World&)>;

struct HeadlessSceneOptions {
  std::string scene;
  std::string assetDir;
  std::string savesFrom;  // a data folder whose saves the scene starts from; empty: a fresh game
  int width = 540;        // the screen the scene lays its HUD and camera out for, in pixels
  int height = 960;
  uint64_t seed = 1;
};

class HeadlessScene {
 public:
  static constexpr double kFrame = 1.0 / 60;

  // Builds the scene; an unknown scene or one that cannot be built throws AuthorError.
  HeadlessScene(const HeadlessSceneOptions& options, const SceneRegistry& registry);
  ~HeadlessScene();
  HeadlessScene(const HeadlessScene&) = delete;
  HeadlessScene& operator=(const HeadlessScene&) = delete;

  World& world() { return *world_; }
  // Plays this much game time.
  void Run(double seconds);

 private:
  std::filesystem::path scratch_;
  std::unique_ptr<World> world_;
};

}  // namespace ps
