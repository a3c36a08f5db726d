#pragma once
// A black layer over everything that fades in and out, e.g. around an advert. Its own document holds
// "TransitionScreen" with the child "BlackOverlay".
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_element.h"
#include "framework/singleton.h"

namespace ps {

class TransitionUI : public SingletonBehavior<TransitionUI> {
 public:
  void Awake() override { RegisterInstance(); }
  void Start() override;

  // Towards clear (FadeIn) or black (FadeOut) from wherever the overlay stands; on unscaled time.
  Tween& FadeIn(float duration) { return FadeTo(0, duration); }
  Tween& FadeOut(float duration) { return FadeTo(1, duration); }
  UiElement* blackOverlay() const { return blackOverlay_.Get(); }

 private:
  Tween& FadeTo(float opacity, float duration);
  Ref<UiElement> transitionRoot_;
  Ref<UiElement> blackOverlay_;
};

}  // namespace ps
