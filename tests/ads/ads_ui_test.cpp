// The advert countdown screen and its lunch break, driven directly with steps that write into the timeline.
#include "ads/ads_ui.h"

#include "ads/ads_test_scene.h"
#include "engine/ui/button.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

class AdsUITest : public AdsSceneTest {
 protected:
  // Interstitials stay off, so that the pacing offers nothing of its own.
  void OpenScreen(SceneOptions options = {}) {
    // Drops the previous world and its data folder, so that no case in a loop reads what the one
    // before it saved.
    ForgetSaves();
    options.screens = true;
    Open(options);
    // Has to follow Open, since it needs the loaded stats and the idle earnings screen. Six a
    // minute gives 10 * 6 + 50 = 110 for going on and 5 * 10 * 6 + 150 = 450 for the rewarded
    // choice.
    EarnPerMinute(6);
  }
  AdsUI& screen() { return *AdsUI::Instance(); }
  UiElement& root() { return *Ui::Instance()->rootElement(); }
  std::string Text(const char* name) { return root().Q<Label>(name)->text(); }
  std::string RewardedAmount() { return root().Q("RewardButton")->Q<Label>("Value")->text(); }
  // Calls the click handler directly, without a pointer or hit test, so a tap arrives even when
  // the button is not on screen. Ignoring early, repeated and late taps is therefore up to the
  // screen.
  void Tap(const char* name) { root().Q<Button>(name)->clicked(); }
  AdsUI::RewardStep Step(const char* name) {
    return [this, name](int64_t reward) { timeline.push_back(std::string(name) + ":" + std::to_string(reward)); };
  }
  void Countdown() {
    screen().DoCountdown([this] { timeline.push_back("show"); }, Step("plain"), Step("blocker"), Step("rewarded"));
  }
  // The countdown, the freeze and the fade that follows it.
  void RunOut() { Run(5.3); }
};

// The label rounds down: about 0.1 s into the 5 s countdown 4.9 s are left and it reads 4, and 3 s
// later 1.9 s are left and it reads 1.
TEST_F(AdsUITest, TheCountdownShowsWholeSecondsAndARingThatRunsDown) {
  OpenScreen();
  UiElement* panel = root().Q("InterstitialCountdown");
  EXPECT_FALSE(panel->displayed());
  Countdown();
  Run(0.1);
  EXPECT_TRUE(panel->displayed());
  EXPECT_EQ(Text("DurationLabel"), "4");
  UiElement* second = root().Q("Disc2");
  EXPECT_TRUE(second->resolvedStyle().visible);  // more than half the time is left
  Run(3);
  EXPECT_EQ(Text("DurationLabel"), "1");
  EXPECT_FALSE(root().Q("Disc2")->resolvedStyle().visible);
  EXPECT_TRUE(timeline.empty());
  RunOut();
  EXPECT_FALSE(panel->displayed());
  EXPECT_EQ(timeline, (Timeline{"show", "plain:0"}));
  EXPECT_EQ(screen().blockerScreenInvokedInSession(), 0);  // the lunch break is off by default
}

TEST_F(AdsUITest, AnInterruptRunsNoStep) {
  OpenScreen();
  Countdown();
  Run(2);
  screen().Interrupt();
  Run(0.1);
  EXPECT_FALSE(root().Q("InterstitialCountdown")->displayed());
  // Longer than the whole countdown, so a step that was merely delayed would show up in the
  // timeline.
  Run(10);
  EXPECT_TRUE(timeline.empty());
}

