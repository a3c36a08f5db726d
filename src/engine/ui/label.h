#pragma once
// A line or paragraph of text with <b>bold</b> runs. Its size, weight, colour, outline, alignment and
// wrapping come from its resolved style, so sheets can restyle it.
#include <string>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_element.h"

namespace ps {

class Label : public UiElement {
 public:
  Label() : UiElement("Label") {}
  explicit Label(std::string text) : UiElement("Label"), text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    MarkChanged();
  }

  // The text laid out at a content width (< 0: unbounded), from a small cache.
  const TextLayout& LayoutAt(float width) const;
  TextStyle textStyle() const;

  void ReadAttributes(const UiAttributes& attributes) override;
  bool MeasureContent(float availableWidth, Vec2& size) const override;
  void PaintContent(UiPaintContext& context) const override;

 protected:
  explicit Label(std::string typeName, std::string text) : UiElement(std::move(typeName)), text_(std::move(text)) {}

 private:
  struct CacheEntry {
    std::string text;
    TextStyle style;
    float width = -2;
    TextLayout layout;
  };
  std::string text_;
  // A layout pass asks at a few widths (the longest word, the natural width, the final one): one entry each.
  static constexpr int kCacheSize = 4;
  mutable CacheEntry cache_[kCacheSize];
  mutable int nextSlot_ = 0;
};

}  // namespace ps
