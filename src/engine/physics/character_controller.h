#pragma once
// The player's and the staff's body: an upright capsule moved only by Move(). It sweeps through the world,
// so no speed carries it through a wall; it slides along walls, stops in corners, climbs steps no taller than
// stepOffset and slopes no steeper than slopeLimit. It is a collider too: triggers and queries see it.
#include <cstdint>

#include "engine/physics/collider.h"

namespace ps {

enum CollisionFlags : uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1 << 0,
  kCollidedAbove = 1 << 1,
  kCollidedBelow = 1 << 2,
};

class CharacterController final : public Collider {
 public:
  float radius = 0.5f;      // object units, > 0; scaled by the larger horizontal world scale
  float height = 2;         // end to end, object units; never shorter than 2 * radius
  float skinWidth = 0.08f;  // world units, >= 0: ground this near below the capsule counts as standing on it
  float slopeLimit = 45;    // degrees 0..90: the steepest ground that can be stood and walked on
  float stepOffset = 0.3f;  // world units, >= 0: the tallest ledge walked onto without a jump

  // Moves by displacement (world units), stopping at and sliding along every solid collider. Returns what
  // was touched. A controller that is disabled or inactive does not move.
  CollisionFlags Move(const Vec3& displacement);

  bool isGrounded() const { return (flags_ & kCollidedBelow) != 0; }
  CollisionFlags collisionFlags() const { return flags_; }
  // The speed of the last Move, m/s: the distance it really travelled over the frame time.
  Vec3 velocity() const { return velocity_; }

  WorldShape ComputeShape() const override;
  Params ShapeParams() const override { return {center.x, center.y, center.z, radius, height, 0, 0, 0}; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  class Mover;
  CollisionFlags flags_ = kCollidedNone;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace ps
