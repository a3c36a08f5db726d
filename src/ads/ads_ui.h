#pragma once
// The screen that announces an interstitial advert: a five-second countdown with a number and a radial ring.
// When it runs out the game is frozen, and either the advert follows at once or a lunch-break screen offers
// two choices first: go on to the advert (for a small amount of money, when the scene pays it) or watch a
// rewarded advert instead for five times more. The pacing that asks for the countdown hands it the steps to
// run; exactly one of the three reward steps runs per countdown unless it is interrupted.
//
// Its elements live in the HUD's document (assets/ui/ads.xml): "InterstitialCountdown" with "RadialProgress"
// and "DurationLabel", and "InterstitialBlockerScreen" with its continue button first, "TouchToContinue",
// "InterstitialRewardLabel" and the advert button "RewardButton", whose label "Value" shows the larger amount.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class AdsButton;
struct BuildSettingsSO;

class AdsUI : public SingletonBehavior<AdsUI> {
 public:
  using ShowStep = std::function<void()>;
  using RewardStep = std::function<void(int64_t reward)>;

  static constexpr const char* kBlockerView = "InterstitialBlocker";
  static constexpr const char* kRewardedPlacement = "lunchBreakRewarded";
  static constexpr float kFadeSeconds = 0.2f;  // real time, so that it completes while the game is frozen
  static constexpr float kHintDelay = 1.5f;    // real seconds before the lunch break takes a tap
  static constexpr int64_t kContinueBonus = 50;
  static constexpr int64_t kRewardedBonus = 150;
  static constexpr int kRewardedFactor = 5;  // the rewarded choice pays this many times the idle income

  float interstitialCountdownDuration = 5;  // seconds of game time
  int idleIncomeTime = 10;                  // minutes of idle income in the lunch break's amounts
  int useFrequency = 1;                     // the lunch break comes on every n-th countdown; below 1 counts as 1
  bool disableBlockerScreen = true;
  bool useRewardedInterstitials = false;                 // going on to the advert pays the shown amount
  std::shared_ptr<const BuildSettingsSO> buildSettings;  // the store's switches when unset

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  void DoCountdown(ShowStep show, RewardStep plain, RewardStep blocker, RewardStep rewardedAlternative);
  // Stops a running countdown, a lunch break or the fade towards a choice: none of the steps runs.
  void Interrupt();

  void OpenBlockerScreen();
  void CloseBlockerScreen();
  void BlockerScreenButtonClicked();
  void RewardedActionClicked();
  void SetRadialProgress(float fraction);
  void SetText(int seconds);

  // Money per minute of all restaurants while the player is away.
  static double IdleIncomePerMinute();

  bool CountdownRunning() const { return static_cast<bool>(countDownTween_); }
  bool BlockerShown() const { return blockerShown_; }
  bool HintVisible() const { return hintVisible_; }
  bool adStarting() const { return adStarting_; }
  int blockerScreenInvokedInSession() const { return blockerScreenInvokedInSession_; }

 private:
  void FindElements();
  bool SkipsBlocker() const;
  void SetHintVisible(bool visible);
  void FadeIn();
  // Fades to black and then runs the action, unless the offer was interrupted meanwhile.
  void FadeOutThen(std::function<void()> action);
  void OnAdvertOver(const HubPayload& payload);

  Ref<UiElement> countdownPanel_, radialProgress_, blocker_, hint_;
  Ref<Label> durationLabel_, rewardLabel_, rewardedValueLabel_;
  Ref<Button> continueButton_;
  Ref<AdsButton> rewardButton_;
  TweenRef countDownTween_;
  RewardStep callbackForInterstitial_;
  RewardStep callbackForInterstitialRV_;
  int blockerScreenInvokedInSession_ = 0;
  bool adStarting_ = false;
  bool blockerShown_ = false;
  bool hintVisible_ = false;  // the lunch break takes taps
  // Counts offers and interrupts: a fade or delay that finds another number belongs to an offer that is over.
  uint64_t offer_ = 0;
  bool subscribed_ = false;
};

}  // namespace ps
