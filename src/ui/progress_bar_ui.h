#pragma once
// A time bar on the HUD: the element "TimeBar", hidden when it starts, whose inner "TimeBarBar" fills to a
// share of its width.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class UiElement;

class ProgressBarUI : public Component {
 public:
  static constexpr const char* kRootName = "TimeBar";
  static constexpr const char* kBarName = "TimeBarBar";

  // Run time.
  Ref<UiElement> timeBar;
  Ref<UiElement> bar;

  void Start() override;

  // Fills the bar to `value` of its width; more than 1 counts as full, less than 0 as empty.
  void SetBar(float value);
};

}  // namespace ps
