#pragma once
// The game's bridge to the publisher's services: static classes with the calls, results and events the game
// relies on. Each forwards to the installed back end; with none installed every call does nothing and answers
// false, 0 or UNKNOWN, and the first call of each class logs that it has no implementation.
//
// The bridge guarantees what callers build on: a Show call's action runs exactly once when the advert was
// shown, and at once with false (or, for interstitials, at once) when the back end refused it; with no back
// end the action never runs and the call answers false.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/ads_backend.h"
#include "framework/event.h"

namespace ps {

// Which services a build includes; a service left out answers as if absent, without complaint.
struct RXPIncludedServices {
  bool core = true;
  bool interstitials = true;
  bool rewardedAds = true;
  bool banners = true;
  bool analytics = true;
  bool gameProgression = true;
  bool privacySettings = true;
  bool rateUs = true;

  // An unknown key or a value that is not true or false throws an error naming it.
  static RXPIncludedServices Parse(const std::string& text, const std::string& fileName);
};

class RXPBridge {
 public:
  // Installs the back end every class forwards to (nullptr: none), with the services the build includes.
  static void Install(AdsBackend* backend, const RXPIncludedServices& services = {});
  // Uninstalls it when it is the installed one.
  static void Uninstall(const AdsBackend* backend);
  static AdsBackend* Installed();
  // Drops the back end, every event listener and the set-up flag: a fresh process.
  static void ResetForTests();
};

class RXPCore {
 public:
  // Starts the services once per run; later calls only log.
  static void Setup();
};

class RXPInterstitials {
 public:
  static bool Show(const std::string& placement, std::function<void()> onContinue);
  static bool IsReady();
  // Raised with the loaded flag of every load report.
  static Event<bool>& ReadyEvent();
};

class RXPRewardedAds {
 public:
  static bool Show(const std::string& placement, std::function<void(bool)> onResult);
  static bool IsReady();
  static Event<bool>& ReadyEvent();
};

class RXPBanners {
 public:
  static bool Show();
  static bool Hide();
  static int32_t GetAdHeight();
  // Raised with the banner's height in pixels whenever it changes.
  static Event<int32_t>& StatusEvent();
};

class RXPAnalytics {
 public:
  static void LogEvent(int64_t targets, const std::string& name, const AnalyticsParameters& parameters, bool timed,
                       bool internal);
};

class RXPGameProgression {
 public:
  class ProgressEvents {
   public:
    static void MissionStarted(int32_t mission, const AnalyticsParameters& parameters);
    static void MissionComplete(const AnalyticsParameters& parameters);
  };
};

class RXPPrivacySettings {
 public:
  using ConsentType = ps::ConsentType;
  static ConsentType CustomConsentGetConsent();
  static void ShowPrivacySettings(std::function<void()> onClosed = {});
};

class RXPRateUs {
 public:
  // Asks for a store rating when the back end's own rule allows it.
  static void Popup();
  static void Button();
};

}  // namespace ps
