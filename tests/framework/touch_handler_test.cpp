/*
 * Feeds made-up finger input to the TouchHandler of a HUD world and checks the Began, Move and End
 * events it sends. Input is queued with the Push calls and takes effect when Frames runs, so each
 * step pushes first and then lets a frame pass. The fixture's listeners append every event to
 * heard, which the tests read from the back. Deltas are fractions of the screen width, while
 * positions are in pixels.
 */
#include "framework/touch_handler.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "framework/controls_ui.h"
#include "ui/hud_fixture.h"

namespace ps::test {
namespace {

struct Heard {
  TouchEventType type;
  TouchData data;
};

class TouchTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    for (auto type : {TouchEventType::Began, TouchEventType::Move, TouchEventType::End})
      TouchHandler::on(type, TouchListener(this, static_cast<uintptr_t>(type), [this, type](const TouchData& d) {
                         heard.push_back({type, d});
                       }));
  }
  std::vector<TouchEventType> Types() const {
    std::vector<TouchEventType> out;
    for (const Heard& h : heard) out.push_back(h.type);
    return out;
  }
  // A green button in the lower left corner of the screen: panel (0, 540)..(120, 640).
  Button& AddButton() {
    // The style's top counts down from the upper edge, while finger positions count y up from the
    // lower one. A finger at (60, 60) is therefore on this button.
    UiDocument& doc = world.Get<UiPanel>().CreateDocument("buttons", 50);
    auto& b = doc.root().Add<Button>("Buy");
    b.SetInlineStyle("position: absolute; left: 0; top: 540px; width: 120px; height: 100px; background-color: #5BC236");
    // The button needs a frame to be laid out before a touch can find it.
    Frames(1);
    return b;
  }
  TouchHandler& touch() { return *TouchHandler::Instance(); }
  std::vector<Heard> heard;
};

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(TouchTest, ADragReportsStartCurrentTrailingAnchorAndDeltasThenEnds) {
  constexpr float w = 540;
  input().PushFingerDown(0, {100, 300});
  Frames(1);
  ASSERT_EQ(Types(), std::vector<TouchEventType>{TouchEventType::Began});
  ExpectNear(heard[0].data.startPosition, {100, 300});
  ExpectNear(heard[0].data.currentPosition, {100, 300});
  ExpectNear(heard[0].data.anchorPosition, {0, 0});

  input().PushFingerMove(0, {140, 300});
  Frames(1);
  ASSERT_EQ(heard.size(), 2u);
  const TouchData& move = heard[1].data;
  EXPECT_EQ(heard[1].type, TouchEventType::Move);
  ExpectNear(move.startPosition, {100, 300});
  ExpectNear(move.currentPosition, {140, 300});
  // The limit is 0.07 * 540 = 37.8 px. The finger is 40 px from the start, so the anchor is drawn
  // along to x = 102.2.
  ExpectNear(move.anchorPosition, {140 - 0.07f * w, 300});  // 40 px away: pulled to 37.8 px behind
  ExpectNear(move.relativeTotalDelta, {40 / w, 0});
  ExpectNear(move.relativeAnchorDelta, {0.07f, 0});
  ExpectNear(move.relativeDelta, {40 / w, 0});

  Frames(1);  // a resting finger still reports, with no movement of its own
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].type, TouchEventType::Move);
  ExpectNear(heard[2].data.relativeDelta, {0, 0});

  input().PushFingerUp(0, {150, 300});
  Frames(1);
  ASSERT_EQ(heard.back().type, TouchEventType::End);
  const TouchData& end = heard.back().data;
  ExpectNear(end.currentPosition, {150, 300});
  ExpectNear(end.relativeTotalDelta, {50 / w, 0});
  // Only the anchor values are zero in an End event. The total delta still spans the whole drag,
  // 150 - 100 = 50 px.
  ExpectNear(end.anchorPosition, {0, 0});
  ExpectNear(end.relativeAnchorDelta, {0, 0});
  EXPECT_EQ(touch().fingerId(), -1);
  Frames(2);
  EXPECT_EQ(heard.back().type, TouchEventType::End);  // nothing after the lift
}

TEST_F(TouchTest, TheAnchorNeverTrailsTheFingerByMoreThanItsShareOfTheWidth) {
  world.Get<Screen>().Resize(1080, 1920);
  const float limit = 0.07f * 1080;  // 75.6 px
  input().PushFingerDown(0, {540, 900});
  Frames(1);
  // The fixed seed gives the same walk on every run.
  Random path(9);
  Vec2 p{540, 900};
  for (int i = 0; i < 120; ++i) {
    // A step can reach 90 px on each axis, more than the limit of 75.6 px, so a single move can
    // outrun the anchor.
    p += Vec2{path.Range(-90.0f, 90.0f), path.Range(-90.0f, 90.0f)};
    input().PushFingerMove(0, p);
    Frames(1);
    const TouchData& d = heard.back().data;
    ASSERT_LE(glm::distance(d.currentPosition, d.anchorPosition), limit + 1e-3f) << "step " << i;
  }
}

