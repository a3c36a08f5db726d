#pragma once
// The scene's advert controller. Every reward offered for watching an advert goes through UseRewarded: an ads
// ticket is spent when the player holds one, otherwise a rewarded advert is shown through the publisher
// facade, and the caller hears through its callback whether to grant the reward.
//
// It also paces interstitial adverts: a countdown of game time, then, once the publisher has an advert
// loaded, an offer through the countdown screen, with the game frozen while the advert shows and saved just
// before. Pacing holds back after a rewarded advert, a tutorial step, a level-up and a long pause, and while
// a focus that blocks interstitials holds. Once at scene start and after every interstitial it also raises
// MarkBeforeInterstitial after about 80 seconds of free play, which the delivery orders follow.
//
// Under the build switch useOldAdsLogic the older controller AdsHandlerV0 answers instead and this one idles.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_subscription.h"
#include "engine/routines/scheduler.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class AdsHandler : public SingletonBehavior<AdsHandler> {
 public:
  // Called once with whether the reward was earned; may be empty.
  using RewardCallback = std::function<void(bool success)>;

  static constexpr const char* kPlainPlacement = "defaultInterstitial";
  static constexpr const char* kBlockerPlacement = "lunchBreakInterstitial";
  static constexpr float kMinimumCountdownAfterOffer = 5;
  static constexpr float kNoFacadeCustomWait = 90;  // with custom intervals and no publisher
  static constexpr float kOfferPoll = 0.5f;
  static constexpr float kPromotionPoll = 1;
  static constexpr float kForcedAdsOffRetry = 20;  // interstitials switched off: look again after this long
  static constexpr float kRestoreGameSeconds = 2;
  static constexpr float kMarkStep = 0.5f;
  static constexpr float kMarkSpread = 0.15f;  // of markTimeAfterInterstitial, either way
  static constexpr int kRewardPieces = 20;

  // Seconds of game time unless said.
  float interstitialPollIntervall = 5;
  float afterRewardedInterstitialMinimumDelay = 25;
  float afterTutorialEventInterstitialMinimumDelay = 10;
  float afterPromotionInterstitialMinimumDelay = 25;
  float afterBlockingFocusInterstitialMinimumDelay = 3;
  float minimumDelayAfterPauseEnds = 45;
  float minimumDurationForPause = 60;  // real seconds
  float customInterstitialIntervall = 150;
  float customFirstInterstitialTime = 120;
  float markTimeAfterInterstitial = 80;

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  void UseRewarded(const std::string& location, RewardCallback callback);
  // UseRewarded through the scene's entry; a scene without one grants at once, as the entry itself does
  // without a publisher.
  static void UseRewardedOrGrant(const std::string& location, RewardCallback callback);
  // The advert path of UseRewarded.
  void ShowRewarded(const std::string& location, RewardCallback callback);

  // Restarts the pacing routine with at least this countdown.
  void StartHandling(float minimumWait);
  // Stops pacing and the countdown screen, and unfreezes a frozen game.
  void StopHandling();
  // One offer through the countdown screen; onOver runs when it is over.
  void ShowInterstitial(const std::function<void()>& onOver);
  void SwitchForcedAds(bool state);
  void SwitchBanner(bool state);
  bool CanShowInterstitial() const { return !onRewarded && !onBlockingFocus; }

  float timeUntilNextInterstitial = 0;  // seconds of game time; may go negative
  bool onRewarded = false;
  bool onBlockingFocus = false;
  bool justPromoted = false;
  int32_t markCount = 0;
  int64_t pauseStartTime = 0;  // whole UTC seconds at the last pause; 0: none

  bool handling() const { return static_cast<bool>(pacing_); }

 private:
  int32_t HeldTickets() const;
  bool UsesOldLogic() const;
  bool UsesCustomIntervals() const;
  static bool InterstitialsOn();

  Routine HandleInterstitials(float minimumWait);
  Routine HandleInterstitialsDelayTimer();
  Routine SendMark();
  Routine RestoreGameWorkaround();
  void Step(const char* placement, bool endBeforeEvent, int64_t reward, const std::function<void()>& onOver);
  void EndOffer(int64_t reward, const std::function<void()>& onOver);
  void CancelOffer(const std::function<void()>& onOver);

  void OnTutorialEvent();
  void OnRewardedStart();
  void OnRewardedEnd();
  void OnLevelUpEnd();
  void OnFocusChanged();

  RoutineHandle pacing_;
  RoutineHandle restore_;
  AdsSubscription subscription_;
};

}  // namespace ps
