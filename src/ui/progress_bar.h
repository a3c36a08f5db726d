#pragma once
// A bar that draws a value as the width (or height) of its child "Bar". The value is not clamped: above 1
// the bar runs past its frame.
#include "engine/core/ref.h"
#include "engine/ui/ui_element.h"

namespace ps {

enum class ProgressBarDirection { Horizontal = 0, Vertical = 1 };

class ProgressBar : public UiElement {
 public:
  ProgressBar() : UiElement("ProgressBar") {}

  void SetValue(float value);
  float GetValue() const { return value_; }
  // Takes effect at the next SetValue.
  void SetDirection(ProgressBarDirection direction) { direction_ = direction; }
  ProgressBarDirection direction() const { return direction_; }
  UiElement* GetBar();

  void ReadAttributes(const UiAttributes& attributes) override;

 private:
  ProgressBarDirection direction_ = ProgressBarDirection::Horizontal;
  Ref<UiElement> bar_;
  float value_ = 0;
};

}  // namespace ps
