/*
 * Places a collider's local fields in the world as a WorldShape and ties the time it is enabled to
 * a slot in the physics service. Shapes are worked out afresh from the transform on each call and
 * not cached here, so the service decides when to ask again.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

namespace {
float LargestAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }
}  // namespace

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::OnEnable() { world().Get<Physics>().Register(*this); }

void Collider::OnDisable() {
  if (Physics* physics = world().TryGet<Physics>()) physics->Unregister(*this);
}

WorldShape SphereCollider::ComputeShape() const {
  const Transform& t = transform();
  return WorldShape::Sphere(t.TransformPoint(center), radius * LargestAbs(t.lossyScale()));
}

WorldShape BoxCollider::ComputeShape() const {
  const Transform& t = transform();
  return WorldShape::Box(t.TransformPoint(center), t.rotation(), 0.5f * glm::abs(size * t.lossyScale()));
}

WorldShape CapsuleFromAxis(const Transform& t, const Vec3& center, float radius, float height, int axis) {
  axis = std::clamp(axis, 0, 2);
  const Vec3 scale = glm::abs(t.lossyScale());
  // The indices wrap round to the two axes across the long one: axis 1 gives 2 and 0, so z and x.
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = std::max(0.0f, radius) * across;
  // Height includes both caps: at scale 1, height 2 and radius 0.5 leave half = 0.5. A height
  // under 2 * radius gives 0, a sphere.
  const float half = std::max(0.0f, 0.5f * height * scale[axis] - r);
  Vec3 along{0, 0, 0};
  along[axis] = 1;
  const Vec3 mid = t.TransformPoint(center);
  const Vec3 dir = t.rotation() * along;
  return WorldShape::Capsule(mid - dir * half, mid + dir * half, r);
}

WorldShape CapsuleCollider::ComputeShape() const { return CapsuleFromAxis(transform(), center, radius, height, axis); }

}  // namespace ps
