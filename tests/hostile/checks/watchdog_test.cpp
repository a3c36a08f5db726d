/*
 * Drives a small world through tenth-of-a-second frames, showing the watchdog each one, and checks
 * when its fault text stays empty and when it names a stall. The tests cover stopped time and held
 * focus, each tried on both sides of its limit.
 */
#include "hostile/watchdog.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "framework/focus_handler.h"
#include "framework/hub.h"

namespace ps {
namespace {

class WatchdogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    focus = &world.CreateObject("focus").AddComponent<FocusHandler>();
    screen = &world.CreateObject("screen").AddComponent<UiDocumentComponent>();
    world.EndBatch();
    world.Frame(0.02);
  }
  // Frames of a tenth of a second for a time, each one watched.
  void Watch(double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      world.Frame(0.1);
      watchdog.Observe(world);
    }
  }
  // Matches part of the message, so the rest of the wording may change freely.
  bool Faulted(const char* words) const { return watchdog.fault().find(words) != std::string::npos; }

  World world;
  FocusHandler* focus = nullptr;
  UiDocumentComponent* screen = nullptr;
  // GoogleTest builds a new fixture for each test, so no fault or elapsed wait carries over.
  Watchdog watchdog;
};

TEST_F(WatchdogTest, StoppedTimeWithNothingToTapIsAFaultOnceItLastsLongerThanAPlayerWaits) {
  world.SetTimeScale(0);
  Watch(Watchdog::kFrozenSeconds - 1);
  EXPECT_EQ(watchdog.fault(), "") << "an advert's countdown stops time for a moment";
  // Adds to the wait above: limit - 1 + 2 puts the total a second past the limit.
  Watch(2);
  EXPECT_TRUE(Faulted("time has stood still")) << watchdog.fault();
}

TEST_F(WatchdogTest, StoppedTimeIsNoFaultWithAButtonShownOrTheAppInTheBackground) {
  world.SetTimeScale(0);
  Button& button = screen->root().Add<Button>();
  Watch(Watchdog::kFrozenSeconds * 2);
  EXPECT_EQ(watchdog.fault(), "");
  // With the button gone, only the pause can explain the silence that follows.
  button.RemoveFromParent();
  world.SetPaused(true);
  Watch(Watchdog::kFrozenSeconds * 2);
  EXPECT_EQ(watchdog.fault(), "");
}

TEST_F(WatchdogTest, AFocusHeldWithNothingToTapIsAFaultAndAReleasedOneIsNot) {
  int id = -1;
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased(nullptr, id), 0, false, false, true);
  Watch(Watchdog::kFocusSeconds - 1);
  FocusHandler::ReleaseFocus(id);
  // Both waits together exceed the limit, so this fails if released time still counts.
  Watch(Watchdog::kFocusSeconds + 2);
  EXPECT_EQ(watchdog.fault(), "") << "each focus ended within the wait";
  focus->RequestFocus(FocusHandler::HoldFocusUntilReleased(nullptr, id), 0, false, false, true);
  Watch(Watchdog::kFocusSeconds + 2);
  EXPECT_TRUE(Faulted("focus has been held")) << watchdog.fault();
  FocusHandler::ReleaseFocus(id);
}

}  // namespace
}  // namespace ps
