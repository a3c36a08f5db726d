/*
 * Runs the local adverts through the same RXP calls the game uses, and presses the buttons of
 * their screens directly. Advert time comes from a wall clock that the fixture moves by hand, so
 * countdowns, reloads and intervals pass at once. Each ready event is recorded in order, which
 * lets a test check both the current state and how often it changed. The settings test at the end
 * needs no world and only parses JSON text.
 */
#include "host/ads/local_ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "ads/sdk_bridge.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document.h"
#include "engine/ui/ui_panel.h"

namespace ps {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

// Holds a world with the local adverts installed and a clock the test controls. The RXP classes
// are called without an instance, so their state is shared by the tests of this process; the
// bridge is therefore reset both before and after each one.
class LocalAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RXPBridge::ResetForTests();
    world = std::make_unique<World>(
        WorldConfig{.clock = WallClock::Fixed(ticks), .assetDir = PLATESTACK_SOURCE_DIR "/assets"});
    ads = &LocalAds::Install(*world);
    // The listeners are added before the first frame, so a ready report made in that frame is
    // recorded too.
    RXPRewardedAds::ReadyEvent().Add(nullptr, [this](bool r) { rewardedReports.push_back(r); });
    RXPInterstitials::ReadyEvent().Add(nullptr, [this](bool r) { interstitialReports.push_back(r); });
    world->Frame(0.02);
  }
  void TearDown() override {
    world.reset();
    RXPBridge::ResetForTests();
  }
  // Moves the wall clock and lets a frame see it.
  void Advance(double seconds) {
    *ticks += static_cast<int64_t>(seconds * kTicksPerSecond);
    // The frame is 0.02 s long however far the clock moved. Advert times must therefore follow the
    // wall clock, which also lets a countdown run while the time scale is 0.
    world->Frame(0.02);
  }
  Button& CloseButton() { return *ads->document().root().Q<Button>("AdvertClose"); }
  // Whether a screen of the stand-in shows, after the panel resolved its styles.
  bool Shown(const char* name) {
    world->Get<UiPanel>().Refresh();
    return ads->document().root().Q(name)->displayed();
  }
  bool CardShown() { return Shown("AdvertScreen"); }

  // The world's clock is built on this same pointer, so writing to it moves the time the world
  // reads. One second is 10,000,000 ticks.
  std::shared_ptr<int64_t> ticks = std::make_shared<int64_t>(int64_t{63'900'000'000} * kTicksPerSecond);
  std::unique_ptr<World> world;
  LocalAds* ads = nullptr;
  std::vector<bool> rewardedReports;
  std::vector<bool> interstitialReports;
};

TEST_F(LocalAdsTest, ARewardedAdvertPaysWhenWatchedAndIsReadyAgainAfterItsReload) {
  EXPECT_EQ(rewardedReports, std::vector<bool>{true});
  std::vector<bool> results;
  // A scale other than 1 shows that closing the card restores the earlier value and does not
  // simply set 1.
  world->SetTimeScale(0.5f);
  ASSERT_TRUE(RXPRewardedAds::Show("hire", [&](bool earned) { results.push_back(earned); }));
  EXPECT_TRUE(CardShown());
  EXPECT_EQ(world->time().timeScale, 0);  // the game stands still under the card
  EXPECT_FALSE(RXPRewardedAds::IsReady());
  // A refused Show returns false and also answers its callback at once with false. That is the
  // first entry in results; the true that follows belongs to the advert on screen.
  EXPECT_FALSE(RXPRewardedAds::Show("hire", [&](bool earned) { results.push_back(earned); }));  // refused
  EXPECT_EQ(results, std::vector<bool>{false});

  Advance(ads->settings().rewardedCountdownSeconds);
  EXPECT_EQ(ads->SecondsLeft(), 0);
  CloseButton().clicked();
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(world->time().timeScale, 0.5f);

  // The reload is counted from the end of the advert, not from its start: half a second before it
  // is over the advert is still not ready.
  Advance(ads->settings().rewardedReloadSeconds - 0.5);
  EXPECT_FALSE(RXPRewardedAds::IsReady());
  Advance(0.5);
  EXPECT_TRUE(RXPRewardedAds::IsReady());
  // Ready at the start, not ready once shown, ready again after the reload: one report for each
  // change, none repeated.
  EXPECT_EQ(rewardedReports, (std::vector<bool>{true, false, true}));
}

TEST_F(LocalAdsTest, ClosingARewardedAdvertEarlyPaysNothing) {
  std::vector<bool> results;
  RXPRewardedAds::Show("TipJar", [&](bool earned) { results.push_back(earned); });
  // One second short of the countdown, the advert can already be closed, but the callback gets
  // false.
  Advance(ads->settings().rewardedCountdownSeconds - 1);
  EXPECT_EQ(ads->SecondsLeft(), 1);
  CloseButton().clicked();
  CloseButton().clicked();  // the card is gone; nothing more is answered
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(LocalAdsTest, AnInterstitialComesThreeMinutesAfterTheStartAndAfterTheLastOne) {
  const double interval = ads->settings().interstitialIntervalSeconds;
  EXPECT_EQ(interval, 180);
  Advance(interval - 1);
  EXPECT_FALSE(RXPInterstitials::IsReady());
  Advance(1);
  EXPECT_TRUE(RXPInterstitials::IsReady());

  int continued = 0;
  ASSERT_TRUE(RXPInterstitials::Show("defaultInterstitial", [&] { ++continued; }));
  CloseButton().clicked();  // not closable during its countdown
  EXPECT_TRUE(CardShown());
  Advance(ads->settings().interstitialCountdownSeconds);
  CloseButton().clicked();
  EXPECT_EQ(continued, 1);

  // A full interval has to pass again after the advert is closed: 179 s is too early, 180 s is
  // enough.
  Advance(interval - 1);
  EXPECT_FALSE(RXPInterstitials::IsReady());
  Advance(1);
  EXPECT_TRUE(RXPInterstitials::IsReady());
  EXPECT_EQ(interstitialReports, (std::vector<bool>{true, false, true}));
}

TEST_F(LocalAdsTest, TheBannerReportsItsHeightAndZeroWhenHidden) {
  std::vector<int32_t> heights;
  RXPBanners::StatusEvent().Add(nullptr, [&](int32_t h) { heights.push_back(h); });
  EXPECT_EQ(RXPBanners::GetAdHeight(), 0);
  RXPBanners::Show();
  EXPECT_EQ(RXPBanners::GetAdHeight(), 50);
  EXPECT_TRUE(Shown("Banner"));
  RXPBanners::Hide();
  // The listener was added before Show, so it sees both changes; hiding reports 0 and not the last
  // height.
  EXPECT_EQ(heights, (std::vector<int32_t>{50, 0}));
}

TEST_F(LocalAdsTest, TheConsentScreenStoresTheAnswerAndTheRatingPopupAsksOnce) {
  EXPECT_EQ(RXPPrivacySettings::CustomConsentGetConsent(), ConsentType::UNKNOWN);
  int closed = 0;
  RXPPrivacySettings::ShowPrivacySettings([&] { ++closed; });
  ads->document().root().Q<Button>("ConsentDecline")->clicked();
  EXPECT_EQ(RXPPrivacySettings::CustomConsentGetConsent(), ConsentType::NPA);
  EXPECT_EQ(closed, 1);

  RXPRateUs::Popup();
  EXPECT_TRUE(Shown("RatingScreen"));
  // Putting the rating off counts as having been asked, so the second Popup shows nothing.
  ads->document().root().Q<Button>("RatingLater")->clicked();
  RXPRateUs::Popup();
  EXPECT_FALSE(Shown("RatingScreen"));
}

TEST(LocalAdsSettingsTest, UnknownKeysAndNegativeTimesAreRefused) {
  const LocalAdsSettings s = LocalAdsSettings::Parse(R"({"rewardedReloadSeconds": 2, "bannerHeightPixels": 64})", "t");
  EXPECT_EQ(s.rewardedReloadSeconds, 2);
  EXPECT_EQ(s.bannerHeightPixels, 64);
  // A key left out of the text keeps its default.
  EXPECT_EQ(s.interstitialIntervalSeconds, 180);
  // In turn: a key that does not exist, a negative time, and JSON that is not an object.
  for (const char* text : {R"({"rewardedReload": 2})", R"({"rewardedReloadSeconds": -1})", "[]"})
    EXPECT_THROW(LocalAdsSettings::Parse(text, "t"), std::runtime_error) << text;
}

}  // namespace
}  // namespace ps
