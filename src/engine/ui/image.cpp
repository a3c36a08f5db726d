/*
 * Places a texture in an element's content box, scaled or cropped by the scale mode. The setters
 * and the attribute reader share one pattern: a new value is stored and marks the element changed,
 * an equal one does nothing. Painting takes the texture set directly or else looks the source name
 * up, lets Fit work out the rectangle and uv, and adds one tinted box to the paint context.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui_painter.h"

namespace ps {

void Image::Fit(ScaleMode mode, Vec2 textureSize, const Rect& content, Rect& drawn, Vec4& uv) {
  drawn = content;
  uv = {0, 0, 1, 1};
  // Degenerate sizes keep the whole box and the whole texture, which also keeps zero out of the
  // divisions below.
  if (mode == ScaleMode::StretchToFill || textureSize.x <= 0 || textureSize.y <= 0 || content.width <= 0 ||
      content.height <= 0)
    return;
  const float textureAspect = textureSize.x / textureSize.y;
  const float boxAspect = content.width / content.height;
  if (mode == ScaleMode::ScaleToFit) {
    if (textureAspect > boxAspect) {
      // A 200x100 texture in a 100x100 box has aspect 2 against 1, so it is drawn 50 high and
      // moved down by 25.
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
    // The same 200x100 texture, cropped, keeps half its width: uv.x = 0.25 and uv.z = 0.75, while
    // drawn stays the full box.
    const float keep = boxAspect / textureAspect;
    uv.x = (1 - keep) * 0.5f;
    uv.z = uv.x + keep;
  } else {
    const float keep = textureAspect / boxAspect;
    uv.y = (1 - keep) * 0.5f;
    uv.w = uv.y + keep;
  }
}

void Image::SetTexture(Texture texture) {
  if (texture == texture_) return;
  texture_ = std::move(texture);
  MarkChanged();
}

void Image::SetSource(std::string name) {
  if (name == source_) return;
  source_ = std::move(name);
  MarkChanged();
}

void Image::SetTint(Color tint) {
  if (tint == tint_) return;
  tint_ = tint;
  MarkChanged();
}

void Image::SetScaleMode(ScaleMode mode) {
  if (mode == scaleMode_) return;
  scaleMode_ = mode;
  MarkChanged();
}

void Image::ReadAttributes(const UiAttributes& attributes) {
  UiElement::ReadAttributes(attributes);
  SetSource(attributes.String("src", source_));
  if (attributes.Has("tint")) {
    auto c = ParseColor(attributes.String("tint"));
    if (!c) throw UiLoadError("attribute 'tint': not a colour '" + attributes.String("tint") + "'");
    SetTint(*c);
  }
  SetScaleMode(attributes.Enum("scale-mode", scaleMode_,
                               {{"scale-to-fit", ScaleMode::ScaleToFit},
                                {"stretch-to-fill", ScaleMode::StretchToFill},
                                {"scale-and-crop", ScaleMode::ScaleAndCrop}}));
}

// Only a texture set directly gives a natural size, since a source name is not resolved until
// painting.
bool Image::MeasureContent(float /*availableWidth*/, Vec2& size) const {
  if (!texture_) return false;
  size = {static_cast<float>(texture_->width), static_cast<float>(texture_->height)};
  return true;
}

void Image::PaintContent(UiPaintContext& context) const {
  Texture t = texture_ ? texture_ : (source_.empty() ? nullptr : context.Lookup(source_));
  if (!t) return;
  Rect drawn;
  UiBox box;
  Fit(scaleMode_, {static_cast<float>(t->width), static_cast<float>(t->height)}, contentRect(), drawn, box.uv);
  box.size = drawn.size();
  box.image = std::move(t);
  box.imageTint = tint_;
  context.AddBox(drawn.min(), std::move(box));
}

}  // namespace ps
