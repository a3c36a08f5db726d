#pragma once
// How the autoplayer reads screens: what is shown, and the button a holder element stands for.
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/ui_element.h"
#include "support/ui_shows.h"

namespace ps {

// Shown with every parent; nothing is not shown.
inline bool Shows(const UiElement* e) { return ShowsOnScreen(e); }

// The button of an element: the element itself, or the first button inside it.
template <class T>
T* ButtonIn(UiElement* element) {
  if (!element) return nullptr;
  if (auto* button = dynamic_cast<T*>(element)) return button;
  return element->Q<T>();
}

// The first shown button of a name under a root.
inline Button* ShownButton(UiElement& root, std::string_view name) {
  for (Button* b : root.QueryAll<Button>(name))
    if (Shows(b)) return b;
  return nullptr;
}

}  // namespace ps
