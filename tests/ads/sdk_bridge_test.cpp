/*
 * Checks the static bridge between the game and the publisher's services: what it answers with no
 * back end, with one that answers twice, and with services left out of the build. A test installs
 * a back end on its own stack and then calls the RXP classes as the game would. The installed back
 * end and the log observer are global state, so the fixture resets them on both sides of each
 * test.
 */
#include "ads/sdk_bridge.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/scripted_ads_backend.h"
#include "engine/core/log.h"

namespace ps {
namespace {

class SdkBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RXPBridge::ResetForTests();
    // The observer captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    Log::SetObserver([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
  }
  void TearDown() override {
    RXPBridge::ResetForTests();
    Log::SetObserver({});
  }
  std::vector<std::string> errors;
};

TEST_F(SdkBridgeTest, WithoutABackEndEveryCallAnswersNothingAndEachClassSaysSoOnce) {
  int heard = 0;
  EXPECT_FALSE(RXPRewardedAds::Show("hire", [&](bool) { ++heard; }));
  EXPECT_FALSE(RXPRewardedAds::IsReady());
  EXPECT_FALSE(RXPInterstitials::Show("defaultInterstitial", [&] { ++heard; }));
  EXPECT_FALSE(RXPBanners::Show());
  EXPECT_EQ(RXPBanners::GetAdHeight(), 0);
  EXPECT_EQ(RXPPrivacySettings::CustomConsentGetConsent(), ConsentType::UNKNOWN);
  EXPECT_EQ(heard, 0);  // with nothing to show, nothing is ever answered
  // Rewarded adverts and banners were each called twice above and still appear once, and the lines
  // come in the order of first use.
  EXPECT_EQ(errors, (std::vector<std::string>{"RXPRewardedAds::Impl: failed to create native impl",
                                              "RXPInterstitials::Impl: failed to create native impl",
                                              "RXPBanners::Impl: failed to create native impl",
                                              "RXPPrivacySettings::Impl: failed to create native impl"}));
}

// A back end that answers a refusal itself as well is still heard once: the caller's end step runs once.
TEST_F(SdkBridgeTest, AShowIsAnsweredExactlyOnce) {
  // Answers through the callback and also returns false. A refusal is answered with false by the
  // bridge itself, so without a guard the caller would hear it twice.
  struct AnswersTwice : ScriptedAdsBackend {
    bool ShowRewarded(const std::string&, std::function<void(bool)> onResult) override {
      onResult(false);
      return false;
    }
  } backend;
  RXPBridge::Install(&backend);
  std::vector<bool> heard;
  EXPECT_FALSE(RXPRewardedAds::Show("hire", [&](bool earned) { heard.push_back(earned); }));
  EXPECT_EQ(heard, std::vector<bool>{false});

  ScriptedAdsBackend scripted;
  // Takes the place of the first back end, so the next Show goes to this one.
  RXPBridge::Install(&scripted);
  RXPRewardedAds::Show("hire", [&](bool earned) { heard.push_back(earned); });
  // A copy, because CloseRewarded empties the slot and could not be called a second time. The
  // second close must be swallowed by the bridge.
  auto close = scripted.pendingRewarded;
  close(true);
  close(true);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(SdkBridgeTest, AServiceLeftOutOfTheBuildAnswersAsAbsentWithoutComplaint) {
  ScriptedAdsBackend backend;
  backend.bannerHeight = 50;
  // Services not named in the text stay included, as the rewarded check below shows.
  RXPBridge::Install(&backend, RXPIncludedServices::Parse(R"({"banners": false, "analytics": false})", "t"));
  EXPECT_FALSE(RXPBanners::Show());
  EXPECT_EQ(RXPBanners::GetAdHeight(), 0);
  RXPAnalytics::LogEvent(4, "deliveryEnded", {}, false, false);
  EXPECT_TRUE(backend.events.empty());
  EXPECT_TRUE(RXPRewardedAds::IsReady());  // the others still answer
  EXPECT_TRUE(errors.empty());
  // A misspelt service name and a value that is not a boolean are both refused, so a typing error
  // cannot quietly leave a service in.
  for (const char* text : {R"({"banner": false})", R"({"banners": 0})"})
    EXPECT_THROW(RXPIncludedServices::Parse(text, "t"), std::runtime_error) << text;
}

TEST_F(SdkBridgeTest, SetupRunsOncePerRun) {
  ScriptedAdsBackend backend;
  RXPBridge::Install(&backend);
  RXPCore::Setup();
  RXPCore::Setup();
  EXPECT_EQ(backend.setups, 1);
}

}  // namespace
}  // namespace ps
