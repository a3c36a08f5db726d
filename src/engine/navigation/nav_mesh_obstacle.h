#pragma once
// Something in the way that is not part of the floor plan: a cart, a dropped crate, a customer's chair.
// With `carve` it cuts a hole in the mesh (a tile rebuild, for things that stay put); without, walkers
// steer round it as a moving obstacle.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ps {

class NavMeshObstacle : public Component {
 public:
  enum class Shape { Box, Cylinder };

  Shape shape = Shape::Cylinder;
  Vec3 center{0, 0, 0};             // m, local space; a cylinder's centre is half way up
  Vec3 size{1, 1, 1};               // m, Box: full local extents; each >= 0
  float radius = 0.5f;              // m, Cylinder: radius; >= 0 (scaled by the larger of x and z scale)
  float height = 1.0f;              // m, Cylinder: height; >= 0
  bool carve = false;               // cut the mesh instead of being steered round
  float carveMoveThreshold = 0.1f;  // m, a carving obstacle re-cuts once it has moved this far; >= 0
  // A person standing still rather than a thing: a walker that has been jammed against it for a while may pass
  // through, so that a queue standing across a walker's way never holds it for ever. Not for carving obstacles.
  bool yieldsToJammed = false;

  // Where the centre of its footprint is now, and the radius of a circle that holds it (for steering).
  Vec3 WorldCenter() const;
  float FootprintRadius() const;

  void Awake() override;
};

}  // namespace ps
