#include "ui/loading_screen_ui.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_document_component.h"
#include "framework/util.h"

namespace ps {

void LoadingScreenUI::Start() {
  auto* doc = gameObject().GetComponent<UiDocumentComponent>();
  if (!doc || !doc->document()) return;
  loadingScreen_ = doc->root().Q("LoadingScreen");
  if (!loadingScreen_) return;
  loadingScreen_->SetDisplayed(true);
  if (loadingDuration > 0) {
    Ref<UiElement> screen = loadingScreen_;
    StartRoutine(Util::Schedule(loadingDuration, [screen] {
      if (screen) screen->SetDisplayed(false);
    }));
  }
  if (UiElement* spinner = loadingScreen_->Q("Spinner")) SpinSpinner(*spinner, loadingDuration, true);
}

Tween& LoadingScreenUI::SpinSpinner(UiElement& spinner, float duration, bool removeWhenFinished) {
  Tweens& tweens = world().Get<Tweens>();
  tweens.Kill(spinner);
  Ref<UiElement> target(spinner);
  Tween& spin = tweens
                    .Float(0, 360, kSpinSeconds,
                           [target](float degrees) {
                             if (target) target->SetRotate(std::floor(degrees));
                           })
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart)
                    .SetTarget(spinner);
  if (duration > 0) {
    TweenRef running(spin);
    StartRoutine(Util::Schedule(duration, [running, target, removeWhenFinished] {
      if (running) running->Kill();
      if (removeWhenFinished && target) target->SetDisplayed(false);
    }));
  }
  return spin;
}

}  // namespace ps
