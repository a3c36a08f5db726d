/*
 * Holds a tree of local poses and derives world values from it. The setters write local values and
 * call MarkDirty, which flags the whole subtree and gives it a new version; localToWorld later
 * rebuilds only flagged matrices, asking the parent first. This rests on one rule: below a flagged
 * transform everything is flagged too, so a clean matrix has clean ancestors. World setters
 * convert into the parent's space and store local values. Reparenting has to keep parent_ and
 * children_ in step on both sides.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace ps {

namespace {
// One clock for all transforms, so a later mark carries a higher number than an earlier one,
// whichever transform it came from.
uint64_t g_versionClock = 1;
}

Transform::~Transform() = default;

void Transform::MarkDirty() {
  const uint64_t v = ++g_versionClock;
  if (children_.empty()) {  // most marks in a frame fall on a leaf
    dirty_ = true;
    version_ = v;
    return;
  }
  // Iterative so that deep hierarchies cannot overflow the stack; the one stack is kept, since animated
  // joints come through here dozens of times a frame for every character (the game runs on one thread).
  static std::vector<Transform*> stack;
  stack.clear();
  stack.push_back(this);
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->dirty_ = true;
    t->version_ = v;
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}
void Transform::SetLocalPoseUnmarked(const Vec3& position, const Quat& rotation, const Vec3& scale) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  localScale_ = scale;
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    Mat4 local =
        glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

// Multiplied from the local rotations, outermost on the left, and not taken from the matrix, where
// scale is mixed in.
Quat Transform::rotation() const {
  Quat q = localRotation_;
  for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
  return q;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
  return s;
}

void Transform::SetPosition(const Vec3& worldPosition) {
  localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(worldPosition, 1)) : worldPosition;
  MarkDirty();
}

void Transform::SetRotation(const Quat& worldRotation) {
  // From world = parent * local follows local = inverse(parent) * world.
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
  MarkDirty();
}

// One mark for both, since a mark walks the whole subtree (a figure's every joint).
void Transform::SetPositionAndRotation(const Vec3& worldPosition, const Quat& worldRotation) {
  localPosition_ = parent_ ? Vec3(parent_->worldToLocal() * Vec4(worldPosition, 1)) : worldPosition;
  localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation);
  MarkDirty();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Read before the links change; afterwards these calls would answer for the new parent.
  const bool wasActive = gameObject().activeInHierarchy();
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 3 under a parent scale of -2 gives 3 / 2 * -1 = -1.5. The floor of 1e-6 avoids a
    // division by zero, and a zero parent axis gives 0 through sign.
    localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3{1e-6f}) * glm::sign(parentScale);
    MarkDirty();
    SetPosition(worldPos);
    SetRotation(worldRot);
  } else {
    MarkDirty();
  }
  gameObject().OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

// Only the order among siblings changes, no pose, so nothing is marked dirty.
void Transform::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

// Goes down one name per round: "Body/Arm" looks for Body among the children, then for Arm below
// it. The first child with a matching name is taken, with no return to a namesake if the rest of
// the path fails. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* c : at->children_)
      if (c->gameObject().name() == name) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

uint64_t Transform::version() const { return version_; }

// Cuts each link from both ends, so that no relative keeps a pointer to this transform once it is
// freed.
void Transform::DetachForDestroy() {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = nullptr;
  for (Transform* c : children_) c->parent_ = nullptr;
  children_.clear();
}

}  // namespace ps
