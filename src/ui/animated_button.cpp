/*
 * Builds the sweeping stripe and runs the two animations of a button. ReadAttributes creates the
 * stripe, InitInGame then finds the price label and loading icon and puts the button in its
 * loading state, and StartAnimation sets the stripe moving. Nothing here watches the label's text,
 * so whoever sets a price must call Refresh to swap the icon for it.
 */
#include "ui/animated_button.h"

#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "ui/ui.h"

namespace ps {

void AnimatedButton::ReadAttributes(const UiAttributes& attributes) {
  Button::ReadAttributes(attributes);
  while (childCount() > 0) ChildAt(0)->RemoveFromParent();
  animationType_ =
      attributes.Enum("animation-type", AnimationType::None,
                      {{"None", AnimationType::None}, {"StripeHighlight", AnimationType::StripeHighlight}});
  loopDuration_ = attributes.Float("loop-duration", 2);
  // The stripe is made only below, so for a button read with another type SetAnimationType alone
  // gives StartAnimation nothing to move.
  if (animationType_ != AnimationType::StripeHighlight) return;
  auto stripe = std::make_unique<VisualElement>();
  stripe->SetName("StripeHighlight");
  stripe->pickingMode = PickingMode::Ignore;
  stripe->SetInlineStyle(
      "position: absolute; top: -50%; width: 20%; height: 200%; background-color: rgba(255, 255, 255, 0.3); "
      "rotate: 30deg");
  stripe_ = Add(std::move(stripe));
}

void AnimatedButton::InitInGame() {
  label_ = Q<Label>("Price");
  loadingIcon_ = Q("LoadingIcon");
  // Emptied before RefreshLoadingIcon, which starts the spin only while the label has no text.
  if (label_) label_->SetText({});
  if (stripe_) Add(stripe_->RemoveFromParent());  // last, so it draws over the template's children
  if (loadingIcon_) RefreshLoadingIcon();
  Refresh();
}

void AnimatedButton::RefreshLoadingIcon() {
  if (!loadingIcon_) {
    LogWarning("No loading icon found in animated button");
    return;
  }
  Ui* ui = Ui::Instance();
  if (ui && (!label_ || label_->text().empty())) loadingIconTween_ = ui->SpinSpinner(*loadingIcon_, -1, true);
}

void AnimatedButton::Refresh() {
  const bool priced = label_ && !label_->text().empty();
  const bool disabled = HasClass(kDisabled);
  if (label_) label_->ToggleClass(kDisplayNone, disabled || !priced);
  if (loadingIcon_) loadingIcon_->ToggleClass(kDisplayNone, disabled || priced);
}

void AnimatedButton::StartAnimation() {
  if (animationType_ == AnimationType::StripeHighlight) InitStripeHighlight();
}

void AnimatedButton::InitStripeHighlight() {
  Ui* ui = Ui::Instance();
  if (!stripe_ || !ui) return;
  Tweens& tweens = ui->world().Get<Tweens>();
  // A second start replaces the running loop instead of adding another.
  tweens.Kill(*stripe_);
  const float bw = layout().width;
  const float sw = stripe_->layout().width;
  // Widths are read once, so the layout must be done by now. A button 200 wide with a stripe 40
  // wide sweeps from -220 to 320; with a loop of 2 seconds it rests for 1.33 and sweeps for 0.67.
  const float startX = sw * -3 + bw * -0.5f;
  stripe_->SetTranslate(Length::Px(startX), Length::Px(0));
  Ref<UiElement> stripe = stripe_;
  Tween& sweep = tweens
                     .Float(startX, bw + sw * 3, loopDuration_ / 3,
                            [stripe](float x) {
                              if (stripe) stripe->SetTranslate(Length::Px(x), Length::Px(0));
                            })
                     .SetEase(Ease::Linear);
  Sequence& loop = tweens.NewSequence();
  loop.AppendInterval(loopDuration_ * 2 / 3).Append(sweep);
  // The target ties the loop to the stripe, which is how Kill finds it.
  loop.SetLoops(-1, LoopType::Restart).SetTarget(*stripe_);
}

void AnimatedButton::StopAnimation() {
  if (Ui* ui = Ui::Instance(); ui && stripe_) ui->world().Get<Tweens>().Kill(*stripe_);
}

void AnimatedButton::HideAnimations() {
  if (stripe_) stripe_->SetDisplayed(false);
}

}  // namespace ps
