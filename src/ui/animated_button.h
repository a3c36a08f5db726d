#pragma once
// A button with an optional light stripe that sweeps across it now and then, and a loading icon that spins
// while its "Price" label is still empty.
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"

namespace ps {

class AnimatedButton : public Button {
 public:
  enum class AnimationType { None = 0, StripeHighlight = 1 };
  static constexpr const char* kDisplayNone = "display-none";
  static constexpr const char* kDisabled = "disabled";

  AnimatedButton() : Button("AnimatedButton", {}) {}

  AnimationType animationType() const { return animationType_; }
  void SetAnimationType(AnimationType type) { animationType_ = type; }
  float loopDuration() const { return loopDuration_; }
  void SetLoopDuration(float seconds) { loopDuration_ = seconds; }

  void InitInGame();
  // Shows the price, or the loading icon while the price is empty, or neither on a disabled button.
  void Refresh();
  void RefreshLoadingIcon();
  void StartAnimation();
  void StopAnimation();
  void HideAnimations();

  void ReadAttributes(const UiAttributes& attributes) override;
  UiElement* stripeHighlight() const { return stripe_.Get(); }
  Label* label() const { return label_.Get(); }
  UiElement* loadingIcon() const { return loadingIcon_.Get(); }

 private:
  void InitStripeHighlight();

  AnimationType animationType_ = AnimationType::None;
  float loopDuration_ = 2;  // seconds of one rest and sweep
  Ref<UiElement> stripe_;
  Ref<Label> label_;
  Ref<UiElement> loadingIcon_;
  TweenRef loadingIconTween_;
};

}  // namespace ps
