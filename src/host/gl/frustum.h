#pragma once
// View volumes for culling: six planes taken from a view-projection matrix, tested against world boxes.
#include <array>

#include "engine/render/draw.h"

namespace ps {

// The world-space box around a local box carried by a transform.
Bounds TransformBounds(const Bounds& local, const Mat4& world);
// Everything a box can shade under a sun travelling along `sunTravel` (a unit vector pointing down): the box
// swept along the light until its top reaches `floor`. Nothing stands below the floor, so a point in shadow of
// the box lies on a ray from the box towards the floor, inside this sweep.
Bounds ShadowSweep(const Bounds& box, const Vec3& sunTravel, float floor);
// The lowest a shadow can fall: the floor, with a margin for ground laid a little below it (metres).
inline constexpr float kLowestFloor = -0.25f;
// Whatever lies flatter on the floor than this (tiles, pads, rugs) shades only the floor beneath itself and
// casts nothing (metres).
inline constexpr float kFlatOnFloor = 0.02f;

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box lies wholly outside one plane; a box near a corner may pass (conservative).
  bool Overlaps(const Bounds& worldBox) const;

 private:
  std::array<Vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace ps