TEST_F(AdsUITest, TheLunchBreakComesOnEveryNthCountdown) {
  struct Case {
    int frequency;
    std::vector<bool> blocker;  // per countdown
  };
  // The first countdown of a scene brings the break, then every Nth after it: with 3, countdowns
  // 1, 4 and 7.
  const Case cases[] = {
      {1, {true, true, true}},
      {3, {true, false, false, true, false, false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frequency);
    OpenScreen();
    // Set again for each case, because every OpenScreen builds a new screen with the break off.
    screen().disableBlockerScreen = false;
    screen().useFrequency = c.frequency;
    for (const bool blocker : c.blocker) {
      timeline.clear();
      Countdown();
      RunOut();
      EXPECT_EQ(screen().BlockerShown(), blocker);
      if (!blocker) {
        EXPECT_EQ(timeline, (Timeline{"show", "plain:0"}));
        continue;
      }
      // While the break is open the offer is undecided: the advert step and the plain step have
      // both been held back.
      EXPECT_EQ(timeline, (Timeline{"show"}));
      Run(1.6);
      Tap("ContinueButton");
      Run(0.3);
      EXPECT_EQ(timeline, (Timeline{"show", "blocker:0"}));
    }
    // Counts the countdowns that got as far as the frequency check, not the breaks shown: 7 in the
    // second case, though only 3 opened.
    EXPECT_EQ(screen().blockerScreenInvokedInSession(), static_cast<int>(c.blocker.size()));
  }
}

TEST_F(AdsUITest, ContinuingTakesTapsOnlyOnceTheHintShowsAndPaysOnlyWhenTheScenePays) {
  for (const bool pays : {false, true}) {
    SCOPED_TRACE(pays);
    OpenScreen();
    screen().disableBlockerScreen = false;
    screen().useRewardedInterstitials = pays;
    Countdown();
    RunOut();
    ASSERT_TRUE(screen().BlockerShown());
    EXPECT_TRUE(ViewHandler::Instance()->IsOpen(AdsUI::kBlockerView));
    // Ten minutes of the idle income (six a minute while no restaurant measures it) and 50; the rewarded
    // choice five times the minutes and 150.
    EXPECT_EQ(Text("InterstitialRewardLabel"), "110");
    EXPECT_EQ(RewardedAmount(), "450");
    Tap("ContinueButton");  // the game is frozen: real time passes, and the hint is not up yet
    Run(0.5);
    EXPECT_EQ(timeline, (Timeline{"show"}));
    Run(1.1);
    EXPECT_TRUE(screen().HintVisible());
    // The first accepted tap decides. The second one and the tap on the other button must add
    // nothing, or the reward would be paid twice.
    Tap("ContinueButton");
    Tap("ContinueButton");
    Tap("RewardButton");
    Run(0.5);
    EXPECT_EQ(timeline, (Timeline{"show", pays ? "blocker:110" : "blocker:0"}));
    EXPECT_FALSE(screen().BlockerShown());
    EXPECT_FALSE(ViewHandler::Instance()->IsOpen(AdsUI::kBlockerView));
  }
}

TEST_F(AdsUITest, TheRewardedChoicePaysTheShownAmountOrNothing) {
  struct Case {
    const char* name;
    int32_t tickets;
    bool ready;
    Timeline timeline;
  };
  // The ticket case has an advert ready as well, yet the ticket is what pays. With neither, the
  // break still closes and its step gets 0, so the offer comes to an end.
  const Case cases[] = {
      {"with a ticket", 2, true, {"show", "tickets:1", "rewarded:450"}},
      {"no advert ready", 0, false, {"show", "rewarded:0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenScreen({.tickets = c.tickets});
    backend.rewardedReady = c.ready;
    screen().disableBlockerScreen = false;
    Countdown();
    RunOut();
    Tap("RewardButton");  // taken at once, before the hint
    // If this second tap counted, it would spend the other ticket and add tickets:0 to the
    // timeline.
    Tap("RewardButton");
    Run(0.5);
    EXPECT_EQ(timeline, c.timeline);
    EXPECT_FALSE(screen().BlockerShown());
  }
}

// The build switch wins over the screen's own setting, and a skipped break leaves the session
// count at 0.
TEST_F(AdsUITest, TheBuildSwitchSkipsTheLunchBreak) {
  OpenScreen({.switches = {.skipBlockerScreen = true}});
  screen().disableBlockerScreen = false;
  Countdown();
  RunOut();
  EXPECT_FALSE(screen().BlockerShown());
  EXPECT_EQ(timeline, (Timeline{"show", "plain:0"}));
  EXPECT_EQ(screen().blockerScreenInvokedInSession(), 0);
}

TEST_F(AdsUITest, AnInterruptClosesAnOpenLunchBreak) {
  OpenScreen();
  screen().disableBlockerScreen = false;
  Countdown();
  RunOut();
  ASSERT_TRUE(screen().BlockerShown());
  screen().Interrupt();
  EXPECT_FALSE(screen().BlockerShown());
  EXPECT_FALSE(ViewHandler::Instance()->IsOpen(AdsUI::kBlockerView));
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("InterstitialBlocker was open when interrupted"), std::string::npos);
  // Waits past the moment the hint would have appeared, so that the tap is ignored because the
  // break is closed and not because it came too early.
  Run(2);
  Tap("ContinueButton");
  Run(0.5);
  EXPECT_EQ(timeline, (Timeline{"show"}));
}

}  // namespace
}  // namespace ps
