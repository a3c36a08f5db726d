#pragma once
// Position, rotation and scale of a GameObject in a hierarchy. World values are computed lazily from the
// parent chain; every change bumps a version so that renderers, physics and navigation notice moves.
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ps {

class GameObject;

class Transform final : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  ~Transform() override;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return ToEulerDegrees(localRotation_); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }
  // Posing many transforms of one hierarchy (a figure's joints): the values are set without marking anything
  // moved, and the caller marks each posed subtree once with MarkMoved, where setting every joint on its own
  // would mark its subtree again for each joint above it. Until then world values are stale.
  void SetLocalPoseUnmarked(const Vec3& position, const Quat& rotation, const Vec3& scale);
  void MarkMoved() { MarkDirty(); }

  Vec3 position() const;
  Quat rotation() const;
  // World scale ignoring shear, as the product of the scales up the chain.
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return ToEulerDegrees(rotation()); }
  void SetPosition(const Vec3& worldPosition);
  void SetRotation(const Quat& worldRotation);
  void SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  Vec3 TransformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
  Vec3 InverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }
  Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }

  void Translate(const Vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Turns by Euler degrees about the world axes.
  void RotateWorld(const Vec3& degrees) { SetRotation(EulerDegrees(degrees) * rotation()); }

  Transform* parent() const { return parent_; }
  // worldPositionStays keeps the world pose; otherwise the local values are kept as they are.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  // A direct child by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  // Grows on every change of this transform or of an ancestor.
  uint64_t version() const;

 private:
  friend class World;
  void MarkDirty();
  // Leaves the hierarchy without any moment running; only for objects being destroyed.
  void DetachForDestroy();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 world_{1};
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 1;
};

}  // namespace ps
