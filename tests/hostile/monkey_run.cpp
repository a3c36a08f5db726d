#include "hostile/monkey_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "app/register_scenes.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "host/ads/local_ads.h"
#include "host/app/data_dir.h"
#include "hostile/monkey.h"
#include "hostile/watchdog.h"
#include "scenes/bakery/bakery_scene.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "scenes/kit/portal.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/mexican/mexican_scene.h"
#include "scenes/sushi/sushi_scene.h"

namespace ps {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kStartTicks = (1'767'225'600LL + 62'135'596'800LL) * kTicksPerSecond;  // 2026-01-01 UTC
const std::vector<std::string> kScenes{kMainLoadingScene, kJuiceBarScene, kBuffetScene,       kSushiScene,
                                       kBakeryScene,      kMexicanScene,  kit::kFoodMallScene};

struct Tally {
  int games = 0;
  int dropped = 0;  // games ended without the orderly shutdown
  int sceneChanges = 0;
  std::map<std::string, int> acts;
  std::map<std::string, double> sceneSeconds;  // game time spent in each scene
  std::vector<std::string> faults;
};

// One game: built in `scene`, played until `seconds` of game time have passed or a fault is met.
void PlayOneGame(const MonkeyOptions& o, std::mt19937_64& random, const std::string& assets,
                 const std::shared_ptr<int64_t>& ticks, const std::string& scene, double seconds, Tally& tally) {
  const int fps = std::uniform_int_distribution<int>(0, 1)(random) ? 60 : 30;
  World world(
      WorldConfig{.seed = random(), .clock = WallClock::Fixed(ticks), .dataDir = o.dataDir, .assetDir = assets});
  world.SetTargetFrameRate(fps);
  world.Get<Screen>().Resize(540, 960);
  world.Get<UiPanel>();
  ConnectUiToInput(world);
  LocalAds::Install(world);
  RegisterScenes(world);
  ++tally.games;
  try {
    world.OpenSceneNow(scene);
  } catch (const std::exception& e) {
    tally.faults.push_back(scene + " could not be built: " + e.what());
    return;
  }
  Watchdog watchdog;
  Monkey monkey(world, random(), ticks, 1.0 / fps);
  double sceneStart = 0;
  std::string shown = world.activeScene();
  const auto noteScene = [&] {
    if (world.activeScene() == shown) return;
    tally.sceneSeconds[shown] += world.time().time - sceneStart;
    sceneStart = world.time().time;
    shown = world.activeScene();
  };
  monkey.afterFrame = [&] {
    watchdog.Observe(world, &monkey.lookup());
    noteScene();
  };
  const auto over = [&] {
    return world.time().time >= seconds || !watchdog.fault().empty() || world.quitRequested() ||
           !world.sceneBuildError().empty();
  };
  monkey.halt = over;
  try {
    while (!over()) {
      ++tally.acts[monkey.Act()];
      if (std::uniform_int_distribution<int>(0, 199)(random) == 0) {
        // Another scene at a random moment: what a portal, the street or a restart would open.
        // The load takes effect at the end of a frame: that frame runs at once, so that no act looks at
        // objects that are about to go (the test player keeps what it found across its frames).
        world.LoadScene(kScenes[std::uniform_int_distribution<size_t>(0, kScenes.size() - 1)(random)]);
        world.Frame(1.0 / fps);
        *ticks += static_cast<int64_t>(kTicksPerSecond / fps);
        ++tally.sceneChanges;
        watchdog.Forget();
      }
    }
  } catch (const std::exception& e) {
    tally.faults.push_back(world.activeScene() + ": an exception left the frame: " + e.what());
  }
  tally.sceneSeconds[shown] += world.time().time - sceneStart;
  if (!watchdog.fault().empty()) tally.faults.push_back(watchdog.fault());
  if (!world.sceneBuildError().empty())
    tally.faults.push_back(world.activeScene() + " could not be built: " + world.sceneBuildError());
  // Most games end in order; some are dropped as a process that is stopped would drop them.
  if (std::uniform_int_distribution<int>(0, 3)(random) == 0)
    ++tally.dropped;
  else
    world.Shutdown();
}

}  // namespace

int RunMonkey(const MonkeyOptions& o) {
  const std::string assets = FindAssetDir();
  std::string error;
  if (assets.empty() || !PrepareDataDir(o.dataDir, &error)) {
    std::fprintf(stderr, "platestack-hostile: %s\n", assets.empty() ? "no asset folder found" : error.c_str());
    return 2;
  }
  const auto began = std::chrono::steady_clock::now();
  std::mt19937_64 random(o.seed);
  auto ticks = std::make_shared<int64_t>(kStartTicks);
  Tally tally;
  double played = 0;
  const double limit = o.gameHours * 3600;
  // Scene after scene in the game's order from a random one, so that a short run also meets several.
  size_t next = std::uniform_int_distribution<size_t>(0, kScenes.size() - 1)(random);
  while (played < limit && tally.faults.empty()) {
    const double seconds = std::min(limit - played, std::uniform_real_distribution<double>(20, 600)(random));
    const std::string& scene = kScenes[next++ % kScenes.size()];
    double before = 0;
    for (const auto& [name, s] : tally.sceneSeconds) before += s;
    PlayOneGame(o, random, assets, ticks, scene, seconds, tally);
    double after = 0;
    for (const auto& [name, s] : tally.sceneSeconds) after += s;
    // A game that ends at once (a quit tapped at the start) still counts for something, or the run never ends.
    played += std::max(after - before, 1.0);
    // A long run tells how far it has come after every game.
    std::fprintf(stderr, "monkey: %.3f game hours in %d games\n", played / 3600, tally.games);
  }
  const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  nlohmann::json summary{
      {"seed", o.seed},       {"game_hours", played / 3600},         {"real_seconds", realSeconds},
      {"games", tally.games}, {"games_dropped", tally.dropped},      {"scene_changes", tally.sceneChanges},
      {"acts", tally.acts},   {"scene_seconds", tally.sceneSeconds}, {"faults", tally.faults}};
  for (const std::string& fault : tally.faults) std::fprintf(stderr, "fault: %s\n", fault.c_str());
  std::cout << summary.dump() << std::endl;
  return tally.faults.empty() ? 0 : 1;
}

}  // namespace ps
