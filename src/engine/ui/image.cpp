#include "engine/ui/image.h"

#include "engine/ui/ui_painter.h"

namespace ps {

void Image::Fit(ScaleMode mode, Vec2 textureSize, const Rect& content, Rect& drawn, Vec4& uv) {
  drawn = content;
  uv = {0, 0, 1, 1};
  if (mode == ScaleMode::StretchToFill || textureSize.x <= 0 || textureSize.y <= 0 || content.width <= 0 ||
      content.height <= 0)
    return;
  const float textureAspect = textureSize.x / textureSize.y;
  const float boxAspect = content.width / content.height;
  if (mode == ScaleMode::ScaleToFit) {
    if (textureAspect > boxAspect) {
      drawn.height = content.width / textureAspect;
      drawn.y += (content.height - drawn.height) * 0.5f;
    } else {
      drawn.width = content.height * textureAspect;
      drawn.x += (content.width - drawn.width) * 0.5f;
    }
    return;
  }
  // Crop: the texture covers the box and the overhang is cut off evenly on both sides.
  if (textureAspect > boxAspect) {
    const float keep = boxAspect / textureAspect;
    uv.x = (1 - keep) * 0.5f;
    uv.z = uv.x + keep;
  } else {
    const float keep = textureAspect / boxAspect;
    uv.y = (1 - keep) * 0.5f;
    uv.w = uv.y + keep;
  }
}

void Image::ReadAttributes(const UiAttributes& attributes) {
  UiElement::ReadAttributes(attributes);
  source = attributes.String("src", source);
  if (attributes.Has("tint")) {
    auto c = ParseColor(attributes.String("tint"));
    if (!c) throw UiLoadError("attribute 'tint': not a colour '" + attributes.String("tint") + "'");
    tint = *c;
  }
  scaleMode = attributes.Enum("scale-mode", scaleMode,
                              {{"scale-to-fit", ScaleMode::ScaleToFit},
                               {"stretch-to-fill", ScaleMode::StretchToFill},
                               {"scale-and-crop", ScaleMode::ScaleAndCrop}});
}

bool Image::MeasureContent(float /*availableWidth*/, Vec2& size) const {
  if (!texture) return false;
  size = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  return true;
}

void Image::PaintContent(UiPaintContext& context) const {
  Texture t = texture ? texture : (source.empty() ? nullptr : context.Lookup(source));
  if (!t) return;
  Rect drawn;
  UiBox box;
  Fit(scaleMode, {static_cast<float>(t->width), static_cast<float>(t->height)}, contentRect(), drawn, box.uv);
  box.size = drawn.size();
  box.image = std::move(t);
  box.imageTint = tint;
  context.AddBox(drawn.min(), std::move(box));
}

}  // namespace ps
