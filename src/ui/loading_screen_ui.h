#pragma once
// Covers the first seconds of a restaurant scene with a loading overlay and a spinner while the floor,
// customers and staff settle. "LoadingScreen" with a child "Spinner" in this object's document.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_element.h"

namespace ps {

class LoadingScreenUI : public Component {
 public:
  float loadingDuration = 2;  // seconds of game time; 0 or less keeps the overlay up

  static constexpr float kSpinSeconds = 1.5f;

  void Start() override;
  Tween& SpinSpinner(UiElement& spinner, float duration, bool removeWhenFinished);
  UiElement* loadingScreen() const { return loadingScreen_.Get(); }

 private:
  Ref<UiElement> loadingScreen_;
};

}  // namespace ps
