// What a restaurant holds only in memory until its next full save reaches the disk when the player travels: the
// scene's last save is made before any of its objects is torn down, so every keeper of a record still hears it.
#include <gtest/gtest.h>

#include <memory>

#include "framework/data_handler.h"
#include "framework/util.h"
#include "progression/delivery_manager.h"
#include "progression/mission_manager.h"
#include "progression/mission_ui.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/loading/loading_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

TEST(TravelSave, WhatTheBuffetHoldsInMemoryComesBackAfterTravellingThroughTheLoadingScene) {
  TempDir data;
  const auto ticks = std::make_shared<int64_t>(739'000LL * 86'400 * kTicksPerSecond);
  const std::unique_ptr<World> opened =
      OpenHeadlessScene({.seed = 4, .clock = WallClock::Fixed(ticks), .dataDir = data.path()}, kBuffetScene,
                        {{kMainLoadingScene, BuildMainLoadingScene}, {kBuffetScene, BuildBuffetScene}});
  World& world = *opened;
  FingerPilot pilot(world);
  pilot.Wait(MissionManager::kRestoreDelay + 0.5);
  ASSERT_TRUE(MissionManager::Instance()->loaded);
  ASSERT_FALSE(MissionManager::Instance()->missionTrackers.empty());

  // Kept in memory and written at the next full save: delivery orders paid and started, the missions view seen,
  // a mission's progress, and the moment the player left (the idle earnings count from it).
  DeliveryManager::Instance()->timesDelivered = 2;
  DeliveryManager::Instance()->timesShowed = 3;
  MissionUI::Instance()->firstTimeOpening = false;
  MissionManager::Instance()->missionTrackers.front().currentValue = 7;
  *ticks += 1000 * kTicksPerSecond;
  const int64_t leftAt = Util::GetTimeInSeconds(world);

  // Travel as a portal or the street's menu does: the stored destination, then the loading scene, which opens it.
  DataHandler::Instance()->SetData(DataType::LastOpenedScene, std::string(kBuffetScene));
  world.LoadScene(kMainLoadingScene);
  ASSERT_TRUE(pilot.RunUntil([&] { return world.activeScene() == kMainLoadingScene; }, 1));
  ASSERT_TRUE(pilot.RunUntil([&] { return world.activeScene() == kBuffetScene; }, 10)) << "the buffet opens again";
  pilot.Wait(MissionManager::kRestoreDelay + 0.5);

  EXPECT_EQ(DeliveryManager::Instance()->timesDelivered, 2);
  EXPECT_EQ(DeliveryManager::Instance()->timesShowed, 3);
  EXPECT_FALSE(MissionUI::Instance()->firstTimeOpening);
  EXPECT_EQ(MissionManager::Instance()->missionTrackers.front().currentValue, 7);
  EXPECT_EQ(DataHandler::Instance()->GetString(DataType::LastPauseTime), std::to_string(leftAt));
}

}  // namespace
}  // namespace ps
