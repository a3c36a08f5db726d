#pragma once
// The older advert controller, which answers only under the build switch useOldAdsLogic; AdsHandler then
// idles and hands it the rewarded entry and the interstitial switch. It paces interstitials on a fixed
// interval: the first after 120 seconds, then every 150 seconds give or take a tenth, counted in whole
// seconds of game time. It raises MarkBeforeInterstitial shortly before each interstitial is due.
#include <cstdint>
#include <functional>
#include <string>

#include "ads/ads_subscription.h"
#include "engine/routines/scheduler.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class AdsHandlerV0 : public SingletonBehavior<AdsHandlerV0> {
 public:
  using RewardCallback = std::function<void(bool success)>;

  static constexpr float kTick = 1;               // the countdown's step, seconds of game time
  static constexpr float kPoll = 0.5f;            // between checks of the countdown and of a running offer
  static constexpr float kRetry = 20;             // interstitials off or none loaded: look again after this long
  static constexpr float kMarkSpread = 0.3f;      // of markTimeBeforeInterstitial
  static constexpr float kIntervalSpread = 0.1f;  // of nextInterstitialDelay, either way
  static constexpr float kRestoreGameSeconds = 2;
  static constexpr float kMinimumCountdownAfterCancel = 5;
  static constexpr int kRewardPieces = 20;

  // Seconds of game time.
  float firstInterstitialDelay = 120;
  float nextInterstitialDelay = 150;
  float afterRewardedInterstitialExtraDelay = 25;
  float afterTutorialEventInterstitialMinimumDelay = 10;
  float afterBlockingFocusInterstitialMinimumDelay = 3;
  float markTimeBeforeInterstitial = 30;

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  void UseRewarded(const std::string& location, RewardCallback callback);
  void ShowRewarded(const std::string& location, RewardCallback callback);

  // Restarts the pacing routine with the countdown set to delay.
  void StartHandling(float delay);
  void StopHandling();
  void ShowInterstitial(const std::function<void()>& onOver);
  void SwitchForcedAds(bool state);
  void SwitchBanner(bool state);
  bool CanShowInterstitial() const { return !onRewarded && !onBlockingFocus; }

  bool markSent = false;
  float timeUntilNextInterstitial = 0;
  bool onRewarded = false;
  bool onBlockingFocus = false;
  int32_t markCount = 0;
  bool interstitialReady = false;

  bool handling() const { return static_cast<bool>(pacing_); }

 private:
  bool Active() const;
  Routine HandleInterstitials(float delay);
  Routine HandleInterstitialsTimer();
  void Step(const char* placement, int64_t reward, const std::function<void()>& onOver);
  void NextCountdown();
  void EndOffer(int64_t reward, const std::function<void()>& onOver);
  void SendMark();

  void OnTutorialEvent();
  void OnRewardedStart();
  void OnRewardedEnd();
  void OnInterstitialReady();
  void OnFocusChanged();

  RoutineHandle pacing_;
  RoutineHandle restore_;
  AdsSubscription subscription_;
};

}  // namespace ps
