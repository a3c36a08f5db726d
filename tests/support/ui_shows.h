#pragma once
// Whether a player sees an element: it and every parent of it are displayed. Header-only, as the UI it reads.
#include "engine/ui/ui_element.h"

namespace ps {

// A missing element (a null one) shows nowhere.
inline bool ShowsOnScreen(const UiElement* e) {
  if (!e) return false;
  for (; e; e = e->parent())
    if (!e->displayed()) return false;
  return true;
}

}  // namespace ps
