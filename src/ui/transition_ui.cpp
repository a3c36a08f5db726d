/*
 * Fades one overlay to a given opacity and hands the tween back for chaining. Until Start has
 * found the overlay, a fade is only a wait of the same length.
 */
#include "ui/transition_ui.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_document_component.h"

namespace ps {

void TransitionUI::Start() {
  auto* doc = gameObject().GetComponent<UiDocumentComponent>();
  if (!doc || !doc->document()) return;
  transitionRoot_ = doc->root().Q("TransitionScreen");
  if (transitionRoot_) blackOverlay_ = transitionRoot_->Q("BlackOverlay");
}

Tween& TransitionUI::FadeTo(float opacity, float duration) {
  Tweens& tweens = world().Get<Tweens>();
  Ref<UiElement> overlay = blackOverlay_;
  if (!overlay) return tweens.Float(0, 0, duration, [](float) {});  // a plain wait, so callers can still chain
  // Ends a running fade, so that two tweens never write the opacity together; the new one
  // continues from the current value.
  tweens.Kill(*overlay);
  return tweens
      .To([overlay] { return overlay ? overlay->resolvedStyle().opacity : 0.0f; },
          [overlay](float v) {
            if (overlay) overlay->SetOpacity(v);
          },
          opacity, duration)
      .SetEase(Ease::InOutSine)
      .SetUpdate(true)
      .SetTarget(*overlay);
}

}  // namespace ps
