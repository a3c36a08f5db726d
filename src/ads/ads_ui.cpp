/*
 * Runs one interstitial offer at a time. DoCountdown starts a tween; on its completion the game is
 * frozen, and either the screen fades out into the plain step or the lunch-break screen opens,
 * where each button fades out into its own step. adStarting_ lets only the first choice through,
 * and offer_ makes fades and delays of an earlier offer do nothing. After an interstitial step the
 * picture returns through InterstitialEnd or InterstitialCancelled, so such a step has to lead to
 * one of them.
 */
#include "ads/ads_ui.h"

#include <cmath>

#include "ads/ads_handler.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/util.h"
#include "progression/idle_earnings_ui.h"
#include "ui/ads_button.h"
#include "ui/resource_ui.h"
#include "ui/transition_ui.h"
#include "ui/ui.h"
#include "ui/ui_util.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

template <class T>
Ref<T> Find(UiElement* root, const char* name) {
  // A missing root or element is logged and gives an empty Ref. The users of these Refs test Get()
  // first, so the rest of the screen goes on working.
  T* found = root ? root->Q<T>(name) : nullptr;
  if (!found) LogError("AdsUI: the HUD has no \"{}\"", name);
  return found ? Ref<T>(*found) : Ref<T>();
}

void Show(const Ref<UiElement>& element, bool shown) {
  if (UiElement* e = element.Get()) e->SetDisplayed(shown);
}

// The whole money of minutes of income plus a fixed amount, saturating instead of wrapping.
int64_t IncomeAmount(double perMinute, double minutes, int64_t bonus) {
  // The income is cut to whole money before the bonus is added: 12.34 a minute over 10 minutes is
  // 123, and with a bonus of 50 it makes 173.
  return SaturateToInt64(std::trunc(perMinute * minutes) + static_cast<double>(bonus));
}

}  // namespace

void AdsUI::Start() {
  FindElements();
  Show(countdownPanel_, false);
  Show(blocker_, false);
  SetHintVisible(false);
  if (AdsButton* button = rewardButton_.Get()) {
    button->InitInGame();
    button->clicked = [self = Ref<AdsUI>(this)] {
      if (AdsUI* ui = self.Get()) ui->RewardedActionClicked();
    };
  }
  if (Button* button = continueButton_.Get())
    button->clicked = [self = Ref<AdsUI>(this)] {
      if (AdsUI* ui = self.Get()) ui->BlockerScreenButtonClicked();
    };
  Hub::on(HubEvent::InterstitialEnd, HubListener(this, &AdsUI::OnAdvertOver));
  Hub::on(HubEvent::InterstitialCancelled, HubListener(this, &AdsUI::OnAdvertOver));
  subscribed_ = true;
}

void AdsUI::OnDestroy() {
  // Start may never have run, and then there are no listeners to remove.
  if (!subscribed_) return;
  Hub::off(HubEvent::InterstitialEnd, HubListener(this, &AdsUI::OnAdvertOver));
  Hub::off(HubEvent::InterstitialCancelled, HubListener(this, &AdsUI::OnAdvertOver));
}

// Parents are looked up before their children, because the inner names are searched only below
// them: "Value" is taken from inside the reward button, not from the whole HUD.
void AdsUI::FindElements() {
  const Ui* ui = Ui::Instance();
  UiElement* root = ui ? ui->rootElement() : nullptr;
  countdownPanel_ = Find<UiElement>(root, "InterstitialCountdown");
  UiElement* panel = countdownPanel_.Get();
  radialProgress_ = Find<UiElement>(panel, "RadialProgress");
  durationLabel_ = Find<Label>(panel, "DurationLabel");
  blocker_ = Find<UiElement>(root, "InterstitialBlockerScreen");
  UiElement* blocker = blocker_.Get();
  hint_ = Find<UiElement>(blocker, "TouchToContinue");
  rewardButton_ = Find<AdsButton>(blocker, "RewardButton");
  rewardedValueLabel_ = Find<Label>(rewardButton_.Get(), "Value");
  rewardLabel_ = Find<Label>(blocker, "InterstitialRewardLabel");
  // The continue button is the blocker's first button; it covers the whole screen under the advert button.
  if (Button* first = blocker ? blocker->Q<Button>() : nullptr)
    continueButton_ = *first;
  else
    LogError("AdsUI: the HUD has no button in \"InterstitialBlockerScreen\"");
}

