/*
 * Shows the loading overlay at the start, spins its spinner and hides the overlay after
 * loadingDuration seconds; without a document or a LoadingScreen element it does nothing.
 */
#include "ui/loading_screen_ui.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_document_component.h"
#include "framework/util.h"
#include "ui/ui_util.h"

namespace ps {

void LoadingScreenUI::Start() {
  auto* doc = gameObject().GetComponent<UiDocumentComponent>();
  if (!doc || !doc->document()) return;
  loadingScreen_ = doc->root().Q("LoadingScreen");
  if (!loadingScreen_) return;
  loadingScreen_->SetDisplayed(true);
  if (loadingDuration > 0) {
    // The delayed step holds its own reference and tests it, since the overlay may be gone when
    // the time is up.
    Ref<UiElement> screen = loadingScreen_;
    StartRoutine(Util::Schedule(loadingDuration, [screen] {
      if (screen) screen->SetDisplayed(false);
    }));
  }
  if (UiElement* spinner = loadingScreen_->Q("Spinner")) SpinSpinner(*spinner, loadingDuration, true);
}

Tween& LoadingScreenUI::SpinSpinner(UiElement& spinner, float duration, bool removeWhenFinished) {
  return UiUtil::SpinElement(*this, spinner, kSpinSeconds, duration, removeWhenFinished, /*unscaled=*/false);
}

}  // namespace ps
