// The juice bar's hiring desk and its filler, drawn offscreen at a phone's 540 x 960: the bubble over the
// waiting employee as the player steps on the pad, the desk's menu on the first visit (only hiring offered),
// the menu after a hire (the next employee dropping in behind the desk), and the filler at work between the
// press and the counter. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the
// test's temporary folder) for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "../gl/gl_fixture.h"
#include "actors/hiring_manager.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/tutorial/tutorial_juice_filler.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class StaffLookTest : public GlTest {
 protected:
  void Open() {
    std::ofstream(data.path() + "/dataLong1.dat") << R"({"keys":[0],"values":[5000]})";
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path()}, kJuiceBarScene, BuildJuiceBarScene);
  }
  TempDir data;
};

TEST_F(StaffLookTest, TheDesksMenuAndAFillerAtWork) {
  Open();
  FingerPilot pilot(*world_);
  pilot.screens = [&] { return TapThroughLevelUp(pilot); };
  pilot.Wait(3);
  // The desk hires from the juice bar's second level, which the tutorial holds back until it is done.
  TutorialEventManager::Instance()->ForceCompleteTutorial();
  ExperienceManager& experience = *ExperienceManager::Instance();
  experience.AddExperience(experience.GetExperienceNeededForLevel(1) - experience.GetExperience());
  ASSERT_TRUE(pilot.RunUntil([] { return LevelUpShows(); }, 8));
  ASSERT_TRUE(TapThroughLevelUp(pilot));
  HiringManager& desk = *world_->FindObjectOfType<HiringManager>();
  Transform& player = world_->FindObjectOfType<PlayerFreeBase>()->transform();
  ASSERT_TRUE(pilot.WalkTo(player, desk.transform().TransformPoint({0, 0, 1.7f}), 0.35f));
  pilot.Wait(0.6);  // the pad fills, the bubble has popped up over the waiting employee
  DrawScreen("hiring_desk_bubble");
  ASSERT_TRUE(pilot.RunUntil([&] { return desk.inUse; }, 5));
  pilot.Wait(1);  // the camera has framed the desk
  DrawScreen("hiring_menu_first_visit");

  ButtonStateData& hire = desk.buttonDatas[0];
  ASSERT_TRUE(hire.moneyButton && hire.moneyButton->displayed());
  pilot.Tap(*hire.moneyButton);
  pilot.Wait(1.2);  // the next employee is half-way down
  DrawScreen("hiring_menu_after_a_hire");
  pilot.Wait(1.5);
  pilot.Tap(*desk.buttonDatas[1].moneyButton);
  pilot.Wait(1.5);
  pilot.Tap(*desk.hiringMenu->Q("Done")->Q<Button>());
  ASSERT_FALSE(desk.inUse);

  // The player steps aside to the hall's right, where the camera shows the first press and its counter.
  ASSERT_TRUE(pilot.WalkTo(player, {15.5f, 0, -12.5f}, 0.5f));
  auto* filler = dynamic_cast<TutorialJuiceFiller*>(desk.employees.front().Get());
  ASSERT_NE(filler, nullptr);
  ASSERT_TRUE(pilot.RunUntil(
      [&] {
        return filler->stateMachine.GetState() == TutorialJuiceFillerState::GoToFoodSink &&
               filler->stacker->GetItemCount() >= 1;
      },
      40))
      << "the filler carries juice to the counter";
  pilot.Wait(0.4);
  DrawScreen("juice_filler_at_work");
}

}  // namespace
}  // namespace ps::test
