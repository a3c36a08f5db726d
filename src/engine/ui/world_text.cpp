/*
 * Draws text in the world as distance field quads. Collect skips empty or culled text, takes the
 * cached layout from Layout and places it with the transform, so moving or resizing a text does
 * not lay it out again.
 */
#include "engine/ui/world_text.h"

#include "engine/scene/game_object.h"

namespace ps {

// Laid out at font size 1, so all lengths are in ems and size is applied in Collect. A new layout
// is made when text, bold or align changes.
const TextLayout& WorldText::Layout() {
  TextStyle style;
  style.fontSize = 1;
  style.bold = bold;
  style.align = align;
  style.wrap = false;
  if (!laidOut_ || laidText_ != text || !(laidStyle_ == style)) {
    layout_ = LayoutText(FontLibrary::Shared(), text, style, -1);
    laidText_ = text;
    laidStyle_ = style;
    laidOut_ = true;
  }
  return layout_;
}

void WorldText::Collect(DrawList& list, const ViewInfo& view) {
  const int layer = gameObject().layer();
  if (text.empty() || (view.cullingMask & (1u << layer)) == 0) return;
  const TextLayout& laid = Layout();
  if (laid.glyphs.empty()) return;
  const Transform& t = transform();
  const float em = size * t.lossyScale().x;
  const Vec3 right = facing == Facing::Camera ? view.cameraRight : t.right();
  const Vec3 up = facing == Facing::Camera ? view.cameraUp : t.forward();
  const Vec3 origin = t.position();
  // Pivot 0.5, 0.5 on a layout of 4 x 1 ems gives -2, -0.5, which centres the text on the origin.
  const Vec2 offset = -pivot * laid.size;

  FontLibrary& fonts = FontLibrary::Shared();
  DrawList::SpriteBatch& batch = list.AddSprites(fonts.atlas(), BlendMode::Alpha, layer);
  batch.distanceField = true;
  batch.outlineColor = outlineColor;
  batch.outlineWidth = std::clamp(outlineWidth, 0.0f, 0.5f);
  // Divided by the current atlas size on every call, so a cached layout stays right after the
  // atlas grows.
  const Vec2 atlasSize(static_cast<float>(fonts.atlas()->width), static_cast<float>(fonts.atlas()->height));
  // Layout has y downwards, hence the minus before up.
  auto at = [&](Vec2 p) { return origin + (right * (p.x + offset.x) - up * (p.y + offset.y)) * em; };
  for (const LaidGlyph& g : laid.glyphs) {
    const Vec2 uv0 = g.atlasMin / atlasSize, uv1 = g.atlasMax / atlasSize;
    const Vec4 c = color.ToVec4();
    batch.vertices.push_back({at(g.min), uv0, c});
    batch.vertices.push_back({at({g.max.x, g.min.y}), {uv1.x, uv0.y}, c});
    batch.vertices.push_back({at(g.max), uv1, c});
    batch.vertices.push_back({at({g.min.x, g.max.y}), {uv0.x, uv1.y}, c});
  }
}

}  // namespace ps
