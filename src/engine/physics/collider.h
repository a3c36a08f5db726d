#pragma once
// The shapes an object occupies for physics: triggers, queries, bodies and the character controller.
// Fields are local to the object's transform; its position, rotation and world scale place them.
// A collider takes part while it is enabled and its object is active; its layer is its object's.
#include <array>

#include "engine/core/math.h"
#include "engine/physics/geometry.h"
#include "engine/scene/component.h"

namespace ps {

class Rigidbody;
class CharacterController;
class Physics;

// What a body touched, as its components hear of it in OnCollisionEnter.
struct Collision {
  Collider* collider = nullptr;    // the other side
  Vec3 point{0, 0, 0};             // world position of the contact
  Vec3 normal{0, 1, 0};            // unit, from the other side towards the receiver
  Vec3 relativeVelocity{0, 0, 0};  // the receiver's velocity minus the other's, m/s, just before contact
};

class Collider : public Component {
 public:
  bool isTrigger = false;  // reports overlaps instead of blocking
  Vec3 center{0, 0, 0};    // local offset of the shape, object units

  // The shape in the world, as it stands now.
  virtual WorldShape ComputeShape() const = 0;
  // Everything that sizes the shape, so that the physics service notices an edit of a field.
  using Params = std::array<float, 8>;
  virtual Params ShapeParams() const = 0;

  // The body this collider moves with: on its object or an ancestor (or null).
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics;
  int proxy_ = -1;  // slot in the physics service, -1 while not registered
};

class SphereCollider final : public Collider {
 public:
  float radius = 0.5f;  // object units, >= 0; scaled by the largest axis of the world scale
  WorldShape ComputeShape() const override;
  Params ShapeParams() const override { return {center.x, center.y, center.z, radius, 0, 0, 0, 0}; }
};

class BoxCollider final : public Collider {
 public:
  Vec3 size{1, 1, 1};  // full extents, object units, >= 0
  WorldShape ComputeShape() const override;
  Params ShapeParams() const override { return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0}; }
};

class CapsuleCollider final : public Collider {
 public:
  float radius = 0.5f;  // object units, >= 0
  float height = 2;     // end to end including both caps, object units; never shorter than 2 * radius
  int axis = 1;         // the long axis: 0 = x, 1 = y, 2 = z
  WorldShape ComputeShape() const override;
  Params ShapeParams() const override {
    return {center.x, center.y, center.z, radius, height, static_cast<float>(axis), 0, 0};
  }
};

// A capsule core between two local points, scaled and placed by the transform.
WorldShape CapsuleFromAxis(const Transform& t, const Vec3& center, float radius, float height, int axis);

}  // namespace ps
