#pragma once
// Checks the look tests make of a screen's texts: shown, fitting their boxes, and on the panel.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/label.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_element.h"

namespace ps::test {

// Whether an element is laid out and visible, with every parent.
inline bool ShownOnScreen(const UiElement* e) {
  for (; e; e = e->parent())
    if (!e->displayed() || !e->resolvedStyle().visible) return false;
  return true;
}

// A label's text fits its box; `wrapped` lays it out at the box's width, as a wrapping label is drawn.
inline void ExpectTextFitsItsBox(const Label& label, bool wrapped = false) {
  const Rect box = label.contentRect();
  const TextLayout& text = label.LayoutAt(wrapped ? box.width : -1);
  EXPECT_LE(text.size.x, box.width + 0.5f) << "wider than its box";
  EXPECT_LE(text.size.y, box.height + 0.5f) << "taller than its box";
}

// Every label shown under `root` with a text fits its box and lies on the panel; answers how many there were.
inline int ExpectShownTextFits(UiElement& root, Vec2 panel, bool wrapped = false) {
  int checked = 0;
  for (Label* label : root.QueryAll<Label>()) {
    if (!ShownOnScreen(label) || label->text().empty()) continue;
    SCOPED_TRACE(label->name() + " \"" + label->text() + "\"");
    ExpectTextFitsItsBox(*label, wrapped);
    const Rect bound = label->worldBound();
    EXPECT_GE(bound.x, -0.5f);
    EXPECT_GE(bound.y, -0.5f);
    EXPECT_LE(bound.xMax(), panel.x + 0.5f);
    EXPECT_LE(bound.yMax(), panel.y + 0.5f);
    ++checked;
  }
  return checked;
}

}  // namespace ps::test
