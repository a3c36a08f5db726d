/*
 * Drives the trainer figure through its exercise timer and its reactions to the upgrade station,
 * and reads the outcome off the animator. The fixture builds station and trainer together and runs
 * one frame; the tests then advance simulated time and fire the station's enter and exit events
 * and the hub's upgrade event. Each wait counts on from the one before, so changing one shifts the
 * later checks.
 */
#include "restaurants/buffet/buffet_personal_trainer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "floor/player_upgrade_manager.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class BuffetPersonalTrainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    floor.world.BeginBatch();
    station = &floor.world.CreateObject("station").AddComponent<PlayerUpgradeManager>();
    station->stats = std::make_shared<PlayerUpgradeStats>();
    GameObject& body = floor.world.CreateObject("trainer");
    body.transform().SetLocalPosition({2, 0, 1});
    animator = &body.AddComponent<Animator>();
    animator->SetController("trainer");
    trainer = &body.AddComponent<BuffetPersonalTrainer>();
    floor.world.EndBatch();
    floor.world.Frame(FloorWorld::kFrame);
  }
  bool Idle() const { return animator->CurrentStateName() == "Idle"; }

  FloorWorld floor;
  PlayerUpgradeManager* station = nullptr;
  Animator* animator = nullptr;
  BuffetPersonalTrainer* trainer = nullptr;
};

TEST_F(BuffetPersonalTrainerTest, ItExercisesNowAndThenFromItsOwnSpot) {
  EXPECT_TRUE(animator->applyRootMotion);
  floor.Run(5.4);
  EXPECT_TRUE(Idle()) << "five seconds of rest, then back to its spot first";
  // Moved off at 5.4 s and checked at 6.0 s: the return to x = 2 has to come before the exercise
  // starts.
  trainer->transform().SetLocalPosition({3, 0, 1});  // wandered off
  floor.Run(0.6);
  EXPECT_NEAR(trainer->transform().localPosition().x, 2, 1e-3);
  EXPECT_GE(animator->GetFloat("RandomValue"), BuffetPersonalTrainer::kMinPick);
  floor.Run(0.2);
  EXPECT_FALSE(Idle()) << "an exercise plays";
  floor.Run(1);
  EXPECT_EQ(animator->GetFloat("RandomValue"), 0);
}

TEST_F(BuffetPersonalTrainerTest, WhileTheMenuIsOpenItStandsByAndClapsOncePerUpgrade) {
  // 5.4 + 0.6 + 0.2, the moment at which the test above sees an exercise playing.
  floor.Run(6.2);
  ASSERT_FALSE(Idle());
  station->OnEnterEvent.Invoke();
  floor.Run(0.3);
  EXPECT_TRUE(Idle()) << "it stops its exercise for the player";
  EXPECT_FALSE(animator->applyRootMotion);
  // Longer than two rests of five seconds, so a timer still running would show.
  floor.Run(12);
  EXPECT_TRUE(Idle()) << "no exercise while in use";

  Hub::emit(HubEvent::PlayerUpgraded);
  floor.Run(0.2);
  EXPECT_EQ(animator->CurrentStateName(), "Clap");
  Hub::emit(HubEvent::PlayerUpgraded);  // already clapping
  EXPECT_FALSE(animator->GetBool("StartClap"));

  station->OnExitEvent.Invoke();
  floor.Run(4);
  Hub::emit(HubEvent::PlayerUpgraded);
  EXPECT_FALSE(animator->GetBool("StartClap")) << "claps only while the menu is open";
  // 4 + 1.8 = 5.8 s after the exit: past the rest, but before RandomValue drops back to 0.
  floor.Run(1.8);
  EXPECT_NE(animator->GetFloat("RandomValue"), 0) << "exercising again five seconds after the menu closed";
}

}  // namespace
}  // namespace ps
