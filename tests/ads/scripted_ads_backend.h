#pragma once
// A back end for the publisher bridge whose answers a test sets: readiness, refusals, the banner height, the
// consent, and a report that throws. It records what the game asked of it and closes adverts on demand.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ads/ads_backend.h"

namespace ps {

struct ScriptedAdsBackend : AdsBackend {
  bool rewardedReady = true;
  bool interstitialReady = false;  // no interstitial loaded, so that scenes with pacing run undisturbed
  bool refuse = false;             // Show answers false: the advert is not shown
  bool reportsThrow = false;
  int32_t bannerHeight = 0;
  ConsentType consent = ConsentType::UNKNOWN;

  int setups = 0;
  int bannerShows = 0;
  std::vector<std::string> placements;
  std::function<void(bool)> pendingRewarded;
  std::function<void()> pendingInterstitial;
  struct LoggedEvent {
    int64_t targets;
    std::string name;
    AnalyticsParameters parameters;
  };
  std::vector<LoggedEvent> events;
  std::vector<int32_t> missionsStarted;
  int missionsCompleted = 0;

  // Closes the open rewarded advert with the services' reward flag.
  void CloseRewarded(bool earned) { std::exchange(pendingRewarded, nullptr)(earned); }
  // Closes the open interstitial.
  void CloseInterstitial() { std::exchange(pendingInterstitial, nullptr)(); }

  void Setup() override { ++setups; }
  bool ShowInterstitial(const std::string& placement, std::function<void()> onContinue) override {
    placements.push_back(placement);
    if (refuse) return false;
    pendingInterstitial = std::move(onContinue);
    return true;
  }
  bool IsInterstitialReady() override { return interstitialReady; }
  bool ShowRewarded(const std::string& placement, std::function<void(bool)> onResult) override {
    placements.push_back(placement);
    if (refuse) return false;
    pendingRewarded = std::move(onResult);
    return true;
  }
  bool IsRewardedReady() override { return rewardedReady; }
  bool ShowBanner() override { return ++bannerShows > 0; }
  bool HideBanner() override { return true; }
  int32_t BannerHeight() override { return bannerHeight; }
  void LogEvent(int64_t targets, const std::string& name, const AnalyticsParameters& parameters, bool, bool) override {
    events.push_back({targets, name, parameters});
  }
  void MissionStarted(int32_t mission, const AnalyticsParameters&) override {
    if (reportsThrow) throw std::runtime_error("service down");
    missionsStarted.push_back(mission);
  }
  void MissionComplete(const AnalyticsParameters&) override {
    if (reportsThrow) throw std::runtime_error("service down");
    ++missionsCompleted;
  }
  ConsentType Consent() override { return consent; }
  void ShowPrivacySettings(std::function<void()>) override {}
  void RateUsPopup() override {}
  void RateUsButton() override {}
};

}  // namespace ps
