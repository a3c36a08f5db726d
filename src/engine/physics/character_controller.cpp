#include "engine/physics/character_controller.h"

#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

namespace {
// Sweeps in one pass: enough to slide along one wall into another and stop in the corner.
constexpr int kMaxSlides = 5;
// Left between the capsule and what it touched, world units, so the next sweep starts outside it.
constexpr float kSeparation = 1e-3f;
// Motions shorter than this (world units) are not swept.
constexpr float kMinMove = 1e-6f;
// Contacts whose normal leans further up (or down) than this belong to the bottom (or top) cap.
constexpr float kCapNormalY = 0.05f;
// Rounds of pushing out of overlaps; each round handles every neighbour once.
constexpr int kDepenetrateRounds = 3;
// A step must gain at least this much ground over a plain slide, world units, to be taken.
constexpr float kStepGain = 1e-4f;
// An edge is told from a steep slope by looking this far past the contact (world units): over an edge lies
// the top of a step, over a slope more slope.
constexpr float kEdgeProbeIn = 0.02f;
constexpr float kEdgeProbeUp = 0.05f;
}  // namespace

// One Move in progress: the capsule as it is swept, what it may touch, and what it touched.
class CharacterController::Mover {
 public:
  // `near` holds every collider the move may reach; it must outlive the mover and not change meanwhile.
  Mover(const CharacterController& cc, const std::vector<const Physics::Proxy*>& near, const WorldShape& start)
      : self_(&cc),
        near_(&near),
        shape_(start),
        walkableY_(std::cos(std::clamp(cc.slopeLimit, 0.0f, 90.0f) * kDegToRad) - 1e-4f),
        stepOffset_(std::max(0.0f, cc.stepOffset)),
        feet_(std::min(start.a.y, start.b.y) - start.radius) {}

  Vec3 centre() const { return 0.5f * (shape_.a + shape_.b); }
  uint8_t flags = kCollidedNone;
  bool landed = false;  // the last pass ended on ground
  float landedAt = 0;   // the height of that ground, world units

  // Sweeps by motion, sliding along what it meets. Horizontal passes treat steep ground as wall, so they
  // never climb it; vertical passes stop on walkable ground, so the capsule does not creep down a ramp.
  void Slide(Vec3 remaining, bool horizontal) {
    landed = false;
    const Vec3 wanted = remaining;
    Vec3 planes[kMaxSlides];
    int count = 0;
    for (int i = 0; i < kMaxSlides && glm::length(remaining) > kMinMove; ++i) {
      const Physics::Proxy* hit = nullptr;
      const CastResult first = FirstHit(remaining, &hit);
      if (!hit) {
        shape_ = shape_.Translated(remaining);
        return;
      }
      // Stop short along the motion, not off along the normal: in a corner, pushes along two normals would
      // shift the capsule a little each frame.
      const float closing = -glm::dot(remaining, first.normal);
      const float advance = std::max(0.0f, first.fraction - (closing > 1e-9f ? kSeparation / closing : 0.0f));
      shape_ = shape_.Translated(remaining * advance);
      Touch(first.normal);
      const bool ground = Ground(*hit, first.normal, first.point);
      if (!horizontal && ground) {
        landed = true;
        landedAt = first.point.y;
        return;
      }
      const Vec3 plane = horizontal && !ground ? AsWall(first.normal) : first.normal;
      remaining = Along(remaining * (1 - advance), plane, planes, count);
      planes[count++] = plane;
      // A slide that would carry the capsule back against its motion (out of a wide corner) ends instead.
      if (glm::dot(remaining, wanted) <= 0) return;
    }
  }

  // Pushes the capsule out of whatever it overlaps (something may have moved into it).
  void Depenetrate() {
    for (int round = 0; round < kDepenetrateRounds; ++round) {
      bool moved = false;
      for (const Physics::Proxy* p : *near_) {
        if (!Blocks(*p)) continue;
        const Penetration pen = Penetrate(shape_, p->shape);
        if (pen.depth <= 0) continue;
        shape_ = shape_.Translated(pen.normal * (pen.depth + kSeparation));
        Touch(pen.normal);
        moved = true;
      }
      if (!moved) return;
    }
  }

  // Ground within the skin counts as standing on it, so a controller at rest stays grounded.
  void ProbeGround(float skin) {
    for (const Physics::Proxy* p : *near_) {
      if (!Blocks(*p)) continue;
      const CoreContact c = ClosestCores(shape_, p->shape);
      if (c.distance <= 1e-6f || c.distance - shape_.radius - p->shape.radius > skin) continue;
      const Vec3 n = (c.onA - c.onB) / c.distance;
      if (Ground(*p, n, c.onB + n * p->shape.radius)) flags |= kCollidedBelow;
    }
  }

 private:
  CastResult FirstHit(const Vec3& motion, const Physics::Proxy** hit) const {
    CastResult best;
    for (const Physics::Proxy* p : *near_) {
      if (!Blocks(*p)) continue;
      const CastResult r = Cast(shape_, motion, p->shape, StartInside::Block);
      if (r.hit && (!*hit || r.fraction < best.fraction)) best = r, *hit = p;
    }
    return best;
  }

