// The older interstitial pacing under the build switch useOldAdsLogic: a fixed interval in whole seconds and
// a mark shortly before each interstitial.
#include <algorithm>

#include "ads/ads_handler_v0.h"
#include "ads/ads_test_scene.h"

namespace ps {
namespace {

class LegacyPacingTest : public AdsSceneTest {
 protected:
  // ForgetSaves comes first because some tests call this once per round of a loop, and each round
  // must begin as a new game. The switches are set after the caller's options have been taken, so
  // a caller can add to the scene but cannot turn the legacy pacing, the interstitials or the
  // screens off.
  void OpenLegacy(SceneOptions options = {}) {
    ForgetSaves();
    backend.interstitialReady = true;
    options.interstitials = true;
    options.screens = true;
    options.switches.useOldAdsLogic = true;
    Open(options);
  }
  // Dereferences the instance without a check, so use it only once OpenLegacy has built the scene.
  AdsHandlerV0& ads() { return *AdsHandlerV0::Instance(); }
  bool Offering() { return AdsUI::Instance()->CountdownRunning(); }
  size_t Count(const std::string& entry) const { return std::count(timeline.begin(), timeline.end(), entry); }
};

// Also at a frame length whose sums are not exact: the whole seconds do not drift.
TEST_F(LegacyPacingTest, AFreshSceneMarksBeforeItsFirstOfferAt120Seconds) {
  for (const double frame : {kFrame, 0.02}) {
    SCOPED_TRACE(frame);
    OpenLegacy();
    EXPECT_FALSE(AdsHandler::Instance()->handling());  // the current pacing idles
    EXPECT_TRUE(ads().handling());
    // The countdown begins at 120, so it reaches 25 after 120 - 25 = 95 seconds of frames. The
    // times below are built up from this point, so they are all measured from the opening of the
    // scene.
    EXPECT_NEAR(RunUntil([&] { return ads().timeUntilNextInterstitial <= 25; }, 100, frame), 95, 0.05);
    const double mark = 95 + RunUntil([&] { return Count("mark:0") == 1; }, 12, frame);
    EXPECT_GE(mark, 95);
    EXPECT_LE(mark, 104.6);
    const double offer = mark + RunUntil([&] { return Offering(); }, 30, frame);
    EXPECT_NEAR(offer, 120, 0.6);
    ASSERT_GE(RunUntil([&] { return backend.pendingInterstitial != nullptr; }, 6, frame), 0);
    // The game stands still while the interstitial is open and runs again once it is closed below.
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_EQ(backend.placements, (std::vector<std::string>{"defaultInterstitial"}));
    // The countdown has already been restarted while the advert is still open, and from a larger
    // value than the first 120.
    EXPECT_GE(ads().timeUntilNextInterstitial, 135);
    EXPECT_LE(ads().timeUntilNextInterstitial, 165);
    // Closing also empties the pending callback. Left in place, it would satisfy the wait for an
    // interstitial at once in the second round.
    backend.CloseInterstitial();
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(timeline, (Timeline{"mark:0", "interstitialStart", "save", "interstitialEnd"}));
    // The back end is kept across the rounds, so the second comparison with a single placement
    // would otherwise find two.
    backend.placements.clear();
  }
}

// A finished rewarded advert adds 25 to what is left (40 becomes 65, 0 becomes 25), while a
// tutorial step only lifts the countdown to at least 10 (4 becomes 10, 50 stays).
TEST_F(LegacyPacingTest, RewardedAdvertsTutorialStepsAndFocusesRestartTheCountdown) {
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
      {"also to a countdown of 0", 0, 25,
       [] {
         Hub::emit(HubEvent::RewardedStart);
         Hub::emit(HubEvent::RewardedEnd, true);
       }},
      {"a tutorial step raises a short countdown", 4, 10, [] { Hub::emit(HubEvent::TutorialEvent); }},
      {"and keeps a long one", 50, 50, [] { Hub::emit(HubEvent::TutorialEvent); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenLegacy();
    // Written directly, with no frame run before the check, so the expected value holds without
    // any elapsed time to subtract.
    ads().timeUntilNextInterstitial = c.before;
    c.event();
    EXPECT_FLOAT_EQ(ads().timeUntilNextInterstitial, c.after);
    EXPECT_TRUE(ads().handling());
  }
}

TEST_F(LegacyPacingTest, ARewardedAdvertStopsPacingUntilItEnds) {
  OpenLegacy();
  ads().StartHandling(1);
  Run(1.1);
  ASSERT_TRUE(Offering());
  // The offer is already on screen here, so the start of the advert has to withdraw it as well as
  // stop the countdown.
  Hub::emit(HubEvent::RewardedStart);
  EXPECT_FALSE(Offering());
  EXPECT_FALSE(ads().handling());
  Run(10);
  EXPECT_TRUE(backend.placements.empty());
  Hub::emit(HubEvent::RewardedEnd, true);
  EXPECT_TRUE(ads().handling());
}

TEST_F(LegacyPacingTest, AReadinessReportDuringTheRetryIsUsedAtTheNextCheck) {
  OpenLegacy();
  // The handler keeps a readiness flag of its own beside the back end's answer, so both are
  // cleared to make the first check fail.
  backend.interstitialReady = false;
  ads().interstitialReady = false;
  ads().StartHandling(1);
  // The countdown of 1 second ends within this run, the check finds nothing to show, and the wait
  // of 20 seconds begins at about second 1.
  Run(1.6);
  EXPECT_FALSE(Offering());
  Run(5);
  // Only the report changes; the back end's own flag stays false.
  Hub::emit(HubEvent::InterstitialReady);
  // This brings the total to 1.6 + 5 + 13 = 19.6 seconds, while the wait lasts until about second
  // 21. The report must not cut it short.
  Run(13);
  EXPECT_FALSE(Offering());  // still in its 20 seconds
  EXPECT_LT(RunUntil([&] { return Offering(); }, 3), 2.5);
}

TEST_F(LegacyPacingTest, SwitchingInterstitialsOnStartsTheFirstDelayAgain) {
  OpenLegacy();
  ads().SwitchForcedAds(false);
  EXPECT_FALSE(ads().handling());
  ads().SwitchForcedAds(true);
  EXPECT_TRUE(ads().handling());
  EXPECT_FLOAT_EQ(ads().timeUntilNextInterstitial, 120);
  // Through the current controller, which hands the switch over.
  AdsHandler::Instance()->SwitchForcedAds(false);
  EXPECT_FALSE(ads().handling());
  // Switching off through the controller also clears the stored flag, besides stopping the
  // countdown.
  EXPECT_FALSE(data().GetBool(DataType::ForcedAds));
}

TEST_F(LegacyPacingTest, TheRewardedEntryIsAnsweredHereAndTheGameRunsAgainAfterIt) {
  OpenLegacy();
  // Starting from a stopped clock shows that closing the advert sets the scale to 1 and does not
  // bring back the value from before it.
  world->SetTimeScale(0);
  AdsHandler::Instance()->UseRewarded("TipJar", Recorder());
  EXPECT_EQ(timeline, (Timeline{"start", "save"}));
  EXPECT_FALSE(ads().handling());  // the advert stopped the legacy pacing
  backend.CloseRewarded(true);
  EXPECT_EQ(timeline, (Timeline{"start", "save", "callback:1", "end:1"}));
  EXPECT_EQ(world->time().timeScale, 1);
  EXPECT_TRUE(ads().handling());
}

}  // namespace
}  // namespace ps
