#pragma once
// The game's one facade over the publisher services: adverts, analytics, the player's progress reported as
// numbered missions, the consent screen and the rating prompt. Created in the first scene, it survives every
// scene change; a later copy destroys itself before it touches the services. An absent facade means a game
// without the publisher: no adverts, rewarded requests granted at once, no analytics.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ads/analytics_parameters.h"
#include "ads/sdk_bridge.h"
#include "framework/singleton.h"

namespace ps {

class PelwickHandler : public PersistingSingletonBehavior<PelwickHandler> {
 public:
  static constexpr int64_t kAnalyticsTarget = 4;    // the back end the game's events go to
  static constexpr float kStartReportDelay = 0.5f;  // seconds of game time before the first mission report

  bool useAlways = false;        // use the services on every platform, the desktop included
  bool betweenMissions = false;  // a level-up has started and not yet ended
  std::vector<std::function<void(bool)>> onRewardedReady;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Whether the services are used at all: always with useAlways, otherwise only on phones.
  bool CanUse() const;
  // The player's overall progress step: GlobalLevel + 1, or + 0 during a level-up.
  int32_t GetPelwickLevel() const;
  void MissionComplete();
  void MissionStarted();
  void GlobalLevelUp();
  void SendBuyEvent(const std::string& id);
  // The pairs follow "missionID"; callers must not use that key.
  void SendCustomEvent(const std::string& name, const AnalyticsParameters& pairs = {});
  static AnalyticsParameters GetParameters() { return {}; }
  AnalyticsParameters GetParametersWithMissionID() const;

  bool ShowInterstitials(const std::string& placement, std::function<void()> onClosed);
  bool IsInterstitialReady() const;
  bool ShowRewarded(const std::string& placement, std::function<void(bool)> onResult);
  bool IsRewardedReady() const;
  // Listeners are kept for the whole run, duplicates included.
  void AddRewardedReadyListener(std::function<void(bool)> listener);
  void HandleRewardedStatus(bool ready);
  int32_t GetBannerHeight() const;
  void SetBanner(bool state);

  bool ShouldShowPrivacySettings() const;
  void ShowPrivacySettings();
  void ShowRateUsPopup();
  void ShowRateUsOnButtonClick();

 private:
  void SubscribeToServices();
  void SubscribeToRewardedStatus();
  // Runs a progress report; an error from the services is logged and the game goes on.
  void Report(const char* what, const std::function<void()>& report);
  void ReportMissionStart(int32_t mission);

  uint64_t bannerKey_ = 0;
  uint64_t interstitialKey_ = 0;
  uint64_t rewardedKey_ = 0;
};

}  // namespace ps
