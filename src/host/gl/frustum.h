#pragma once
// View volumes for culling: six planes taken from a view-projection matrix, tested against world boxes.
#include <array>

#include "engine/render/draw.h"

namespace ps {

// The world-space box around a local box carried by a transform.
Bounds TransformBounds(const Bounds& local, const Mat4& world);

class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);
  // False only when the box lies wholly outside one plane; a box near a corner may pass (conservative).
  bool Overlaps(const Bounds& worldBox) const;

 private:
  std::array<Vec4, 6> planes_;  // inside where dot(plane.xyz, p) + plane.w >= 0
};

}  // namespace ps
