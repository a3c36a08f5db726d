/*
 * Turns a polyline into quads by first working out one sideways direction per point and then
 * joining neighbouring points. Both quads that meet at a point use the same direction and half
 * width, so the strip stays closed at its bends.
 */
#include "engine/effects/ribbon.h"

namespace ps {

namespace {

// The strip's sideways direction at point i: across the path, within the plane it should face.
Vec3 Side(std::span<const RibbonPoint> points, size_t i, const Vec3& normal) {
  const Vec3 prev = points[i > 0 ? i - 1 : i].position;
  const Vec3 next = points[i + 1 < points.size() ? i + 1 : i].position;
  const Vec3 side = glm::cross(next - prev, normal);
  const float length = glm::length(side);
  // A path running along the normal, or neighbours at the same place, gives a cross product near
  // zero; the strip then narrows to nothing there instead of dividing by zero.
  return length > 1e-6f ? side / length : Vec3{0};
}

}  // namespace

void AddRibbon(std::vector<SpriteVertex>& out, std::span<const RibbonPoint> points,
               const std::function<Vec3(const Vec3&)>& facing) {
  if (points.size() < 2) return;
  std::vector<Vec3> sides(points.size());
  for (size_t i = 0; i < points.size(); ++i) sides[i] = Side(points, i, facing(points[i].position));
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const RibbonPoint& a = points[i];
    const RibbonPoint& b = points[i + 1];
    const Vec3 sa = sides[i] * (a.width * 0.5f), sb = sides[i + 1] * (b.width * 0.5f);
    out.push_back({a.position - sa, {a.u, 0}, a.color.ToVec4()});
    out.push_back({b.position - sb, {b.u, 0}, b.color.ToVec4()});
    out.push_back({b.position + sb, {b.u, 1}, b.color.ToVec4()});
    out.push_back({a.position + sa, {a.u, 1}, a.color.ToVec4()});
  }
}

}  // namespace ps
