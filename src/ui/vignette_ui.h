#pragma once
// A tinted vignette over the world: "VignetteImage" under "Vignette" in its own document.
#include "engine/core/ref.h"
#include "engine/render/draw.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_element.h"

namespace ps {

class VignetteUI : public Component {
 public:
  Color mediumHeatColor{1, 0.35f, 0.1f, 0.6f};
  static constexpr float kFadeStep = 0.05f;  // tint share added per step
  static constexpr float kFadeStepSeconds = 0.1f;

  void Start() override;
  void SetVignetteColor(const Color& color);
  // Brings the tint up to mediumHeatColor in twenty steps.
  Routine TestFade();
  UiElement* vignetteElement() const { return vignetteElement_.Get(); }

 private:
  Ref<UiElement> vignetteElement_;
};

}  // namespace ps
