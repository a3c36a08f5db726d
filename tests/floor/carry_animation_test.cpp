/*
 * Drives a CarryAnimationController through its flags and reads the outcome from the Animator's
 * state name and the text emitter's feedback. The fixture puts all the components on one object
 * and runs a frame before a test begins. One test feeds movement instead of a flag, so there the
 * order of position change and frame matters.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "floor/carry_animation_controller.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class CarryAnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& body = floor.world.CreateObject("worker");
    animator = &body.AddComponent<Animator>();
    animator->SetController("worker");
    auto& feedback = body.AddComponent<FeedbackPlayer>();
    // The duration is far longer than the tests run, so the text stops showing because it was
    // stopped, not because it ran out.
    feedback.entries.push_back(FeedbackEntry{.duration = 100, .action = PunchFeedback{}});
    dozing = &body.AddComponent<TextEmitter>();
    carry = &body.AddComponent<CarryAnimationController>();
    carry->animator = animator;
    carry->textEmitter = dozing;
    floor.world.Frame(FloorWorld::kFrame);
  }
  bool Zzz() const { return dozing->feedback->IsPlaying(); }
  FloorWorld floor;
  Animator* animator = nullptr;
  TextEmitter* dozing = nullptr;
  CarryAnimationController* carry = nullptr;
};

TEST_F(CarryAnimationTest, TheFlagsChooseTheWorkersStateAndDozingShowsTheText) {
  struct Case {
    bool running, idling, carrying;
    const char* state;
    bool text;
  };
  // Running wins over idling, and carrying then picks the variant: running and idling together
  // give "Run", with a load "RunCarry". The rows share one controller, so each also checks the way
  // out of the state before it.
  const Case cases[] = {
      {true, false, false, "Run", false},      {true, true, true, "RunCarry", false},
      {false, true, false, "IdleSleep", true}, {false, true, true, "SleepCarry", true},
      {false, false, false, "Idle", false},    {false, false, true, "IdleCarry", false},
      {true, true, false, "Run", false},
  };
  for (const Case& c : cases) {
    carry->SetRunningState(c.running);
    carry->SetIdlingState(c.idling);
    carry->SetCarryState(c.carrying);
    carry->SetWaitingState(!carry->isWaiting);  // waiting chooses nothing
    EXPECT_EQ(animator->CurrentStateName(), c.state);
    EXPECT_EQ(Zzz(), c.text) << c.state;
  }
  for (const std::string& w : floor.warnings) EXPECT_EQ(w.find("state"), std::string::npos) << w;
}

TEST_F(CarryAnimationTest, ADisabledControllerFreezesUntilReleased) {
  carry->SetCarryState(true);
  carry->SetDisabled(true);
  carry->SetRunningState(true);
  // The running flag set while disabled is kept, not lost: the release alone brings "RunCarry",
  // with no further setter call.
  EXPECT_EQ(animator->CurrentStateName(), "IdleCarry");
  carry->SetDisabled(false);
  EXPECT_EQ(animator->CurrentStateName(), "RunCarry");
}

TEST_F(CarryAnimationTest, RunningIsSeenFromMovementWhenAsked) {
  carry->controlRunningAnimations = true;
  carry->transform().SetPosition({1, 0, 0});
  // The first frame sees a changed position and the second an unchanged one, so the flag rises and
  // falls without a setter.
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_TRUE(carry->isRunning);
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_FALSE(carry->isRunning);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace ps
