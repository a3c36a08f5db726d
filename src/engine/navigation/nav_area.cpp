#include "engine/navigation/nav_area.h"

#include <cassert>

namespace ps {
namespace {

// Sides of the polygon a cylinder is carved as; enough for a round table to read round.
constexpr int kCylinderSides = 12;

}  // namespace

Vec2 NavArea::boundsMin() const {
  Vec2 lo{std::numeric_limits<float>::max()};
  for (const Vec3& p : outline) lo = glm::min(lo, Vec2{p.x, p.z});
  return lo;
}

Vec2 NavArea::boundsMax() const {
  Vec2 hi{std::numeric_limits<float>::lowest()};
  for (const Vec3& p : outline) hi = glm::max(hi, Vec2{p.x, p.z});
  return hi;
}

NavArea NavArea::Box(Kind kind, const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
  const Vec3 h = size * 0.5f;
  auto at = [&](float x, float y, float z) { return Vec3(localToWorld * Vec4(center + Vec3{x, y, z}, 1)); };
  NavArea area;
  area.kind = kind;
  // Corners in order round the face, so that they make a convex outline.
  const float top = kind == Kind::Floor ? h.y : -h.y;
  area.outline = {at(-h.x, top, -h.z), at(-h.x, top, h.z), at(h.x, top, h.z), at(h.x, top, -h.z)};
  area.minY = std::numeric_limits<float>::max();
  area.maxY = std::numeric_limits<float>::lowest();
  for (float y : {-h.y, h.y}) {
    for (const Vec3& p : {at(-h.x, y, -h.z), at(h.x, y, h.z), at(-h.x, y, h.z), at(h.x, y, -h.z)}) {
      area.minY = std::min(area.minY, p.y);
      area.maxY = std::max(area.maxY, p.y);
    }
  }
  return area;
}

NavArea NavArea::Cylinder(const Vec3& base, float radius, float height) {
  assert(radius >= 0 && height >= 0);
  NavArea area;
  area.kind = Kind::Blocked;
  // The polygon circumscribes the circle so that the carve is never smaller than the cylinder.
  const float r = radius / std::cos(kPi / kCylinderSides);
  for (int i = 0; i < kCylinderSides; ++i) {
    const float a = -2 * kPi * static_cast<float>(i) / kCylinderSides;
    area.outline.push_back(base + Vec3{r * std::cos(a), 0, r * std::sin(a)});
  }
  area.minY = base.y;
  area.maxY = base.y + height;
  return area;
}

}  // namespace ps
