/*
 * Looks up both elements once in Start; until that has succeeded, SetBar does nothing.
 */
#include "ui/progress_bar_ui.h"

#include <algorithm>

#include "engine/ui/ui_element.h"
#include "ui/ui.h"
#include "ui/ui_util.h"

namespace ps {

void ProgressBarUI::Start() {
  UiElement* root = Ui::Instance() ? Ui::Instance()->rootElement() : nullptr;
  timeBar = UiUtil::Find<UiElement>(root, kRootName, "ProgressBarUI");
  bar = UiUtil::Find<UiElement>(timeBar.Get(), kBarName, "ProgressBarUI");
  // SetBar only sizes the fill and leaves this hidden state as it is.
  if (UiElement* t = timeBar.Get()) t->SetDisplayed(false);
}

void ProgressBarUI::SetBar(float value) {
  if (UiElement* b = bar.Get()) b->SetWidth(Length::Percent(std::clamp(value, 0.0f, 1.0f) * 100));
}

}  // namespace ps
