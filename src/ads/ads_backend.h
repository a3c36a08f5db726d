#pragma once
// What sits behind the publisher bridge: the adverts, analytics, progression reports, consent and rating of
// one platform. The bridge installs one back end at a time; the desktop uses a local stand-in and tests
// script their own.
//
// A back end answers Show calls with whether it showed the advert. When it did, it calls the given action
// exactly once, when the advert closes; when it did not, it must not call it (the bridge answers the caller).
// Readiness and banner changes are raised on the bridge's events (RXPRewardedAds::ReadyEvent and so on).
#include <cstdint>
#include <functional>
#include <string>

#include "ads/analytics_parameters.h"

namespace ps {

// The player's answer on the consent screen.
enum class ConsentType : int32_t { UA = 0, NPA = 1, PA = 2, NE = 3, UNKNOWN = 4 };

class AdsBackend {
 public:
  virtual ~AdsBackend() = default;

  virtual void Setup() = 0;

  virtual bool ShowInterstitial(const std::string& placement, std::function<void()> onContinue) = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual bool ShowRewarded(const std::string& placement, std::function<void(bool)> onResult) = 0;
  virtual bool IsRewardedReady() = 0;

  virtual bool ShowBanner() = 0;
  virtual bool HideBanner() = 0;
  virtual int32_t BannerHeight() = 0;  // pixels; 0 while hidden

  virtual void LogEvent(int64_t targets, const std::string& name, const AnalyticsParameters& parameters, bool timed,
                        bool internal) = 0;
  virtual void MissionStarted(int32_t mission, const AnalyticsParameters& parameters) = 0;
  virtual void MissionComplete(const AnalyticsParameters& parameters) = 0;

  virtual ConsentType Consent() = 0;
  virtual void ShowPrivacySettings(std::function<void()> onClosed) = 0;
  virtual void RateUsPopup() = 0;
  virtual void RateUsButton() = 0;
};

}  // namespace ps
