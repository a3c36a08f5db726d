/*
 * Runs coroutines on a component and steps the world frame by frame to see when each one resumes
 * or ends. Routines record their progress as numbers in a shared list, so a test can compare both
 * the order reached and what never ran. Waiting, nesting, time scale, deactivation, destruction
 * and exceptions are covered.
 */
#include "engine/routines/routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/world.h"

namespace ps {
namespace {

struct Host : Component {};

Routine WaitThenMark(double seconds, std::vector<int>* marks, int mark) {
  co_await Seconds(seconds);
  marks->push_back(mark);
}

Routine Child(std::vector<int>* marks) {
  marks->push_back(1);
  co_await NextFrame();
  marks->push_back(2);
}

Routine Parent(std::vector<int>* marks) {
  marks->push_back(0);
  co_await Child(marks);
  marks->push_back(3);
}

Routine DestroyOwner(World* world, GameObject* owner, std::vector<int>* marks) {
  co_await NextFrame();
  world->Destroy(*owner);
  marks->push_back(1);
  co_await NextFrame();
  marks->push_back(2);  // never: the owner died at the end of the previous frame
}

Routine Throws() {
  co_await NextFrame();
  throw std::runtime_error("boom");
}

class RoutineTest : public ::testing::Test {
 protected:
  // The order matters: members are initialised from top to bottom, and each of the two references
  // needs the one before it.
  World world;
  GameObject& object = world.CreateObject("host");
  Host& host = object.AddComponent<Host>();
  std::vector<int> marks;
};

TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame) {
  // The frame is opened by hand so that the routine starts in the middle of it; a wait of zero
  // must not finish when that same frame ends.
  world.BeginFrame(0.016);
  host.StartRoutine(WaitThenMark(0, &marks, 7));
  world.EndFrame();
  EXPECT_TRUE(marks.empty());
  world.Frame(0.016);
  EXPECT_EQ(marks, std::vector<int>{7});
}

TEST_F(RoutineTest, ChildRoutinesRunToTheirEndFirst) {
  host.StartRoutine(Parent(&marks));
  // Starting runs the parent at once, into the child and up to its first wait. One frame later the
  // child ends and the parent goes on in that same frame.
  EXPECT_EQ(marks, (std::vector<int>{0, 1}));
  world.Frame(0.016);
  EXPECT_EQ(marks, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, GameTimeStandsStillAtTimeScaleZero) {
  host.StartRoutine(WaitThenMark(1, &marks, 1));
  world.SetTimeScale(0);
  for (int i = 0; i < 200; ++i) world.Frame(0.05);
  EXPECT_TRUE(marks.empty());
  world.SetTimeScale(1);
  // 25 frames of 0.05 make 1.25 seconds, enough for the wait of 1 second.
  for (int i = 0; i < 25; ++i) world.Frame(0.05);
  EXPECT_EQ(marks, std::vector<int>{1});
}

TEST_F(RoutineTest, DeactivationStopsForGoodButDisablingTheComponentDoesNot) {
  host.StartRoutine(WaitThenMark(0.1, &marks, 1));
  host.SetEnabled(false);
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  EXPECT_EQ(marks, std::vector<int>{1});
  host.StartRoutine(WaitThenMark(0.1, &marks, 2));
  object.SetActive(false);
  // Switching the object back on must not revive the routine that was stopped.
  object.SetActive(true);
  for (int i = 0; i < 10; ++i) world.Frame(0.05);
  EXPECT_EQ(marks, std::vector<int>{1});
}

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnerAndAnExceptionEndsOnlyItsRoutine) {
  host.StartRoutine(DestroyOwner(&world, &object, &marks));
  host.StartRoutine(Throws());
  for (int i = 0; i < 5; ++i) world.Frame(0.016);
  EXPECT_EQ(marks, std::vector<int>{1});
  EXPECT_EQ(world.routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

Routine ThrowingChild() {
  co_await NextFrame();
  throw std::runtime_error("child failed");
}

Routine CatchingParent(std::vector<int>* marks) {
  try {
    co_await ThrowingChild();
  } catch (const std::runtime_error&) {
    // The child's error surfaces at the co_await, and the parent can still wait and continue after
    // catching it.
    marks->push_back(1);
  }
  co_await NextFrame();
  marks->push_back(2);
}

TEST_F(RoutineTest, AChildsExceptionIsThrownInTheRoutineThatAwaitsIt) {
  host.StartRoutine(CatchingParent(&marks));
  for (int i = 0; i < 4; ++i) world.Frame(0.016);
  EXPECT_EQ(marks, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace ps
