#include "host/gl/frustum.h"

#include <algorithm>

namespace ps {

Bounds TransformBounds(const Bounds& local, const Mat4& world) {
  // The centre moves with the matrix; the extents grow by the absolute value of each axis.
  const Vec3 center = Vec3(world * Vec4(local.center(), 1));
  const Vec3 e = local.extents();
  Vec3 extent{0};
  for (int axis = 0; axis < 3; ++axis) extent += glm::abs(Vec3(world[axis])) * e[axis];
  return {center - extent, center + extent};
}

Bounds ShadowSweep(const Bounds& box, const Vec3& sunTravel, float floor) {
  // A sun near the horizon throws shadows without end; twenty heights out reach past any view.
  constexpr float kLowestSun = 0.05f;
  if (box.max.y <= floor) return box;
  const Vec3 reach = sunTravel * ((box.max.y - floor) / std::max(-sunTravel.y, kLowestSun));
  return {glm::min(box.min, box.min + reach), glm::max(box.max, box.max + reach)};
}

Frustum::Frustum(const Mat4& m) {
  const glm::mat4 t = glm::transpose(m);
  planes_ = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  for (Vec4& p : planes_) {
    const float length = glm::length(Vec3(p));
    if (length > 0) p /= length;
  }
}

bool Frustum::Overlaps(const Bounds& box) const {
  const Vec3 c = box.center();
  const Vec3 e = box.extents();
  for (const Vec4& p : planes_) {
    const float reach = glm::dot(glm::abs(Vec3(p)), e);
    if (glm::dot(Vec3(p), c) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace ps
