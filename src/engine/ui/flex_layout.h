#pragma once
// Flexbox layout of a UI tree in panel units: direction, grow and shrink, basis, wrap, justify and align,
// margins, padding and borders, min and max sizes, percentages and absolute positioning. Styles must be
// resolved first.
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_element.h"

namespace ps {

struct LayoutChange {
  Ref<UiElement> element;
  Rect oldRect;
};

// The border-box size an element wants, given its parent's content size (for percentages) and the width
// available to its content (< 0: unbounded).
Vec2 MeasureElement(const UiElement& element, Vec2 parentContent, float availableWidth);

// Lays out root at rect (in its parent's space) and everything under it. Elements whose rect changed are
// appended to changes, so that their geometry events can run once the whole pass is done.
void LayoutTree(UiElement& root, const Rect& rect, std::vector<LayoutChange>* changes);

}  // namespace ps