TEST_F(TouchTest, WithoutFollowingTheAnchorAndItsDeltaStayZero) {
  touch().followingJoystick = false;
  input().PushFingerDown(0, {100, 300});
  Frames(1);
  input().PushFingerMove(0, {300, 420});
  Frames(1);
  ASSERT_EQ(heard.back().type, TouchEventType::Move);
  ExpectNear(heard.back().data.anchorPosition, {0, 0});
  ExpectNear(heard.back().data.relativeAnchorDelta, {0, 0});
  // Both axes are divided by the width, 540, so equal distances give equal numbers in either
  // direction.
  ExpectNear(heard.back().data.relativeTotalDelta, {200 / 540.0f, 120 / 540.0f});
}

TEST_F(TouchTest, ASecondFingerKeepsTheFirstStartAndLiftingTheFirstSendsNothing) {
  input().PushFingerDown(0, {100, 300});
  input().PushFingerMove(0, {120, 300});
  Frames(1);
  input().PushFingerDown(1, {400, 500});
  Frames(1);
  ASSERT_EQ(heard.back().type, TouchEventType::Began);
  // The new finger takes over the tracking and sets the anchor at its own point, but the start
  // stays where the first finger went down.
  ExpectNear(heard.back().data.startPosition, {100, 300});
  EXPECT_EQ(touch().fingerId(), 1);
  ExpectNear(touch().anchorPoint(), {400, 500});
  const size_t afterBegan = heard.size();
  Frames(2);
  EXPECT_EQ(heard.size(), afterBegan) << "no Move until the second finger moves";
  input().PushFingerUp(0, {120, 300});
  Frames(1);
  // Finger 0 is no longer the tracked one, so its lift is not reported as an End.
  EXPECT_EQ(heard.size(), afterBegan);
  input().PushFingerMove(1, {410, 500});
  Frames(1);
  ASSERT_EQ(heard.back().type, TouchEventType::Move);
  // Measured from the kept start (100, 300) to (410, 500), which gives 310 and 200 px.
  ExpectNear(heard.back().data.relativeTotalDelta, {310 / 540.0f, 200 / 540.0f});
}

TEST_F(TouchTest, ATouchThatBeginsOnAButtonSendsNothingAtAll) {
  AddButton();
  input().PushFingerDown(0, {60, 60});  // screen y from the bottom: on the button
  Frames(1);
  // Leaving the button does not bring the touch back: where it began decides for its whole course.
  input().PushFingerMove(0, {300, 400});
  Frames(2);
  input().PushFingerUp(0, {300, 400});
  Frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(touch().fingerId(), -1);
}

TEST_F(TouchTest, TheTrackedFingerLiftedOverAButtonEndsTheTracking) {
  AddButton();
  input().PushFingerDown(0, {300, 500});
  input().PushFingerMove(0, {200, 300});
  Frames(1);
  input().PushFingerMove(0, {60, 60});
  Frames(1);
  input().PushFingerUp(0, {60, 60});
  Frames(1);
  // The button under the finger must not swallow the lift, or the handler and the controls would
  // both go on believing that a finger is down.
  ASSERT_EQ(heard.back().type, TouchEventType::End);
  EXPECT_EQ(touch().fingerId(), -1);
  EXPECT_FALSE(ControlsUI::Instance()->fingerDown());
  // The next touch starts afresh, from its own point.
  input().PushFingerDown(0, {250, 450});
  Frames(1);
  ExpectNear(heard.back().data.startPosition, {250, 450});
}

TEST_F(TouchTest, OffRemovesOneListenerAndAnUnsubscribingListenerMakesTheNextMissOneCall) {
  std::vector<int> calls;
  TouchListener first(this, 100, [&](const TouchData&) {
    calls.push_back(1);
    // A listener is matched by owner and number, so the callable can be null here. Numbers 100 and
    // 101 keep these two apart from the fixture's own End listener.
    TouchHandler::off(TouchEventType::End, TouchListener(this, 100, nullptr));
  });
  TouchHandler::on(TouchEventType::End, first);
  TouchHandler::on(TouchEventType::End, TouchListener(this, 101, [&](const TouchData&) { calls.push_back(2); }));
  TouchHandler::sendEvent(TouchEventType::End, {});
  // The first event logs 1, and the removal moves the second listener into the slot just visited,
  // so the walk passes it by. The second event finds only that one and logs 2.
  TouchHandler::sendEvent(TouchEventType::End, {});
  // The first unsubscribed during the walk, so the second was skipped once.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace ps::test
