// The daily missions in a small buffet from the scene kit, played with one finger: the buffet's first set,
// tomatoes picked up at a crate counting for its mission, the screen appearing at the first level-up, the view
// opened from the HUD, and the day's progress still there after the game is closed and opened again.
#include "missions_trial.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "floor/item_source.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "framework/controls_ui.h"
#include "progression/mission_manager.h"
#include "progression/mission_ui.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/ui.h"

namespace ps::test {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;
constexpr int64_t kNoon = (739'000LL * 86'400 + 12 * 3600) * kTicksPerSecond;

class MissionsTrialTest : public ::testing::Test {
 protected:
  void Open() {
    world.reset();
    world = OpenHeadlessScene({.seed = 3, .clock = WallClock::Fixed(ticks), .dataDir = data.path()},
                              kMissionsTrialScene, BuildMissionsTrial);
    pilot = std::make_unique<FingerPilot>(*world);
    pilot->Wait(3);  // the loading cover lifts; the saved missions are read
  }
  MissionManager& Missions() { return *MissionManager::Instance(); }
  MissionUI& MissionScreen() { return *MissionUI::Instance(); }
  Transform& Player() { return world->FindObjectOfType<PlayerFreeBase>()->transform(); }
  int Carried() {
    return world->FindObjectOfType<PlayerFreeBase>()->gameObject().GetComponent<Stacker>()->GetAllItemCount();
  }

  std::shared_ptr<int64_t> ticks = std::make_shared<int64_t>(kNoon);
  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(MissionsTrialTest, TomatoesCountForTheBuffetsFirstMissionsAndTheDayOutlastsARestart) {
  Open();
  ASSERT_EQ(Missions().missionTrackers.size(), 3u);
  EXPECT_EQ(Missions().missionTrackers[0].missionItem.missionType, MissionType::Collect);
  EXPECT_EQ(Missions().missionTrackers[0].missionItem.itemType, ItemType::Tomato);
  EXPECT_FALSE(MissionScreen().showMissions) << "a new player sees the missions from level 1 on";

  // To the crate, leaning in from the front.
  ASSERT_TRUE(pilot->WalkTo(Player(), kMissionsTrialCrate + Vec3{0, 0, -1.5f}, 0.3f))
      << Player().position().x << "," << Player().position().z << " controllable "
      << ControlsUI::Instance()->isControllable() << " over ui " << Ui::IsOverlappingUi({270, 480}, false);
  pilot->Drag({0, 1}, 0.4);
  ASSERT_TRUE(pilot->RunUntil([&] { return Carried() >= 3; }, 15)) << "tomatoes picked up";
  pilot->Drag({0, -1}, 0.5);  // away from the crate
  pilot->Wait(1);
  const int carried = Carried();
  EXPECT_EQ(Missions().missionTrackers[0].currentValue, carried) << "each tomato picked up counts";

  ExperienceManager& experience = *ExperienceManager::Instance();
  experience.AddExperience(experience.GetExperienceNeededForLevel(1) - experience.GetExperience());
  ASSERT_TRUE(pilot->RunUntil([] { return LevelUpShows(); }, 8));
  ASSERT_TRUE(TapThroughLevelUp(*pilot));
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(MissionScreen().openButton.Get()); }, 3))
      << "the missions button shows";

  pilot->Tap(*MissionScreen().openButton);
  ASSERT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(MissionScreen().missionRoot.Get()); }, 2)) << "the view opens";
  EXPECT_EQ(MissionScreen().missionObjects.size(), 3u);
  EXPECT_EQ(MissionScreen().missionObjects[0].verbLabel->text(), "Collect <b>15</b> tomatoes");
  EXPECT_EQ(MissionScreen().timerLabel->text(), "12:00:00") << "the day ends at midnight";
  pilot->Tap(*MissionScreen().missionRoot->Q<Button>("Close"));
  EXPECT_TRUE(pilot->RunUntil([&] { return !ShowsOnScreen(MissionScreen().missionRoot.Get()); }, 2));
  EXPECT_TRUE(pilot->RunUntil([&] { return ShowsOnScreen(MissionScreen().topMissionObject.root.Get()); }, 2))
      << "after the first opening the HUD shows the first mission";

  *ticks += 3600 * kTicksPerSecond;
  Open();
  ASSERT_EQ(Missions().missionTrackers.size(), 3u);
  EXPECT_EQ(Missions().missionTrackers[0].currentValue, carried) << "the day's progress is kept";
  EXPECT_TRUE(ShowsOnScreen(MissionScreen().topMissionObject.root.Get()));
}

}  // namespace
}  // namespace ps::test
