#pragma once
// A shipped restaurant with the test player standing in it, opened from the saves of a folder of its own, as a run
// opens it. The tests of the player's own choices start from here.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplayer.h"
#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/locked_room.h"
#include "framework/game_handler.h"
#include "support/headless_scene.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps {

template <class Base = ::testing::Test>
class ScenePlayerTest : public Base {
 protected:
  ScenePlayerTest(std::string scene, SceneBuilder build, AutoplayOptions options = {})
      : scene_(std::move(scene)), build_(std::move(build)), options_(options) {}

  // The restaurant at its top level with every room bought, as a player has it near the end.
  void OpenBought() {
    Open();
    ReachLevel();
    Open();
    PayEveryRoom(*world);
    player->pilot().Wait(1);
    Open();
  }

  // Opens the restaurant again on the same folder, with a new test player.
  void Open() {
    player.reset();
    world.reset();
    world = OpenHeadlessScene({.seed = 3, .dataDir = data.path()}, scene_, build_);
    player = std::make_unique<Autoplayer>(*world, options_);
    player->pilot().Wait(3);  // the loading cover lifts
  }

  // What every behaviour of the player offers to do now.
  std::vector<Task> Offers() {
    std::vector<Task> tasks;
    for (Behaviour& b : player->behaviours()) b.offer(*player, tasks);
    return tasks;
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<Autoplayer> player;

 private:
  std::string scene_;
  SceneBuilder build_;
  AutoplayOptions options_;
};

}  // namespace ps