  // Triggers never block, nor does the controller itself or anything riding on it.
  bool Blocks(const Physics::Proxy& p) const { return !p.collider->isTrigger && p.controller != self_; }

  bool Walkable(const Vec3& n) const { return n.y >= walkableY_ && n.y > kCapNormalY; }

  // What the capsule may stand on: walkable ground, or the edge of a ledge no higher than a step whose top
  // is walkable. The rounded bottom meets such an edge at a steep angle, yet it should climb it.
  bool Ground(const Physics::Proxy& p, const Vec3& n, const Vec3& point) const {
    if (Walkable(n)) return true;
    if (n.y <= kCapNormalY || point.y - feet_ > stepOffset_ + kSeparation) return false;
    const Vec3 flat{n.x, 0, n.z};
    const float len = glm::length(flat);
    if (len < 1e-6f) return false;
    const Vec3 above = point - flat / len * kEdgeProbeIn + Vec3{0, kEdgeProbeUp, 0};
    const CastResult top = Cast(WorldShape::Sphere(above, 0), {0, -2 * kEdgeProbeUp, 0}, p.shape);
    return top.hit && Walkable(top.normal);
  }

  void Touch(const Vec3& n) {
    flags |= n.y > kCapNormalY ? kCollidedBelow : (n.y < -kCapNormalY ? kCollidedAbove : kCollidedSides);
  }

  Vec3 AsWall(const Vec3& n) const {
    if (Walkable(n) || n.y <= 0) return n;
    const Vec3 flat{n.x, 0, n.z};
    const float len = glm::length(flat);
    return len > 1e-4f ? flat / len : n;
  }

  // The motion left once it may no longer press into any plane met so far: along one plane, the crease of
  // two, or nothing in a corner.
  static Vec3 Along(Vec3 motion, const Vec3& plane, const Vec3* planes, int count) {
    motion -= plane * std::min(0.0f, glm::dot(motion, plane));
    for (int i = 0; i < count; ++i) {
      if (glm::dot(motion, planes[i]) >= -1e-6f) continue;
      const Vec3 crease = glm::cross(planes[i], plane);
      const float len = glm::length(crease);
      if (len < 1e-4f) return Vec3{0, 0, 0};
      motion = crease / len * glm::dot(motion, crease / len);
    }
    for (int i = 0; i < count; ++i)
      if (glm::dot(motion, planes[i]) < -1e-6f) return Vec3{0, 0, 0};
    return motion;
  }

  const CharacterController* self_;
  const std::vector<const Physics::Proxy*>* near_;
  WorldShape shape_;
  float walkableY_;
  float stepOffset_;
  float feet_;  // the capsule's lowest point when the move began
};

CollisionFlags CharacterController::Move(const Vec3& displacement) {
  if (!isActiveAndEnabled()) return kCollidedNone;
  Physics& physics = world().Get<Physics>();
  physics.SyncTransforms();
  const WorldShape start = ComputeShape();
  const float feet = std::min(start.a.y, start.b.y) - start.radius;
  const float reach = std::max(0.0f, stepOffset) + std::max(0.0f, skinWidth) + kSeparation;
  const Aabb box = start.Bounds().Union(start.Translated(displacement).Bounds()).Grown(reach);
  Mover plain(*this, physics.Candidates(box), start);
  plain.Depenetrate();
  const Mover base = plain;
  const Vec3 across{displacement.x, 0, displacement.z};
  plain.Slide(across, true);

  const auto progress = [&](const Mover& m) { return glm::dot(m.centre() - base.centre(), across); };
  Mover chosen = plain;
  const float wanted = glm::dot(across, across);
  if (stepOffset > 0 && isGrounded() && progress(plain) < wanted * 0.99f) {
    Mover step = base;
    step.Slide({0, stepOffset, 0}, false);
    const float rise = step.centre().y - base.centre().y;
    step.Slide(across, true);
    step.Slide({0, -rise, 0}, false);
    const bool low = step.landedAt - feet <= stepOffset + kSeparation;
    if (step.landed && low && progress(step) > progress(plain) + kStepGain) chosen = step;
  }
  chosen.Slide({0, displacement.y, 0}, false);
  chosen.Depenetrate();
  chosen.ProbeGround(std::max(0.0f, skinWidth));

  const Vec3 moved = chosen.centre() - 0.5f * (start.a + start.b);
  transform().SetPosition(transform().position() + moved);
  flags_ = static_cast<CollisionFlags>(chosen.flags);
  const float dt = world().time().delta;
  velocity_ = dt > 0 ? moved / dt : Vec3{0, 0, 0};
  return flags_;
}

WorldShape CharacterController::ComputeShape() const {
  const Transform& t = transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const float r = std::max(0.0f, radius) * std::max(scale.x, scale.z);
  const float half = std::max(0.0f, 0.5f * height * scale.y - r);
  const Vec3 mid = t.TransformPoint(center);
  return WorldShape::Capsule(mid - Vec3{0, half, 0}, mid + Vec3{0, half, 0}, r);
}

void CharacterController::OnEnable() {
  Collider::OnEnable();
  world().Get<Physics>().OnMoverChanged();
}

void CharacterController::OnDisable() {
  Collider::OnDisable();
  if (Physics* physics = world().TryGet<Physics>()) physics->ForgetMover(*this);
}

}  // namespace ps
