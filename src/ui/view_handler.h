#pragma once
// The register of open screens ("views") by name. A view asks for a dark or transparent backdrop, or none;
// while any view with a backdrop is open the player's controls are off. Screens show and hide themselves:
// this only keeps the names, the shared backdrops and the controls latch.
#include <set>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/ui_element.h"
#include "framework/event.h"
#include "framework/singleton.h"

namespace ps {

enum class OverlayType { None = 0, Dark = 1, Transparent = 2 };

class ViewHandler : public SingletonBehavior<ViewHandler> {
 public:
  void Awake() override { RegisterInstance(); }
  void Start() override;

  void OpenView(const std::string& viewName, OverlayType overlayType, bool blockInterstitial = false);
  void CloseView(const std::string& viewName);
  bool ShouldBlockInterstitials() const { return !interstitialblockingViews_.empty(); }
  bool AnyViewOpen() const { return !blockingViews_.empty() || !nonblockingViews_.empty(); }
  bool IsOpen(const std::string& viewName) const {
    return blockingViews_.count(viewName) > 0 || nonblockingViews_.count(viewName) > 0;
  }
  bool canMove() const { return canMove_; }

  // (any view open, the view's name)
  Event<bool, std::string> OnViewChange;

 private:
  void HandleOverlay(OverlayType type);
  void HandleControls();

  std::set<std::string> blockingViews_;
  std::set<std::string> nonblockingViews_;
  std::set<std::string> interstitialblockingViews_;
  Ref<UiElement> darkOverlay_;
  Ref<UiElement> transparentOverlay_;
  bool canMove_ = true;
};

}  // namespace ps
