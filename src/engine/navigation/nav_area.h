#pragma once
// One source's contribution to the mesh, in world space: a walkable floor face, or a footprint that blocks
// walking (walls, counters, fences, carving obstacles).
#include <vector>

#include "engine/core/math.h"

namespace ps {

struct NavArea {
  enum class Kind { Floor, Blocked };
  Kind kind = Kind::Floor;
  // Floor: the four corners of the walkable top face. Blocked: the convex footprint in plan, at any height
  // (only x and z are read); boxes are expected to turn about the vertical only.
  std::vector<Vec3> outline;
  float minY = 0;  // m, Blocked: lowest point of the blocking volume
  float maxY = 0;  // m, Blocked: highest point of the blocking volume

  // Extent on the ground plane, for finding the tiles it touches.
  Vec2 boundsMin() const;
  Vec2 boundsMax() const;
  // A box of the given local centre and size placed by a transform matrix.
  static NavArea Box(Kind kind, const Mat4& localToWorld, const Vec3& center, const Vec3& size);
  // An upright cylinder (a regular polygon in plan) of the given world centre of its base.
  static NavArea Cylinder(const Vec3& base, float radius, float height);
};

}  // namespace ps
