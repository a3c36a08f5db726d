/*
 * Lays out and paints styled text, doing the layout through a small cache. Measuring and painting
 * both build the same TextStyle from the resolved style and ask LayoutAt, so a paint at a width
 * already measured reuses that layout.
 */
#include "engine/ui/label.h"

#include "engine/ui/ui_painter.h"

namespace ps {

TextStyle Label::textStyle() const {
  const Style& s = resolvedStyle();
  return {std::max(s.fontSize, 0.0f),         s.fontBold,    s.fontFamily, s.textAlign,
          s.whiteSpace == WhiteSpace::Normal, s.textEllipsis};
}

// Text and style are part of the key, so a change of either misses without any invalidation. Slots
// are refilled in turn: the returned reference holds only until four later misses have come round
// to its slot.
const TextLayout& Label::LayoutAt(float width) const {
  const TextStyle style = textStyle();
  for (CacheEntry& e : cache_)
    if (e.width == width && e.style == style && e.text == text_) return e.layout;
  CacheEntry& slot = cache_[nextSlot_];
  nextSlot_ = (nextSlot_ + 1) % kCacheSize;
  slot.text = text_;
  slot.style = style;
  slot.width = width;
  slot.layout = LayoutText(FontLibrary::Shared(), text_, style, width);
  return slot.layout;
}

void Label::ReadAttributes(const UiAttributes& attributes) {
  UiElement::ReadAttributes(attributes);
  if (attributes.Has("text")) text_ = attributes.String("text");
}

bool Label::MeasureContent(float availableWidth, Vec2& size) const {
  if (text_.empty() && childCount() > 0) return false;  // a button made of icon and label children
  const bool wrap = resolvedStyle().whiteSpace == WhiteSpace::Normal;
  // -1 asks for unbounded lines, used when wrapping is off or no width is given.
  size = LayoutAt(wrap && availableWidth >= 0 ? availableWidth : -1).size;
  return true;
}

void Label::PaintContent(UiPaintContext& context) const {
  if (text_.empty()) return;
  const Style& s = resolvedStyle();
  const Rect content = contentRect();
  const TextLayout& text = LayoutAt(content.width);
  const float k = s.verticalAlign == VerticalAlign::Top ? 0.0f : s.verticalAlign == VerticalAlign::Middle ? 0.5f : 1.0f;
  // k is the share of the spare height put above the text: 20 high text in a 40 high box starts 10
  // down for Middle, 20 for Bottom.
  const Vec2 offset{content.x, content.y + (content.height - text.size.y) * k};
  context.AddText(offset, text, s.fontSize, s.color, s.outlineWidth, s.outlineColor);
}

}  // namespace ps
