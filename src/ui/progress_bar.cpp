/*
 * Sizes the child in percent along the chosen direction and keeps the other side at 100: a
 * horizontal 0.25 gives 25% by 100%.
 */
#include "ui/progress_bar.h"

namespace ps {

UiElement* ProgressBar::GetBar() {
  // Looked up on first use and kept; a failed search is repeated at the next call.
  if (!bar_) bar_ = Q("Bar");
  return bar_.Get();
}

void ProgressBar::SetValue(float value) {
  value_ = value;
  UiElement* bar = GetBar();
  if (!bar) return;
  const bool horizontal = direction_ == ProgressBarDirection::Horizontal;
  bar->SetWidth(Length::Percent(horizontal ? value * 100 : 100));
  bar->SetHeight(Length::Percent(horizontal ? 100 : value * 100));
}

void ProgressBar::ReadAttributes(const UiAttributes& attributes) {
  UiElement::ReadAttributes(attributes);
  direction_ =
      attributes.Enum("direction", direction_,
                      {{"Horizontal", ProgressBarDirection::Horizontal}, {"Vertical", ProgressBarDirection::Vertical}});
}

}  // namespace ps
