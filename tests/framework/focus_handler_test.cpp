/*
 * Checks the arbiter that gives the focus to one routine at a time and falls back to a default
 * focus once its queue is empty. The tests queue requests, release held ones by id and step a few
 * frames before looking, since the arbiter moves on with the frames. The fixture writes the
 * announcements of default focus and control into one log, so a test can compare their order
 * across different events.
 */
#include "framework/focus_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/world.h"
#include "framework/hub.h"

namespace ps {
namespace {

class FocusTest : public ::testing::Test {
 protected:
  // The log listeners are added before the first frame, so the first default focus is logged too;
  // a test that compares the whole log clears it first.
  void SetUp() override {
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    focus = &world.CreateObject("focus").AddComponent<FocusHandler>();
    world.EndBatch();
    focus->OnDefaultFocusStart.Add(nullptr, [this] { log.push_back("defaultStart"); });
    focus->OnDefaultFocusEnd.Add(nullptr, [this] { log.push_back("defaultEnd"); });
    focus->OnControllableChanged.Add(nullptr, [this](bool c) { log.push_back(c ? "controllable" : "frozen"); });
    world.Frame(0.02);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
  World world;
  FocusHandler* focus = nullptr;
  std::vector<std::string> log;
};

TEST_F(FocusTest, QueuedMenusFollowEachOtherWithoutTheDefaultFocusBetween) {
  EXPECT_TRUE(focus->IsDefaultFocus());
  log.clear();
  // Each int is passed by reference and receives the id that IsHolding and ReleaseFocus take
  // later.
  int a = -1, b = -1;
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased(nullptr, a), 0, false, false, true);
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased(nullptr, b), 0, false, false, true);
  Frames(3);
  EXPECT_TRUE(FocusHandler::IsHolding(a));
  EXPECT_TRUE(focus->ShouldBlockInterstitials());
  FocusHandler::ReleaseFocus(a);
  Frames(2);
  EXPECT_TRUE(FocusHandler::IsHolding(b));
  FocusHandler::ReleaseFocus(b);
  Frames(2);
  // One "frozen" per menu, but a single end and start of the default focus around both: a
  // "defaultStart" between them would mean control flickered back.
  EXPECT_EQ(log, (std::vector<std::string>{"defaultEnd", "frozen", "frozen", "controllable", "defaultStart"}));
}

TEST_F(FocusTest, APauseAfterAFocusHoldsBackOnlyDelayableRequests) {
  int levelUp = -1;
  // The 5 is the pause in seconds that follows this focus once it is released.
  focus->RequestDelayableFocus(FocusHandler::HoldFocusUntilReleased(nullptr, levelUp), 5, false, false, true);
  Frames(2);
  FocusHandler::ReleaseFocus(levelUp);
  Frames(2);
  EXPECT_TRUE(focus->IsDelayed());
  EXPECT_TRUE(focus->ShouldBlockInterstitials());
  bool deliveryStarted = false, menuStarted = false;
  focus->RequestDelayableFocus(
      [&]() -> Routine {
        // The flag is passed as a parameter because a coroutine copies its parameters into its own
        // frame. Captures stay in the lambda object, a temporary that is gone by the time the
        // routine resumes.
        return [](bool* f) -> Routine {
          *f = true;
          co_return;
        }(&deliveryStarted);
      },
      3, false, false, true);
  int menu = -1;
  // Queued after the delivery, yet it starts first: a plain request does not wait for the pause.
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased([&] { menuStarted = true; }, menu), 0, false, false, true);
  Frames(3);
  EXPECT_TRUE(menuStarted);
  EXPECT_FALSE(deliveryStarted);
  FocusHandler::ReleaseFocus(menu);
  // 5 / 0.02 = 250 frames cover the pause, with 5 more to let the waiting routine start.
  Frames(5 / 0.02 + 5);
  EXPECT_TRUE(deliveryStarted);
}

TEST_F(FocusTest, AReleaseBeforeTheFocusStartsNeverBlocksTheArbiter) {
  int first = -1, early = -1;
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased(nullptr, first), 0, false, false, true);
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased(nullptr, early), 0, false, false, true);
  Frames(2);
  // The hold must remember this release: if it began waiting when its turn came, nobody would
  // release it again and the queue would stand still.
  FocusHandler::ReleaseFocus(early);  // released while still queued
  FocusHandler::ReleaseFocus(first);
  Frames(4);
  EXPECT_TRUE(focus->IsDefaultFocus());
  EXPECT_EQ(focus->QueuedCount(), 0u);
}

TEST_F(FocusTest, AFailingFocusRoutineDoesNotStopTheArbiter) {
  focus->RequestFocus(
      []() -> Routine {
        return []() -> Routine {
          // Waiting one frame makes the exception surface when the routine is resumed, not while
          // it is being created.
          co_await NextFrame();
          throw std::runtime_error("broken menu");
        }();
      },
      0, false, false, true);
  Frames(4);
  EXPECT_TRUE(focus->IsDefaultFocus());
}

TEST_F(FocusTest, AFailingListenerDoesNotStopTheArbiter) {
  // Stays registered to the end, so the way back to the default focus has to survive it as well.
  focus->OnFocusChanged.Add(nullptr, [] { throw std::runtime_error("broken listener"); });
  int held = -1;
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased({}, held), 0, false, false, true);
  Frames(2);
  EXPECT_FALSE(focus->IsDefaultFocus());
  EXPECT_EQ(log.back(), "frozen") << "the announcements after the failing one still go out";
  FocusHandler::ReleaseFocus(held);
  Frames(2);
  EXPECT_TRUE(focus->IsDefaultFocus());
  EXPECT_EQ(log.back(), "defaultStart");
}

}  // namespace
}  // namespace ps
