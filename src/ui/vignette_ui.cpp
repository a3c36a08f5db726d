/*
 * Finds the vignette image in its document and tints it; without a document or image, tinting does
 * nothing.
 */
#include "ui/vignette_ui.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/ui_document_component.h"

namespace ps {

void VignetteUI::Start() {
  auto* doc = gameObject().GetComponent<UiDocumentComponent>();
  if (!doc || !doc->document()) return;
  if (UiElement* vignette = doc->root().Q("Vignette")) vignetteElement_ = vignette->Q("VignetteImage");
}

void VignetteUI::SetVignetteColor(const Color& color) {
  if (vignetteElement_) vignetteElement_->SetBackgroundTint(color);
}

Routine VignetteUI::TestFade() {
  float i = 0;
  do {
    const float k = std::clamp(i, 0.0f, 1.0f);
    const Color c = mediumHeatColor;
    // Alpha is scaled along with the colour: at k = 0.5, an alpha of 0.6 becomes 0.3. The target
    // colour is read again at each step.
    SetVignetteColor(Color{c.r * k, c.g * k, c.b * k, c.a * k});
    co_await Seconds(kFadeStepSeconds);
    i += kFadeStep;
  } while (i < 1);
}

}  // namespace ps