void AdsUI::OnAdvertOver(const HubPayload& /*payload*/) { FadeIn(); }

// The component's own flag comes first, then its own settings, and the store's settings only when
// it has none. With no settings at all the lunch break is allowed.
bool AdsUI::SkipsBlocker() const {
  if (disableBlockerScreen) return true;
  const BuildSettingsSO* settings = buildSettings.get();
  if (!settings)
    if (const DataHandler* data = DataHandler::Instance()) settings = data->buildSettings.get();
  return settings && settings->skipBlockerScreen;
}

void AdsUI::DoCountdown(ShowStep show, RewardStep plain, RewardStep blocker, RewardStep rewardedAlternative) {
  // Has to come before the panel is shown, since the old tween's OnKill hides that same panel.
  if (countDownTween_) countDownTween_->Kill();
  ++offer_;
  Show(countdownPanel_, true);
  callbackForInterstitial_ = std::move(blocker);
  callbackForInterstitialRV_ = std::move(rewardedAlternative);
  adStarting_ = false;
  const float duration = interstitialCountdownDuration;
  const Ref<AdsUI> self(this);
  // Runs from the duration down to 0. At 4.2 of 5 seconds the label reads 4 and the ring stands at
  // 0.84; a duration of 0 gives an empty ring instead of a division by zero.
  Tween& tween = world().Get<Tweens>().Float(duration, 0, duration, [self, duration](float v) {
    AdsUI* ui = self.Get();
    if (!ui) return;
    ui->SetText(static_cast<int>(std::floor(v)));
    ui->SetRadialProgress(duration > 0 ? v / duration : 0);
  });
  tween.SetEase(Ease::Linear).SetTarget(*this);
  tween.OnKill([self] {
    if (AdsUI* ui = self.Get()) Show(ui->countdownPanel_, false);
  });
  tween.OnComplete([self, show = std::move(show), plain = std::move(plain)] {
    AdsUI* ui = self.Get();
    if (!ui) return;
    // Freezes the game before either path goes on, so what follows has to run in real time.
    if (show) show();
    // With useFrequency 3 the counter opens the lunch break at 0, 3 and 6, which are the first,
    // fourth and seventh countdowns. Countdowns that skip the screen by setting are not counted.
    const bool blockerTurn =
        !ui->SkipsBlocker() && ui->blockerScreenInvokedInSession_ % std::max(ui->useFrequency, 1) == 0;
    if (!ui->SkipsBlocker()) ++ui->blockerScreenInvokedInSession_;
    if (blockerTurn) {
      ui->OpenBlockerScreen();
      return;
    }
    // Tells Interrupt that a fade-out is under way and has to be undone.
    ui->adStarting_ = true;
    ui->FadeOutThen([plain] {
      if (plain) plain(0);
    });
  });
  countDownTween_ = tween;
}

void AdsUI::Interrupt() {
  // Raised first, so that a fade or hint delay still pending finds another number and drops its
  // action. The time scale is not touched here.
  ++offer_;
  const bool running = static_cast<bool>(countDownTween_);
  if (running) countDownTween_->Kill();
  countDownTween_ = nullptr;
  if (BlockerShown()) {
    LogWarning("InterstitialBlocker was open when interrupted");
    CloseBlockerScreen();
  }
  // A choice already on its way to the advert has faded the game out: bring it back.
  if (adStarting_) FadeIn();
  adStarting_ = false;
}

void AdsUI::SetRadialProgress(float fraction) {
  if (UiElement* ring = radialProgress_.Get()) UiUtil::SetRadialProgress(*ring, fraction);
}

void AdsUI::SetText(int seconds) {
  if (Label* label = durationLabel_.Get()) label->SetText(std::to_string(seconds));
}

double AdsUI::IdleIncomePerMinute() {
  const IdleEarningsUI* earnings = IdleEarningsUI::Instance();
  return earnings ? earnings->GetIdleIncomePerMinute() : 0;
}

// The flag is kept even without a hint element, because BlockerScreenButtonClicked uses it to
// decide whether a tap counts.
void AdsUI::SetHintVisible(bool visible) {
  hintVisible_ = visible;
  if (UiElement* hint = hint_.Get()) hint->SetStyleProperty("visibility", [visible](Style& s) { s.visible = visible; });
}

