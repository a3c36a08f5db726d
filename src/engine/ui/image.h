#pragma once
// A texture drawn inside the content box, tinted. Its natural size is the texture's size in pixels.
#include <string>

#include "engine/render/draw.h"
#include "engine/ui/ui_element.h"

namespace ps {

enum class ScaleMode { ScaleToFit, StretchToFill, ScaleAndCrop };

class Image : public UiElement {
 public:
  Image() : UiElement("Image") {}
  Texture texture;     // wins over source
  std::string source;  // a texture name, looked up by the panel when drawn
  Color tint{1, 1, 1, 1};
  ScaleMode scaleMode = ScaleMode::ScaleToFit;

  // The drawn rectangle and its uv within a content box for a texture of the given size.
  static void Fit(ScaleMode mode, Vec2 textureSize, const Rect& content, Rect& drawn, Vec4& uv);

  void ReadAttributes(const UiAttributes& attributes) override;
  bool MeasureContent(float availableWidth, Vec2& size) const override;
  void PaintContent(UiPaintContext& context) const override;
};

}  // namespace ps
