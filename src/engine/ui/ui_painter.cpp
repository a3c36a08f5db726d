/*
 * Turns a tree of elements into an ordered list of draw commands. PaintTree passes the root to
 * Paint, which folds the element's opacity and transform into its own copy of the context, adds
 * the box and the content, narrows the clip and then recurses into the children. AddBox and
 * AddText append to the shared list, so the order of calls is the drawing order.
 */
#include "engine/ui/ui_painter.h"

namespace ps {
namespace {

// glm indexes columns first, so m[2] is the translation column.
glm::mat3 Translation(Vec2 t) {
  glm::mat3 m(1);
  m[2] = glm::vec3(t, 1);
  return m;
}

glm::mat3 Scaling(float k) {
  glm::mat3 m(1);
  m[0][0] = m[1][1] = k;
  return m;
}

// Screen pixels per local unit of a transform, for sizes that must stay round (outlines, distance ranges).
float LinearScale(const glm::mat3& m) { return std::sqrt(std::fabs(m[0][0] * m[1][1] - m[0][1] * m[1][0])); }

// Rectangles that do not meet give a zero size rather than a negative one: x 0..100 against x
// 150..200 yields x 150, width 0.
Vec4 Intersect(const Vec4& a, const Vec4& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// All four corners are transformed because rotation can put the extremes at any of them. The
// result is the upright rectangle around the element, so a rotated one clips more loosely than its
// own outline.
Vec4 ScreenBounds(const glm::mat3& m, Vec2 size) {
  Vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (Vec2 c : {Vec2(0, 0), Vec2(size.x, 0), Vec2(0, size.y), size}) {
    const Vec2 p = Vec2(m * glm::vec3(c, 1));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool HasBox(const Style& s) {
  const bool border = (s.border.left + s.border.top + s.border.right + s.border.bottom) > 0 && s.borderColor.a > 0;
  return s.backgroundColor.a > 0 || border || s.boxShadow.color.a > 0 || !s.backgroundImage.empty() ||
         s.backgroundTexture;
}

void PaintBox(const UiElement& e, const UiPaintContext& ctx) {
  const Style& s = e.resolvedStyle();
  UiBox box;
  box.size = e.layout().size();
  box.radii = s.borderRadius;
  box.border = {s.border.left, s.border.top, s.border.right, s.border.bottom};
  box.fill = s.backgroundColor;
  box.borderColor = s.borderColor;
  box.shadowColor = s.boxShadow.color;
  box.shadowOffset = s.boxShadow.offset;
  box.shadowBlur = s.boxShadow.blur;
  if (s.backgroundTexture || !s.backgroundImage.empty()) {
    box.image = s.backgroundTexture ? s.backgroundTexture : ctx.Lookup(s.backgroundImage);
    box.imageTint = s.backgroundTint;
  }
  // Tested again after the lookup: with every colour transparent, an image name that finds no
  // texture adds no command.
  if (box.fill.a > 0 || box.image || box.shadowColor.a > 0 || box.borderColor.a > 0) ctx.AddBox({0, 0}, box);
}

// The context comes by value, so one child's changes never reach its siblings. Zero opacity drops
// the whole subtree; 0.5 inside 0.5 paints at 0.25.
void Paint(const UiElement& e, UiPaintContext ctx) {
  const Style& s = e.resolvedStyle();
  if (s.display == Display::None || !s.visible) return;
  ctx.opacity *= Clamp01(s.opacity);
  if (ctx.opacity <= 0) return;
  ctx.toScreen = ctx.toScreen * e.LocalToParent();
  if (HasBox(s)) PaintBox(e, ctx);
  e.PaintContent(ctx);
  // Narrowed after the element's own box and content are added, so its shadow can still show
  // outside its bounds.
  if (s.overflowHidden) ctx.clip = Intersect(ctx.clip, ScreenBounds(ctx.toScreen, e.layout().size()));
  for (const auto& child : e.children()) Paint(*child, ctx);
}

}  // namespace

void UiPaintContext::AddBox(Vec2 offset, UiBox box) const {
  const float k = pixelsPerUnit;
  UiCommand cmd;
  cmd.kind = UiCommand::Kind::Box;
  // The box is stored in screen pixels and the transform shrunk to match. With k = 2, a box 100
  // units wide is stored as 200, which 1/k takes to 100 and toScreen back to 200.
  cmd.transform = toScreen * Translation(offset) * Scaling(1.0f / k);
  cmd.opacity = opacity;
  cmd.clip = clip;
  box.size *= k;
  box.radii *= k;
  box.border *= k;
  box.shadowOffset *= k;
  box.shadowBlur *= k;
  cmd.box = std::move(box);
  list->commands.push_back(std::move(cmd));
}

void UiPaintContext::AddText(Vec2 offset, const TextLayout& text, float fontSize, Color color, float outlineWidth,
                             Color outlineColor) const {
  if (text.glyphs.empty()) return;
  const float k = pixelsPerUnit;
  const TextureData& atlas = *fonts->atlas();
  const Vec2 atlasSize(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
  UiCommand cmd;
  cmd.kind = UiCommand::Kind::Text;
  cmd.transform = toScreen * Translation(offset) * Scaling(1.0f / k);
  cmd.opacity = opacity;
  cmd.clip = clip;
  UiText& t = cmd.text;
  t.atlas = fonts->atlas();
  t.distanceRange = FontLibrary::kDistanceRange;
  // toScreen already contains the panel scale, so the font size and outline width, both in panel
  // units, are not multiplied by k as well.
  t.atlasScale = fontSize / FontLibrary::kAtlasEm * LinearScale(toScreen);
  t.color = color;
  t.outlineColor = outlineColor;
  t.outlineWidth = outlineWidth * LinearScale(toScreen);
  t.glyphs.reserve(text.glyphs.size());
  for (const LaidGlyph& g : text.glyphs)
    t.glyphs.push_back({g.min * k, g.max * k, g.atlasMin / atlasSize, g.atlasMax / atlasSize});
  list->commands.push_back(std::move(cmd));
}

Texture UiPaintContext::Lookup(const std::string& name) const {
  return textures && *textures ? (*textures)(name) : nullptr;
}

void PaintTree(const UiElement& root, UiPaintContext context) { Paint(root, context); }

}  // namespace ps
