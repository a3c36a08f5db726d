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
  const Texture& texture() const { return texture_; }
  void SetTexture(Texture texture);  // wins over the source
  const std::string& source() const { return source_; }
  void SetSource(std::string name);  // a texture name, looked up by the panel when drawn
  Color tint() const { return tint_; }
  void SetTint(Color tint);
  ScaleMode scaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode);

  // The drawn rectangle and its uv within a content box for a texture of the given size.
  static void Fit(ScaleMode mode, Vec2 textureSize, const Rect& content, Rect& drawn, Vec4& uv);

  void ReadAttributes(const UiAttributes& attributes) override;
  bool MeasureContent(float availableWidth, Vec2& size) const override;
  void PaintContent(UiPaintContext& context) const override;

 private:
  Texture texture_;
  std::string source_;
  Color tint_{1, 1, 1, 1};
  ScaleMode scaleMode_ = ScaleMode::ScaleToFit;
};

}  // namespace ps
