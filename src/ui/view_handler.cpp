/*
 * Turns the opening and closing of named views into backdrop changes, controls events and
 * OnViewChange calls. Both operations update the name sets first, then the backdrop and controls,
 * and notify last, so listeners see the finished state. Names are kept in sets: a view opened
 * twice is gone after one close.
 */
#include "ui/view_handler.h"

#include <exception>

#include "engine/core/log.h"
#include "framework/hub.h"
#include "ui/ui.h"

namespace ps {

void ViewHandler::Start() {
  Ui* ui = Ui::Instance();
  // Ui must have taken its root by now. Without it the backdrops stay null and are skipped, while
  // names and controls still work.
  if (!ui || !ui->rootElement()) return;
  darkOverlay_ = ui->rootElement()->Q("OverlayDark");
  transparentOverlay_ = ui->rootElement()->Q("OverlayTransparent");
  HandleOverlay(OverlayType::None);
}

void ViewHandler::OpenView(const std::string& viewName, OverlayType overlayType, bool blockInterstitial) {
  (overlayType != OverlayType::None ? blockingViews_ : nonblockingViews_).insert(viewName);
  if (blockInterstitial) interstitialblockingViews_.insert(viewName);
  HandleOverlay(overlayType);
  HandleControls();
  // The view is already registered here, so an exception from a listener is logged and the caller
  // carries on.
  try {
    OnViewChange.Invoke(true, viewName);
  } catch (const std::exception& e) {
    LogError("Error: {}", e.what());
  }
}

void ViewHandler::CloseView(const std::string& viewName) {
  // Erased from every set, because the caller does not say which backdrop the view was opened
  // with.
  blockingViews_.erase(viewName);
  nonblockingViews_.erase(viewName);
  interstitialblockingViews_.erase(viewName);
  // Both backdrops go even while other views stay open; the next view to open brings its own back.
  HandleOverlay(OverlayType::None);
  HandleControls();
  OnViewChange.Invoke(AnyViewOpen(), viewName);
}

void ViewHandler::HandleOverlay(OverlayType type) {
  if (type != OverlayType::None && type != OverlayType::Dark && type != OverlayType::Transparent) return;
  if (darkOverlay_) darkOverlay_->SetDisplayed(type == OverlayType::Dark);
  if (transparentOverlay_) transparentOverlay_->SetDisplayed(type == OverlayType::Transparent);
}

void ViewHandler::HandleControls() {
  // Events go out only on a change: with two blocking views open, the first sends DisableControls
  // and only closing the last sends EnableControls.
  if (canMove_ && !blockingViews_.empty()) {
    Hub::emit(HubEvent::DisableControls);
    canMove_ = false;
  } else if (!canMove_ && blockingViews_.empty()) {
    Hub::emit(HubEvent::EnableControls);
    canMove_ = true;
  }
}

}  // namespace ps
