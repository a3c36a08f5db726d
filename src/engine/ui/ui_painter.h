#pragma once
// Walks a laid-out tree and fills a draw list in painter's order, in screen pixels: each element's box
// (shadow, fill, border, background image), then its own content (text, image), then its children.
// Transforms, opacity and clipping (overflow hidden) carry down the tree.
#include <functional>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_element.h"

namespace ps {

using TextureLookup = std::function<Texture(const std::string& name)>;

struct UiPaintContext {
  UiDrawList* list = nullptr;
  FontLibrary* fonts = nullptr;
  const TextureLookup* textures = nullptr;
  float pixelsPerUnit = 1;      // screen pixels per panel unit
  glm::mat3 toScreen{1};        // the element's local panel units -> screen pixels
  float opacity = 1;            // accumulated, 0..1
  Vec4 clip{0, 0, 1e9f, 1e9f};  // screen pixels: x, y, width, height

  // A box spanning offset..offset + size of the element's own space, sizes in panel units.
  void AddBox(Vec2 offset, UiBox box) const;
  // Text laid out at offset in the element's own space.
  void AddText(Vec2 offset, const TextLayout& text, float fontSize, Color color, float outlineWidth,
               Color outlineColor) const;
  Texture Lookup(const std::string& name) const;
};

// Paints the tree under root; the root's parent space is the panel.
void PaintTree(const UiElement& root, UiPaintContext context);

}  // namespace ps