void AdsUI::OpenBlockerScreen() {
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kBlockerView, OverlayType::Dark);
  blockerShown_ = true;
  Show(blocker_, true);
  // Taps on the continue button are ignored until the delay below shows the hint, so a tap meant
  // for the game does not skip the choice.
  SetHintVisible(false);
  if (AdsButton* button = rewardButton_.Get()) button->Refresh();
  // At 20 a minute and 10 minutes, going on shows 20 * 10 + 50 = 250, and the rewarded choice
  // shows 20 * 50 + 150 = 1150.
  const double perMinute = IdleIncomePerMinute();
  if (Label* label = rewardLabel_.Get())
    label->SetText(ResourceUI::MoneyToString(IncomeAmount(perMinute, idleIncomeTime, kContinueBonus)));
  if (Label* label = rewardedValueLabel_.Get())
    label->SetText(ResourceUI::MoneyToString(
        IncomeAmount(perMinute, static_cast<double>(kRewardedFactor) * idleIncomeTime, kRewardedBonus)));
  // Unscaled, because the game is frozen by now and a delay in game time would not run out.
  StartRoutine(Util::ScheduleUnscaled(kHintDelay, [self = Ref<AdsUI>(this), offer = offer_] {
    if (AdsUI* ui = self.Get(); ui && ui->offer_ == offer) ui->SetHintVisible(true);
  }));
}

void AdsUI::CloseBlockerScreen() {
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kBlockerView);
  blockerShown_ = false;
  Show(blocker_, false);
  if (AdsButton* button = rewardButton_.Get()) button->StopTweens();
}

void AdsUI::BlockerScreenButtonClicked() {
  if (adStarting_ || !HintVisible()) return;
  adStarting_ = true;
  const Label* label = rewardLabel_.Get();
  // Read back from the label, so that the payment follows the amount the player was shown. Without
  // a label it is 0.
  const int64_t income = label ? ResourceUI::MoneyStringToLong(label->text()) : 0;
  FadeOutThen([self = Ref<AdsUI>(this), income] {
    AdsUI* ui = self.Get();
    if (!ui) return;
    ui->SetHintVisible(false);
    ui->CloseBlockerScreen();
    // The step runs with 0 when the scene does not pay for going on, as the offer still has to
    // end.
    if (ui->callbackForInterstitial_) ui->callbackForInterstitial_(ui->useRewardedInterstitials ? income : 0);
  });
}

// Unlike the continue button, this one does not wait for the hint.
void AdsUI::RewardedActionClicked() {
  if (adStarting_) return;
  adStarting_ = true;
  FadeOutThen([self = Ref<AdsUI>(this)] {
    AdsUI* ui = self.Get();
    if (!ui) return;
    const Label* label = ui->rewardedValueLabel_.Get();
    const int64_t income = label ? ResourceUI::MoneyStringToLong(label->text()) : 0;
    // The lunch break stays open behind the black until the answer comes. A failed advert pays 0
    // but still runs the step, without which the offer would not end.
    auto answered = [self, income](bool success) {
      AdsUI* screen = self.Get();
      if (!screen) return;
      screen->CloseBlockerScreen();
      screen->FadeIn();
      if (screen->callbackForInterstitialRV_) screen->callbackForInterstitialRV_(success ? income : 0);
    };
    if (AdsHandler* ads = AdsHandler::Instance())
      ads->UseRewarded(kRewardedPlacement, answered);
    else
      answered(false);
  });
}

void AdsUI::FadeIn() {
  if (TransitionUI* transition = TransitionUI::Instance()) transition->FadeIn(kFadeSeconds);
}

void AdsUI::FadeOutThen(std::function<void()> action) {
  // The offer's number is taken when the fade starts and compared when it ends, so an interrupt or
  // a new countdown in between cancels the action.
  auto guarded = [self = Ref<AdsUI>(this), offer = offer_, action = std::move(action)] {
    if (const AdsUI* ui = self.Get(); ui && ui->offer_ == offer) action();
  };
  TransitionUI* transition = TransitionUI::Instance();
  // With no transition to wait for, the action runs before this call returns, so callers set their
  // state first.
  if (!transition) {
    guarded();
    return;
  }
  transition->FadeOut(kFadeSeconds).OnComplete(std::move(guarded));
}

}  // namespace ps
