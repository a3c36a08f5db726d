/*
 * Pushes raw finger and mouse events between frames and compares what listeners hear in the next
 * frame with a trace in text form. A push is only queued; world.Frame delivers the queue, first to
 * the UI hook and then, for fingers the UI did not take, to the listeners. The fixture's own
 * listener writes the trace that Frame() returns.
 */
#include "engine/input/input.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ps {
namespace {

// "D0(10,20)" style traces keep the expected sequences readable.
std::string Describe(const FingerEvent& e) {
  const char* phase = e.phase == FingerPhase::Down ? "D" : e.phase == FingerPhase::Move ? "M" : "U";
  std::string s = fmt::format("{}{}({},{})", phase, e.finger, e.position.x, e.position.y);
  if (e.phase == FingerPhase::Move) s += fmt::format("d({},{})", e.delta.x, e.delta.y);
  return s;
}

class InputTest : public ::testing::Test {
 protected:
  InputTest() : input(world.Get<Input>()) {
    input.AddListener([this](const FingerEvent& e) {
      trace.push_back(Describe(e));
      frameDeltas.push_back(e.frameDelta);
    });
  }
  std::vector<std::string> Frame() {
    // Drops what an earlier direct world.Frame delivered, so the result holds this frame's events
    // alone.
    trace.clear();
    world.Frame(0.02);
    return trace;
  }
  // Must stay declared before input, which the constructor binds to this world: members are
  // initialised in the order of declaration.
  World world;
  Input& input;
  std::vector<std::string> trace;
  std::vector<float> frameDeltas;
};

using Trace = std::vector<std::string>;

TEST_F(InputTest, DownMoveUpAcrossFramesWithPerFrameDeltas) {
  input.PushFingerDown(0, {10, 20});
  EXPECT_EQ(Frame(), Trace{"D0(10,20)"});
  EXPECT_TRUE(input.IsDown(0));
  input.PushFingerMove(0, {12, 21});
  input.PushFingerMove(0, {15, 25});  // merged with the previous move: one Move per frame
  // The delta runs from the last position reported, not from the merged move: (15,25) - (10,20) =
  // (5,5).
  EXPECT_EQ(Frame(), Trace{"M0(15,25)d(5,5)"});
  EXPECT_EQ(Frame(), Trace{});  // holding still reports nothing
  input.PushFingerUp(0, {16, 25});
  // The finger lifts 1 off its last reported spot, so a Move carries the rest of the way before
  // the Up.
  EXPECT_EQ(Frame(), (Trace{"M0(16,25)d(1,0)", "U0(16,25)"}));
  EXPECT_FALSE(input.IsDown(0));
  EXPECT_FLOAT_EQ(frameDeltas.back(), 0.02f);
}

TEST_F(InputTest, DownAndUpWithinOneFrameGiveBoth) {
  input.PushFingerDown(1, {5, 5});
  input.PushFingerMove(1, {8, 5});
  input.PushFingerUp(1, {9, 6});
  // The move and the Up's own position merge into one Move: (9,6) - (5,5) = (4,1).
  EXPECT_EQ(Frame(), (Trace{"D1(5,5)", "M1(9,6)d(4,1)", "U1(9,6)"}));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, TwoFingersAreTrackedApart) {
  input.PushFingerDown(0, {0, 0});
  input.PushFingerDown(1, {100, 100});
  EXPECT_EQ(Frame(), (Trace{"D0(0,0)", "D1(100,100)"}));
  EXPECT_EQ(input.touchCount(), 2);
  input.PushFingerMove(1, {110, 90});
  input.PushFingerUp(0, {0, 0});
  // Finger 0's Up comes first although it was pushed after finger 1's move. It lifts where it went
  // down, so no Move precedes it.
  EXPECT_EQ(Frame(), (Trace{"U0(0,0)", "M1(110,90)d(10,-10)"}));
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.Position(1), Vec2(110, 90));
}

TEST_F(InputTest, MouseIsFingerZeroAndHoverIsIgnored) {
  input.PushMouseMove({50, 50});  // no button held
  input.PushMouseDown({50, 60});
  input.PushMouseMove({55, 60});
  EXPECT_EQ(Frame(), (Trace{"D0(50,60)", "M0(55,60)d(5,0)"}));
  input.PushMouseUp({55, 60});
  EXPECT_EQ(Frame(), Trace{"U0(55,60)"});
}

TEST_F(InputTest, TheUiKeepsTheFingersItTakes) {
  std::vector<std::string> ui;
  input.uiHook = [&](const FingerEvent& e) {
    ui.push_back(Describe(e));
    // The answer to the Down decides for the whole touch: finger 0 stays with the UI at x = 60,
    // where this returns false.
    return e.position.x < 50;  // the left edge is a button
  };
  input.PushFingerDown(0, {10, 10});
  input.PushFingerDown(1, {200, 10});
  input.PushFingerMove(0, {60, 10});
  input.PushFingerUp(0, {60, 10});
  EXPECT_EQ(Frame(), Trace{"D1(200,10)"});
  EXPECT_EQ(ui, (Trace{"D0(10,10)", "D1(200,10)", "M0(60,10)d(50,0)", "U0(60,10)"}));
}

TEST_F(InputTest, ListenersOfADestroyedOwnerAndRemovedListenersHearNothing) {
  GameObject& owner = world.CreateObject("owner");
  Component& c = owner.AddComponent<Component>();
  int owned = 0;
  input.AddListener([&](const FingerEvent&) { ++owned; }, &c);
  int removed = 0;
  const uint64_t id = input.AddListener([&](const FingerEvent&) { ++removed; });
  input.RemoveListener(id);
  input.PushFingerDown(0, {1, 1});
  Frame();
  EXPECT_EQ(owned, 1);
  world.Destroy(owner);
  world.Frame(0.02);
  input.PushFingerUp(0, {1, 1});
  EXPECT_EQ(Frame(), Trace{"U0(1,1)"});
  EXPECT_EQ(owned, 1);
  EXPECT_EQ(removed, 0);
}

TEST_F(InputTest, AThrowingListenerDoesNotStopTheOthers) {
  // The fixture's listener was added before this one and the counter comes after it, so both
  // neighbours of the fault are checked.
  input.AddListener([](const FingerEvent&) { throw std::runtime_error("listener fault"); });
  int after = 0;
  input.AddListener([&](const FingerEvent&) { ++after; });
  input.PushFingerDown(2, {3, 3});
  EXPECT_EQ(Frame(), Trace{"D2(3,3)"});
  EXPECT_EQ(after, 1);
}

TEST_F(InputTest, ADownOnAHeldFingerEndsTheOldTouchFirst) {
  // Platforms can lose an Up (a system gesture took the finger); listeners must still see pairs.
  input.PushFingerDown(0, {1, 1});
  input.PushFingerMove(0, {4, 1});
  input.PushFingerDown(0, {50, 50});
  // The old touch ends at its own last position, (4,1), not where the new one begins.
  EXPECT_EQ(Frame(), (Trace{"D0(1,1)", "M0(4,1)d(3,0)", "U0(4,1)", "D0(50,50)"}));
}

TEST_F(InputTest, ReleaseAllLiftsHeldFingers) {
  input.PushFingerDown(0, {1, 1});
  input.PushFingerDown(3, {2, 2});
  Frame();
  input.ReleaseAll();
  // The Ups arrive with the next frame, as pushed events do, each at its finger's last position.
  EXPECT_EQ(Frame(), (Trace{"U0(1,1)", "U3(2,2)"}));
}

}  // namespace
}  // namespace ps
