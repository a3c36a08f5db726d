/*
 * Checks when the tutorial hand appears, what hides it and what ends it for good, and the path its
 * swipe figure follows. Touches are pushed into the input and take effect as frames run, so each
 * push is followed by a frame before the state is read. The hand drives the SwipeRenderer's tween:
 * showing starts it and an open menu stops it. The last test starts and stops the renderer
 * directly.
 */
#include "ui/tutorial_hand_ui.h"

#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "ui/hud_fixture.h"
#include "ui/swipe_renderer.h"
#include "ui/view_handler.h"

namespace ps::test {
namespace {

class TutorialHandTest : public HudTest {
 protected:
  TutorialHandUI& AddHand() {
    GameObject& hand3d = world.CreateObject("HandModel");
    swipe = &world.CreateObject("Swipe", &hand3d.transform()).AddComponent<SwipeRenderer>();
    auto& hand = hud.hud->AddComponent<TutorialHandUI>();
    hand.swipeRenderer = swipe;
    hand.tutorialHandRenderingRoot = hand3d;
    // Both references are in place before the component sees its first frame.
    Frames(1);
    return hand;
  }
  void Hold(double seconds) {
    input().PushFingerDown(0, {270, 300});
    Frames(1);
    Seconds(seconds);
    input().PushFingerUp(0, {270, 300});
    Frames(1);
  }
  SwipeRenderer* swipe = nullptr;
};

TEST_F(TutorialHandTest, TheHandShowsAfterAPauseAndOnlyALongEnoughHoldCompletesIt) {
  TutorialHandUI& hand = AddHand();
  EXPECT_FALSE(hand.showing());
  Seconds(2.1);
  EXPECT_TRUE(hand.showing());
  EXPECT_TRUE(swipe->tutorialTween());
  input().PushFingerDown(0, {270, 300});
  Frames(1);
  EXPECT_FALSE(hand.showing()) << "a finger down hides the hint";
  Seconds(2.8);
  // Released after 2.8 s plus a frame, the hint is back within one frame instead of waiting out
  // the opening pause again.
  input().PushFingerUp(0, {270, 300});
  Frames(1);
  EXPECT_TRUE(hand.showing()) << "2.8 s is not long enough";
  EXPECT_FALSE(hand.completed());
  Hold(3);
  EXPECT_TRUE(hand.completed());
  EXPECT_FALSE(hand.showing());
  Hold(0.2);
  EXPECT_FALSE(hand.showing()) << "a completed hint never comes back";
}

TEST_F(TutorialHandTest, AnOpenMenuHidesTheHandUntilTheControlsReturn) {
  TutorialHandUI& hand = AddHand();
  Seconds(2.1);
  ASSERT_TRUE(hand.showing());
  ViewHandler::Instance()->OpenView("SettingsUI", OverlayType::Dark);
  Frames(1);
  EXPECT_FALSE(hand.showing());
  EXPECT_FALSE(swipe->tutorialTween());
  ViewHandler::Instance()->CloseView("SettingsUI");
  Frames(1);
  EXPECT_TRUE(hand.showing());
}

TEST_F(TutorialHandTest, PastTheEarlyLevelsTheHandNeverShowsAndHearsNoTouches) {
  struct Case {
    int globalLevel, tutorialStep;
  };
  // Either value alone is enough to rule the hand out; the second case puts the level back to 0,
  // so just the step counts there.
  for (const Case& c : {Case{5, 0}, Case{0, 5}}) {
    data().SetData(DataType::GlobalLevel, c.globalLevel);
    stats->savedData.tutorialStepIndex = c.tutorialStep;
    // Taken before the hand is added, so an equal count afterwards proves that it registered no
    // Began listener.
    const size_t listeners = TouchHandler::ListenerCount(TouchEventType::Began);
    TutorialHandUI& hand = AddHand();
    Seconds(2.5);
    EXPECT_TRUE(hand.completed());
    EXPECT_FALSE(hand.showing());
    EXPECT_EQ(TouchHandler::ListenerCount(TouchEventType::Began), listeners);
    // The next case adds a new hand to the same HUD object, so this one has to go first.
    world.Destroy(hand);
    Frames(1);
  }
}

TEST_F(TutorialHandTest, TheSwipeFigureSweepsAcrossAndWigglesInOnePass) {
  AddHand();
  swipe->StartTweening();
  swipe->StartTweening();  // a restart keeps one figure
  EXPECT_EQ(swipe->transform().localPosition(), (Vec3{-6, 0, 0}));
  // (time, x, z) along one 1.5 s pass with the default sizes.
  const struct {
    double t;
    // The points lie on a figure of eight: x = -6 cos(a) and z = 2.5 sin(2a), with a going once
    // round in 1.5 s. At 0.1875 s a is 45 degrees, which gives x = -4.243 and z = 2.5.
    float x, z;
  } points[] = {{0.1875, -4.243f, 2.5f}, {0.5625, 4.243f, -2.5f}, {0.75, 6, 0}, {1.5, -6, 0}};
  double at = 0;
  for (const auto& p : points) {
    // The times count from the start of the pass, so only the difference to the previous point is
    // run.
    Seconds(p.t - at);
    at = p.t;
    const Vec3 pos = swipe->transform().localPosition();
    EXPECT_NEAR(pos.x, p.x, 0.35f) << "at " << p.t;
    EXPECT_NEAR(pos.z, p.z, 0.35f) << "at " << p.t;
    EXPECT_EQ(pos.y, 0);
  }
  swipe->StopTweening();
  const Vec3 stopped = swipe->transform().localPosition();
  Seconds(0.3);
  // Stopping leaves the figure where it was; it does not return to its start.
  EXPECT_EQ(swipe->transform().localPosition(), stopped);
}

}  // namespace
}  // namespace ps::test
