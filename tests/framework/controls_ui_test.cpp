/*
 * Steers the on-screen joystick with simulated finger events and checks when the ring shows, where
 * ring and knob sit, and when StartMoving goes out. A test pushes an event, runs a frame and then
 * reads the result. Finger positions are screen pixels with y upwards, while ring and knob are in
 * panel units with y downwards, so expected values are converted between the two.
 */
#include "framework/controls_ui.h"

#include <gtest/gtest.h>

#include "ui/hud_fixture.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

class ControlsTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Hub::on(HubEvent::StartMoving, HubListener(nullptr, 5, [this](const HubPayload&) { ++startMoving; }));
  }
  ControlsUI& controls() { return *ControlsUI::Instance(); }
  float RingOpacity() { return controls().joystickEdge()->resolvedStyle().opacity; }
  // Leaves finger 0 down, so a test that needs a release pushes it itself. The frame in between
  // keeps press and move from arriving together.
  void Drag(Vec2 from, Vec2 to) {
    input().PushFingerDown(0, from);
    Frames(1);
    input().PushFingerMove(0, to);
    Frames(1);
  }
  int startMoving = 0;
};

TEST_F(ControlsTest, FourPixelsDoNothingAndTheFifthShowsTheRingAndStartsMovingOnce) {
  ASSERT_TRUE(controls().isControllable()) << "the first default focus comes after the joystick started";
  Drag({200, 400}, {204, 400});
  EXPECT_FALSE(controls().fingerDown());
  EXPECT_EQ(startMoving, 0);
  EXPECT_EQ(RingOpacity(), 0);
  // Distance counts from the press at x = 200, not from the last move: 205 is 5 pixels away though
  // this step is only 1.
  input().PushFingerMove(0, {205, 400});
  Frames(1);
  EXPECT_TRUE(controls().fingerDown());
  EXPECT_EQ(startMoving, 1);
  EXPECT_EQ(RingOpacity(), 1);
  input().PushFingerUp(0, {205, 400});
  Frames(1);
  EXPECT_EQ(RingOpacity(), 0);
  Drag({100, 100}, {200, 200});
  EXPECT_EQ(startMoving, 1) << "once per scene";
}

TEST_F(ControlsTest, AJoystickStartedAfterTheDefaultFocusMayStillSteer) {
  ASSERT_TRUE(focus->IsDefaultFocus());
  // The default focus is already running, so this joystick cannot learn of it by hearing it start.
  auto& late = world.CreateObject("late joystick").AddComponent<ControlsUI>();
  Frames(1);
  EXPECT_TRUE(late.isControllable());
}

TEST_F(ControlsTest, TheRingStaysHiddenWhileThePlayerMayNotBeSteered) {
  int menu = 0;
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased([] {}, menu), 0, false, false, false);
  Frames(1);
  Drag({200, 400}, {260, 400});
  EXPECT_TRUE(controls().fingerDown());
  EXPECT_EQ(RingOpacity(), 0);
  // The finger stays down and still from here on, so the ring must appear because control
  // returned, without a new touch.
  FocusHandler::ReleaseFocus(menu);
  Frames(2);
  EXPECT_EQ(RingOpacity(), 1);
}

TEST_F(ControlsTest, TheRingFollowsTheAnchorAndTheKnobIsHeldToItsShareOfTheWidth) {
  world.Get<Screen>().Resize(1080, 1920);  // the panel stays 360 wide: 3 pixels a unit
  Drag({540, 960}, {1040, 960});
  const Vec2 anchor = TouchHandler::Instance()->anchorPoint();
  // The anchor trails the finger at 75.6 px: 1040 - 75.6 = 964.4 px, which is about 321.5 panel
  // units.
  EXPECT_NEAR(anchor.x, 1040 - 75.6f, 1e-3f);
  EXPECT_NEAR(controls().ringPosition().x, anchor.x / 3, 1e-3f);
  EXPECT_NEAR(controls().ringPosition().y, 320, 1e-3f);
  // The knob is 75.6 px off the anchor, inside the 129.6 px limit: 25.2 units.
  EXPECT_NEAR(controls().knobOffset().x, 25.2f, 1e-3f);
  // With following off the anchor stays at the press, 540 / 3 = 180 units. The finger is then
  // (500, 300) px away, about 583 px, well past the limit of 129.6 px, which is 12% of the 1080 px
  // width.
  TouchHandler::Instance()->followingJoystick = false;
  input().PushFingerMove(0, {1040, 1260});
  Frames(1);
  // Centred on the start point now; the knob offset is cut to 129.6 px: 43.2 units.
  EXPECT_NEAR(controls().ringPosition().x, 180, 1e-3f);
  EXPECT_NEAR(glm::length(controls().knobOffset()), 43.2f, 1e-3f);
  EXPECT_LT(controls().knobOffset().y, 0) << "up on the screen is up on the panel";
}

TEST_F(ControlsTest, AStaticRingSitsLowInTheMiddleWhateverTheTouch) {
  controls().staticJoystick = true;
  const Vec2 panel = world.Get<UiPanel>().panelSize();
  // Two drags in opposite directions must give the same ring position.
  for (Vec2 to : {Vec2{60, 80}, Vec2{500, 900}}) {
    Drag({270, 480}, to);
    EXPECT_NEAR(controls().ringPosition().x, panel.x / 2, 1e-3f);
    EXPECT_NEAR(controls().ringPosition().y, panel.y - ControlsUI::kStaticRingHeight, 1e-3f);
    input().PushFingerUp(0, to);
    Frames(1);
  }
}

TEST_F(ControlsTest, WithoutAShownJoystickTheFirstDragStillStartsMoving) {
  controls().showJoystick = false;
  Drag({200, 400}, {300, 400});
  EXPECT_EQ(startMoving, 1);
  EXPECT_EQ(controls().ringPosition().x, ControlsUI::kOffPanel);
}

TEST_F(ControlsTest, EndStopsListeningAndHidesTheRing) {
  controls().End();
  Frames(1);
  Drag({200, 400}, {300, 400});
  EXPECT_FALSE(controls().fingerDown());
  EXPECT_FALSE(controls().joystickEdge()->displayed());
}

}  // namespace
}  // namespace ps::test
