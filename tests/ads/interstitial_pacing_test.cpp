// The current interstitial pacing: when an offer comes, what holds it back, and how the game freezes and
// comes back around the advert.
#include <algorithm>

#include "ads/ads_handler.h"
#include "ads/ads_test_scene.h"
#include "engine/ui/button.h"
#include "ui/ui.h"

namespace ps {
namespace {

class InterstitialPacingTest : public AdsSceneTest {
 protected:
  void OpenPacing(SceneOptions options = {}) {
    ForgetSaves();
    backend.interstitialReady = true;
    options.interstitials = true;
    options.screens = true;
    Open(options);
  }
  AdsHandler& ads() { return *AdsHandler::Instance(); }
  AdsUI& screen() { return *AdsUI::Instance(); }
  float timeScale() const { return world->time().timeScale; }
  bool Offering() { return screen().CountdownRunning(); }
  // From the countdown's start to the advert on screen: 5 s of game time and the fade.
  void RunCountdownToAdvert() {
    ASSERT_TRUE(Offering());
    ASSERT_GE(RunUntil([&] { return backend.pendingInterstitial != nullptr; }, 6), 0);
  }
  size_t Count(const std::string& entry) const { return std::count(timeline.begin(), timeline.end(), entry); }
};

TEST_F(InterstitialPacingTest, AnOfferCountsDownFreezesSavesAndComesBackWhenTheAdvertCloses) {
  OpenPacing();
  // The countdown of a fresh scene starts at 0: the first offer comes as soon as an advert is loaded.
  EXPECT_TRUE(Offering());
  Run(4.5);
  EXPECT_EQ(timeScale(), 1);  // the game runs under the countdown
  EXPECT_TRUE(backend.placements.empty());
  RunCountdownToAdvert();
  EXPECT_EQ(backend.placements, (std::vector<std::string>{"defaultInterstitial"}));
  EXPECT_EQ(timeline, (Timeline{"interstitialStart", "save"}));
  EXPECT_EQ(timeScale(), 0);
  Run(3);
  EXPECT_EQ(timeScale(), 0);  // frozen for as long as the advert shows

  ads().timeUntilNextInterstitial = -3;
  backend.CloseInterstitial();
  EXPECT_EQ(timeline, (Timeline{"interstitialStart", "save", "interstitialEnd"}));
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FLOAT_EQ(ads().timeUntilNextInterstitial, 5);  // raised to the floor, no interval of its own
  EXPECT_FALSE(Offering());
  Run(4.8);
  EXPECT_FALSE(Offering());
  Run(0.4);
  EXPECT_TRUE(Offering());
}

TEST_F(InterstitialPacingTest, TheGameComesBackWhenTheAdvertCannotBeShown) {
  struct Case {
    const char* name;
    bool facade;
    bool refuse;
    bool services;
    Timeline timeline;
  };
  const Case cases[] = {
      {"the services refuse", true, true, true, {"interstitialStart", "save", "interstitialEnd"}},
      {"no services behind the facade", true, false, false, {"interstitialStart", "save", "interstitialEnd"}},
      {"no facade", false, false, true, {"interstitialStart", "interstitialEnd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPacing({.facade = c.facade});
    backend.refuse = c.refuse;
    // The offer is under way; the services go now, so that readiness is not what stops the advert.
    if (!c.services) RXPBridge::Install(nullptr);
    ASSERT_TRUE(Offering());
    Run(5.4);
    EXPECT_EQ(timeline, c.timeline);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_GE(ads().timeUntilNextInterstitial, 4.5f);
  }
}

// The lunch break's two choices end the offer alike: the game runs, the countdown has its floor, the money
// flies in; only going on shows an interstitial.
TEST_F(InterstitialPacingTest, TheLunchBreakEndsTheOfferWithTheChosenAmount) {
  struct Case {
    const char* name;
    const char* button;
    bool pays;
    int64_t money;
    Timeline timeline;
    std::vector<std::string> placements;
  };
  const Case cases[] = {
      {"going on, paid",
       "ContinueButton",
       true,
       110,
       {"interstitialStart", "save", "interstitialEnd"},
       {"lunchBreakInterstitial"}},
      {"going on, unpaid",
       "ContinueButton",
       false,
       0,
       {"interstitialStart", "save", "interstitialEnd"},
       {"lunchBreakInterstitial"}},
      {"a video instead, for a ticket", "RewardButton", false, 450, {"tickets:0"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPacing({.tickets = 1});
    EarnPerMinute(6);
    backend.placements.clear();
    screen().disableBlockerScreen = false;
    screen().useRewardedInterstitials = c.pays;
    Run(5.1);
    ASSERT_TRUE(screen().BlockerShown());
    EXPECT_EQ(timeScale(), 0);
    Run(1.6);  // real time: the hint shows
    UiElement* root = Ui::Instance()->rootElement();
    root->Q<Button>(c.button)->clicked();
    Run(0.3);
    if (backend.pendingInterstitial) backend.CloseInterstitial();
    Run(3);  // the payout flies in
    EXPECT_EQ(timeline, c.timeline);
    EXPECT_EQ(backend.placements, c.placements);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_EQ(data().GetLong(DataType::Money), c.money);
    EXPECT_GE(ads().timeUntilNextInterstitial, 1.5f);  // 5 at the end, less the 3 s since
  }
}

// Going on from the lunch break: with the publisher the advert closes and is announced as over while the game is
// still frozen, and only then does the offer end; without it there is no advert, so the offer ends first and
// the announcement finds the game running.
TEST_F(InterstitialPacingTest, GoingOnFromTheLunchBreakAnnouncesTheEndInItsOrder) {
  for (const bool facade : {true, false}) {
    SCOPED_TRACE(facade);
    OpenPacing({.facade = facade});
    screen().disableBlockerScreen = false;
    float scaleAtEnd = -1;
    Hub::on(HubEvent::InterstitialEnd, HubListener(nullptr, 1, [&](const HubPayload&) { scaleAtEnd = timeScale(); }));
    Run(5.1);
    ASSERT_TRUE(screen().BlockerShown());
    Run(1.6);  // real time: the hint shows
    Ui::Instance()->rootElement()->Q<Button>("ContinueButton")->clicked();
    Run(0.3);
    if (backend.pendingInterstitial) backend.CloseInterstitial();
    EXPECT_EQ(scaleAtEnd, facade ? 0 : 1);
    EXPECT_EQ(timeScale(), 1);
  }
}

TEST_F(InterstitialPacingTest, CustomIntervalsWaitForTheFirstOfferAndAddTheirIntervalAfterEach) {
  OpenPacing({.switches = {.useCustomAdIntervals = true}});
  EXPECT_FALSE(Offering());
  EXPECT_NEAR(RunUntil([&] { return Offering(); }, 130), 120, 0.1);
  RunCountdownToAdvert();
  ads().timeUntilNextInterstitial = 2;
  backend.CloseInterstitial();
  EXPECT_FLOAT_EQ(ads().timeUntilNextInterstitial, 155);
}

// Without the publisher's facade nothing says whether an advert is loaded: custom intervals then wait another
// 90 s after the countdown, and without them the offer comes at once.
TEST_F(InterstitialPacingTest, WithoutAFacadeCustomIntervalsWaitLongerForTheFirstOffer) {
  for (const bool custom : {false, true}) {
    SCOPED_TRACE(custom);
    OpenPacing({.facade = false, .switches = {.useCustomAdIntervals = custom}});
    EXPECT_NEAR(RunUntil([&] { return Offering(); }, 220), custom ? 210 : 0, 0.1);
  }
}

TEST_F(InterstitialPacingTest, RewardedAdvertsTutorialStepsAndBlockingFocusesMoveTheCountdown) {
  struct Case {
    const char* name;
    float before;
    float after;
    std::function<void()> event;
  };
  const Case cases[] = {
      {"a rewarded advert adds its delay", 40, 65,
       [] {
         Hub::emit(HubEvent::RewardedStart);
         Hub::emit(HubEvent::RewardedEnd, true);
       }},
      {"also to a countdown below 0", -10, 15,
       [] {
         Hub::emit(HubEvent::RewardedStart);
         Hub::emit(HubEvent::RewardedEnd, false);
       }},
      {"a tutorial step raises a short countdown", 4, 10, [] { Hub::emit(HubEvent::TutorialEvent); }},
      {"and keeps a long one", 40, 40, [] { Hub::emit(HubEvent::TutorialEvent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPacing();
    ads().timeUntilNextInterstitial = c.before;
    c.event();
    EXPECT_FLOAT_EQ(ads().timeUntilNextInterstitial, c.after);
    EXPECT_FALSE(ads().onRewarded);
    EXPECT_TRUE(ads().handling());
  }
}

TEST_F(InterstitialPacingTest, ABlockingFocusInterruptsTheCountdownAndPacingResumesAfterIt) {
  OpenPacing();
  Run(5.1);  // the countdown has run out: the game is frozen, fading to the advert
  ASSERT_EQ(timeScale(), 0);
  int id = -1;
  FocusHandler::Instance()->RequestFocus(FocusHandler::HoldFocusUntilReleased({}, id), 0, false, false, true);
  Run(0.5);
  EXPECT_TRUE(ads().onBlockingFocus);
  EXPECT_FALSE(ads().handling());
  EXPECT_EQ(timeScale(), 1);  // unfrozen, with a warning
  EXPECT_NE(std::find_if(logged.begin(), logged.end(),
                         [](const std::string& l) {
                           return l.find("TimeScale was 0 when stopping adhandling, restoring to 1") !=
                                  std::string::npos;
                         }),
            logged.end());
  EXPECT_TRUE(backend.placements.empty());  // the interrupted offer shows nothing
  Run(30);
  EXPECT_FALSE(Offering());

  FocusHandler::ReleaseFocus(id);
  Run(0.1);
  EXPECT_FALSE(ads().onBlockingFocus);
  EXPECT_TRUE(ads().handling());
  EXPECT_NEAR(ads().timeUntilNextInterstitial, 3, 0.1);
  EXPECT_NEAR(RunUntil([&] { return Offering(); }, 5), 2.9, 0.1);
}

TEST_F(InterstitialPacingTest, AnOfferMeetingARunningRewardedAdvertIsCancelledAndPacingGoesOn) {
  OpenPacing();
  Run(4);
  Hub::emit(HubEvent::RewardedStart);  // e.g. a ticket-free reward the player took during the countdown
  Run(1.4);
  EXPECT_EQ(timeline, (Timeline{"start", "interstitialCancelled"}));
  EXPECT_TRUE(backend.placements.empty());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(ads().handling());
  EXPECT_GE(ads().timeUntilNextInterstitial, 4.5f);
  Hub::emit(HubEvent::RewardedEnd, true);
  EXPECT_GT(RunUntil([&] { return Offering(); }, 40), 25);
}

TEST_F(InterstitialPacingTest, ALevelUpHoldsOffersFor25SecondsFromEachEnd) {
  struct Case {
    const char* name;
    std::vector<double> levelUpsAt;  // seconds after the first
    double offerAt;                  // after the first
  };
  const Case cases[] = {
      {"one level-up", {0}, 25},
      {"two, 20 s apart: the first one's reset ends the hold", {0, 20}, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPacing();
    ads().StopHandling();  // the scene's first offer is not what this is about
    Hub::emit(HubEvent::LevelUpEnd);
    ads().StartHandling(0);  // the countdown is long done
    double at = 0;
    for (const double levelUp : c.levelUpsAt) {
      if (levelUp == 0) continue;
      Run(levelUp - at);
      at = levelUp;
      Hub::emit(HubEvent::LevelUpEnd);
    }
    EXPECT_NEAR(RunUntil([&] { return Offering(); }, 40) + at, c.offerAt, 1.1);
  }
}

TEST_F(InterstitialPacingTest, OnlyALongPauseRestartsPacingWithItsMinimum) {
  struct Case {
    const char* name;
    int seconds;
    bool custom;
    bool restarts;
  };
  const Case cases[] = {
      {"61 s", 61, false, true},
      {"60 s", 60, false, false},
      {"61 s with custom intervals", 61, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenPacing({.switches = {.useCustomAdIntervals = c.custom}});
    ads().timeUntilNextInterstitial = 10;
    world->SetPaused(true);
    *clockTicks += int64_t{c.seconds} * 10'000'000;
    world->SetPaused(false);
    EXPECT_FLOAT_EQ(ads().timeUntilNextInterstitial, c.restarts ? 45 : 10);
  }
}

TEST_F(InterstitialPacingTest, WithInterstitialsOffNothingIsOfferedUntilTheyAreSwitchedOn) {
  backend.interstitialReady = true;
  Open({.screens = true});  // ForcedAds off
  Run(60);
  EXPECT_FALSE(Offering());
  EXPECT_TRUE(backend.placements.empty());

  AdsHandler::Instance()->SwitchForcedAds(true);
  EXPECT_TRUE(data().GetBool(DataType::ForcedAds));
  Run(0.1);
  EXPECT_TRUE(AdsUI::Instance()->CountdownRunning());
  logged.clear();
  AdsHandler::Instance()->SwitchForcedAds(true);  // already on: only the warning
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Forced ads enabled"), std::string::npos);
  EXPECT_TRUE(AdsUI::Instance()->CountdownRunning());

  AdsHandler::Instance()->SwitchForcedAds(false);
  EXPECT_FALSE(AdsUI::Instance()->CountdownRunning());
  EXPECT_FALSE(AdsHandler::Instance()->handling());
}

// With the same seed the mark is drawn the same; time in a menu delays it by that long.
TEST_F(InterstitialPacingTest, TheMarkCountsOnlyDefaultFocusPlay) {
  auto markTime = [&](double menuSeconds) {
    Open({.screens = true});  // no offers in the way
    if (menuSeconds > 0) {
      Run(10);
      int id = -1;
      FocusHandler::Instance()->RequestFocus(FocusHandler::HoldFocusUntilReleased({}, id), 0, false, false, false);
      Run(menuSeconds);
      FocusHandler::ReleaseFocus(id);
      return 10 + menuSeconds + RunUntil([&] { return Count("mark:0") == 1; }, 100);
    }
    return RunUntil([&] { return Count("mark:0") == 1; }, 100);
  };
  const double plain = markTime(0);
  EXPECT_GE(plain, 68 - 0.5);
  EXPECT_LE(plain, 92 + 0.5);
  EXPECT_NEAR(markTime(30), plain + 30, 0.6);
  EXPECT_EQ(Count("mark:1"), 0);
}

TEST_F(InterstitialPacingTest, EveryShownInterstitialStartsAMarkOfItsOwn) {
  OpenPacing();
  RunCountdownToAdvert();
  backend.CloseInterstitial();
  ads().StopHandling();                                               // no second offer
  ASSERT_GE(RunUntil([&] { return Count("mark:1") == 1; }, 100), 0);  // the scene's mark and the offer's
  EXPECT_EQ(Count("mark:0"), 1);
}

}  // namespace
}  // namespace ps
