#pragma once
// The desktop's stand-in for the publisher's services: no network, only the engine's UI. Adverts are a
// full-screen card with a short countdown that stops the game under it; a rewarded one pays only when it is watched to
// the end, and closing it early gives nothing. A rewarded advert is ready again a few seconds after the last one, an
// interstitial a few minutes after the start or the last one. The banner is a strip at the bottom, consent
// and rating are small prompts, and analytics and progress reports go to the log.
//
// Its clock is the world's wall clock, so tests move time by hand.
#include <functional>
#include <string>

#include "ads/ads_backend.h"
#include "engine/scene/world.h"
#include "host/ads/local_ads_settings.h"

namespace ps {

class Button;
class Label;
class UiDocument;
class UiElement;

class LocalAds final : public WorldService, public AdsBackend {
 public:
  static constexpr int kSortOrder = 10000;  // above every game screen

  explicit LocalAds(World& world);
  ~LocalAds() override;
  // The world's stand-in, installed behind the bridge with the services of assets/data/ads_included_services.json.
  static LocalAds& Install(World& world);

  // Replaces the timings; the first interstitial waits its interval from now.
  void Configure(const LocalAdsSettings& settings);
  const LocalAdsSettings& settings() const { return settings_; }

  enum class Showing { None, Interstitial, Rewarded };
  Showing showing() const { return showing_; }
  // The placement the card on screen was asked for (the last one once it has closed).
  const std::string& placement() const { return placement_; }
  // Whole seconds left on the card's countdown (0 once it may be closed with its reward).
  int SecondsLeft() const;
  // The card's close button: a rewarded advert closed before its countdown ends pays nothing.
  void CloseAdvert();
  UiDocument& document() const { return *document_; }

  void Run(FramePhase phase) override;

  // AdsBackend.
  void Setup() override;
  bool ShowInterstitial(const std::string& placement, std::function<void()> onContinue) override;
  bool IsInterstitialReady() override;
  bool ShowRewarded(const std::string& placement, std::function<void(bool)> onResult) override;
  bool IsRewardedReady() override;
  bool ShowBanner() override;
  bool HideBanner() override;
  int32_t BannerHeight() override;
  void LogEvent(int64_t targets, const std::string& name, const AnalyticsParameters& parameters, bool timed,
                bool internal) override;
  void MissionStarted(int32_t mission, const AnalyticsParameters& parameters) override;
  void MissionComplete(const AnalyticsParameters& parameters) override;
  ConsentType Consent() override { return consent_; }
  void ShowPrivacySettings(std::function<void()> onClosed) override;
  void RateUsPopup() override;
  void RateUsButton() override;

 private:
  double Now() const;
  void OpenCard(Showing kind, const std::string& placement);
  void RefreshCard();
  void ReportReadiness();
  void AnswerConsent(ConsentType consent);
  void CloseRating(bool rated);
  void Connect(const char* buttonName, std::function<void()> clicked);

  LocalAdsSettings settings_;
  UiDocument* document_ = nullptr;
  UiElement* advertScreen_ = nullptr;
  Label* countdown_ = nullptr;
  Button* close_ = nullptr;
  UiElement* banner_ = nullptr;
  UiElement* consentScreen_ = nullptr;
  UiElement* ratingScreen_ = nullptr;

  Showing showing_ = Showing::None;
  std::string placement_;
  double shownAt_ = 0;
  float timeScaleBefore_ = 1;
  std::function<void()> onContinue_;
  std::function<void(bool)> onResult_;
  double rewardedReadyAt_ = 0;
  double interstitialReadyAt_ = 0;
  bool rewardedReported_ = false;  // the readiness last raised on the bridge's events
  bool interstitialReported_ = false;
  bool bannerShown_ = false;
  ConsentType consent_ = ConsentType::UNKNOWN;
  std::function<void()> onConsentClosed_;
  bool ratingAsked_ = false;  // the popup asks once a run
};

}  // namespace ps
