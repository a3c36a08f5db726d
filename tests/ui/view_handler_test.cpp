/*
 * Drives the view handler through opens and closes and checks what the player would notice: which
 * backdrop is displayed, whether movement is allowed, and how often the controls were switched off
 * or on. The fixture counts hub events and keeps the last any-open flag, while a table of step
 * lists supplies the main scenarios. Those scenarios share one handler and one fixture, so each
 * must end with no view open and the counters at zero.
 */
#include "ui/view_handler.h"

#include <gtest/gtest.h>

#include "ui/hud_fixture.h"

namespace ps::test {
namespace {

struct Step {
  bool open;
  const char* name;
  // Close steps leave this at its default, since CloseView takes only the name.
  OverlayType overlay = OverlayType::None;
};

struct Case {
  const char* what;
  std::vector<Step> steps;
  bool dark, transparent;  // backdrops shown at the end
  bool canMove;
  // Counts of events, not of views: LevelUp and MissionUI opened together give one disable, and
  // the single enable comes only after both are closed.
  int disables, enables;
  bool lastAnyOpen;  // of the last OnViewChange
};

class ViewHandlerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    Hub::on(HubEvent::DisableControls, HubListener(nullptr, 1, [this](const HubPayload&) { ++disables; }));
    Hub::on(HubEvent::EnableControls, HubListener(nullptr, 2, [this](const HubPayload&) { ++enables; }));
    views().OnViewChange.Add(nullptr, [this](bool any, const std::string&) { lastAnyOpen = any; });
  }
  ViewHandler& views() { return *ViewHandler::Instance(); }
  bool Shown(const char* name) {
    // A frame has to run before the element is read, so the check sees the state after the HUD has
    // updated.
    Frames(1);
    return El(name).displayed();
  }
  int disables = 0, enables = 0;
  bool lastAnyOpen = false;
};

TEST_F(ViewHandlerTest, BackdropsAndTheControlsLatchFollowTheOpenViews) {
  using O = OverlayType;
  const Case cases[] = {
      {"a dark view", {{true, "SettingsUI", O::Dark}}, true, false, false, 1, 0, true},
      {"transparent then none hides both; controls stay off",
       {{true, "HiringMenu", O::Transparent}, {true, "MoneyRainScreen", O::None}},
       false,
       false,
       false,
       1,
       0,
       true},
      {"two blocking, one closed",
       {{true, "LevelUp", O::Transparent}, {true, "MissionUI", O::Transparent}, {false, "LevelUp"}},
       false,
       false,
       false,
       1,
       0,
       true},
      {"two blocking, both closed",
       {{true, "LevelUp", O::Transparent}, {true, "MissionUI", O::Dark}, {false, "LevelUp"}, {false, "MissionUI"}},
       false,
       false,
       true,
       1,
       1,
       false},
      {"the same name twice, closed once",
       {{true, "WorldPortal", O::Transparent}, {true, "WorldPortal", O::Transparent}, {false, "WorldPortal"}},
       false,
       false,
       true,
       1,
       1,
       false},
      {"a view without a backdrop never blocks", {{true, "MoneyRainScreen", O::None}}, false, false, true, 0, 0, true},
      {"a blocking view closed while a free one stays",
       {{true, "MoneyRainScreen", O::None}, {true, "MoneyBox", O::Transparent}, {false, "MoneyBox"}},
       false,
       false,
       true,
       1,
       1,
       true},
      {"closing a name never opened", {{false, "Nothing"}}, false, false, true, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Step& s : c.steps) s.open ? views().OpenView(s.name, s.overlay, false) : views().CloseView(s.name);
    EXPECT_EQ(Shown("OverlayDark"), c.dark);
    EXPECT_EQ(Shown("OverlayTransparent"), c.transparent);
    EXPECT_EQ(views().canMove(), c.canMove);
    EXPECT_EQ(disables, c.disables);
    EXPECT_EQ(enables, c.enables);
    EXPECT_EQ(lastAnyOpen, c.lastAnyOpen);
    // Closes every name in the steps, including ones the case already closed, so a repeated close
    // must be harmless.
    for (const Step& s : c.steps) views().CloseView(s.name);  // back to nothing open for the next case
    // Runs after the cleanup closes because those can raise EnableControls too, which would
    // otherwise count towards the next case.
    disables = enables = 0;
    ASSERT_FALSE(views().AnyViewOpen());
  }
}

TEST_F(ViewHandlerTest, InterstitialsAreBlockedOnlyWhileAViewThatAskedIsOpen) {
  views().OpenView("InterstitialBlocker", OverlayType::Dark, true);
  // Also dark but passes false, so the final check shows that neither an open view nor its
  // backdrop blocks interstitials by itself.
  views().OpenView("SettingsUI", OverlayType::Dark, false);
  EXPECT_TRUE(views().ShouldBlockInterstitials());
  views().CloseView("InterstitialBlocker");
  EXPECT_FALSE(views().ShouldBlockInterstitials());
}

TEST_F(ViewHandlerTest, AFailingListenerIsLoggedAndTheViewStaysOpen) {
  views().OnViewChange.Add(nullptr, [](bool, const std::string&) { throw std::runtime_error("menu broke"); });
  // Taken as a baseline so that errors logged earlier do not affect the check for exactly one
  // more.
  const int errors = Log::ErrorCount();
  views().OpenView("DeliveryScreen", OverlayType::Transparent, false);
  EXPECT_EQ(Log::ErrorCount(), errors + 1);
  EXPECT_TRUE(views().IsOpen("DeliveryScreen"));
  EXPECT_FALSE(views().canMove());
}

}  // namespace
}  // namespace ps::test
