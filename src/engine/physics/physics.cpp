/*
 * Keeps one slot per registered collider, caching its world shape, its bounds and the body or
 * controller it moves with. Queries and the frame step first refresh slots whose inputs changed,
 * then take candidates from the broad phase and settle them with the exact tests on shapes. The
 * step moves bodies, then finds, queues and delivers trigger reports. Freed slots are reused, so a
 * slot number identifies a collider only together with its id.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cassert>

#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/rigidbody_solver.h"
#include "engine/scene/game_object.h"

namespace ps {

namespace {
// Rays and casts reach no further than this, world units: far beyond any room, near enough to stay exact.
constexpr float kMaxCastDistance = 10000.0f;
}  // namespace

Physics::Physics(World& world) : WorldService(world) {}

Physics::~Physics() {
  // A collider may outlive the service; -1 keeps it from pointing at a slot that is gone.
  for (Proxy& p : proxies_)
    if (p.collider) p.collider->proxy_ = -1;
}

void Physics::Run(FramePhase phase) {
  if (phase == FramePhase::Physics) Step(world().time().delta);
}

void Physics::OnComponentDestroyed(Component& component) {
  if (auto* c = dynamic_cast<Collider*>(&component); c && c->proxy_ >= 0) Unregister(*c);
  if (auto* b = dynamic_cast<Rigidbody*>(&component)) Unregister(*b);
  if (auto* cc = dynamic_cast<CharacterController*>(&component)) ForgetMover(*cc);
}

// ---------------------------------------------------------------- registry

void Physics::Register(Collider& collider) {
  if (collider.proxy_ >= 0) return;
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[static_cast<size_t>(slot)];
  p = Proxy{};
  p.collider = &collider;
  p.transform = &collider.transform();
  p.id = collider.id();
  // Set before Refresh, which files the bounds in the broad phase under c.proxy_.
  collider.proxy_ = slot;
  Refresh(p);
}

void Physics::Unregister(Collider& collider) {
  if (collider.proxy_ < 0) return;
  const int slot = collider.proxy_;
  // Must run while the slot still holds its bounds. Triggers hold nothing up, so their going wakes
  // no body.
  if (!collider.isTrigger) WakeBodiesNear(proxies_[static_cast<size_t>(slot)].bounds);
  collider.proxy_ = -1;
  broad_.Remove(slot);
  proxies_[static_cast<size_t>(slot)] = Proxy{};
  freeSlots_.push_back(slot);
  // The slot is already empty here, so callbacks find the collider unregistered. If a delivery is
  // under way, Deliver returns at once and the running loop picks up the new Exit reports.
  ExitPairsOf(collider);
  Deliver();
}

void Physics::Register(Rigidbody& body) {
  for (const auto& b : bodies_)
    if (b.Is(&body)) return;
  // Kept in creation order so that bodies are stepped the same way every run.
  const auto at = std::find_if(bodies_.begin(), bodies_.end(),
                               [&](const Ref<Rigidbody>& b) { return b.Get() && b->id() > body.id(); });
  // Goes before the first body with a larger id: 5 joining 3, 7, 9 lands before 7.
  bodies_.insert(at, Ref<Rigidbody>(body));
  OnMoverChanged();
}

void Physics::Unregister(Rigidbody& body) {
  std::erase_if(bodies_, [&](const Ref<Rigidbody>& b) { return !b.Get() || b.Is(&body); });
  ForgetMover(body);
}

// Slots hold plain pointers to their mover, so they are cleared before it goes; otherwise the next
// step or report could follow a dead one.
void Physics::ForgetMover(Component& mover) {
  for (Collider* c : mover.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (c->proxy_ < 0) continue;
    Proxy& p = proxies_[static_cast<size_t>(c->proxy_)];
    if (p.body == &mover) p.body = nullptr;
    if (p.controller == &mover) p.controller = nullptr;
  }
  OnMoverChanged();
}

void Physics::WakeBodiesNear(const Aabb& box) {
  // What a body rests on may be what went away; a body that wakes needlessly falls asleep again.
  constexpr float kRestingReach = 0.05f;
  // A collider whose top is at y = 1 reaches to 1.05 here, so a body resting with a small gap is
  // still found.
  const Aabb near = box.Grown(kRestingReach);
  broad_.Query(near, [&](int slot) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (p.collider && p.body && p.body->IsSleeping() && p.bounds.Overlaps(near)) p.body->WakeUp();
  });
}

bool Physics::SleepsAt(int slot, uint64_t id) const {
  const Proxy& p = proxies_[static_cast<size_t>(slot)];
  // The id check matters because the slot may have passed to another collider since the caller
  // noted it.
  return p.collider && p.id == id && p.body && p.body->IsSleeping();
}

const Physics::Proxy* Physics::ProxyOf(const Collider& c) const {
  return c.proxy_ >= 0 ? &proxies_[static_cast<size_t>(c.proxy_)] : nullptr;
}

void Physics::Refresh(Proxy& p) {
  Collider& c = *p.collider;
  // Copied before the early return, since isTrigger is not part of ShapeParams and a change to it
  // alone would be missed.
  p.trigger = c.isTrigger;
  const uint64_t version = p.transform->version();
  const Collider::Params params = c.ShapeParams();
  if (version == p.version && params == p.params && p.moverGeneration == moverGeneration_) return;
  // Finding the movers walks up the ancestors, so it is repeated only after a change of movers or
  // of parent, not for plain motion.
  if (p.moverGeneration != moverGeneration_ || p.parent != p.transform->parent()) {
    p.parent = p.transform->parent();
    p.body = c.attachedRigidbody();
    p.controller = c.gameObject().GetComponentInParent<CharacterController>();
    // A switched-off controller or body counts as none, so the collider no longer moves with it as
    // far as pairs are concerned.
    if (p.controller && !p.controller->isActiveAndEnabled()) p.controller = nullptr;
    if (p.body && !p.body->isActiveAndEnabled()) p.body = nullptr;
    p.moverGeneration = moverGeneration_;
  }
  p.version = version;
  p.params = params;
  p.shape = c.ComputeShape();
  p.bounds = p.shape.Bounds();
  broad_.Set(c.proxy_, p.bounds);
}

void Physics::SyncTransforms() {
  for (Proxy& p : proxies_)
    if (p.collider) Refresh(p);
}

void Physics::SyncBodies() {
  // Relies on p.body from an earlier refresh; colliders without a body are left as they were.
  for (Proxy& p : proxies_)
    if (p.collider && p.body) Refresh(p);
}

// The returned list is a shared buffer that the next call overwrites, so do not call this again
// while looping over it. The stamp drops a slot the broad phase names twice, and sorting by id
// makes the order independent of slot reuse.
const std::vector<const Physics::Proxy*>& Physics::Candidates(const Aabb& box) {
  ++stamp_;
  candidates_.clear();
  broad_.Query(box, [&](int slot) {
    const Proxy& p = proxies_[static_cast<size_t>(slot)];
    if (!p.collider || p.stamp == stamp_) return;
    p.stamp = stamp_;
    if (p.bounds.Overlaps(box)) candidates_.push_back(&p);
  });
  std::sort(candidates_.begin(), candidates_.end(), [](const Proxy* a, const Proxy* b) { return a->id < b->id; });
  return candidates_;
}

// ---------------------------------------------------------------- queries

bool Physics::Accepts(const Proxy& p, uint32_t layerMask, QueryTriggers triggers) const {
  const int layer = p.collider->gameObject().layer();
  // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer 3
  // passes when the mask has bit 8 set.
  if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) return false;
  return !(triggers == QueryTriggers::Ignore && p.collider->isTrigger);
}

int Physics::Collect(const WorldShape& shape, uint32_t layerMask, Collider** buffer, int capacity,
                     QueryTriggers triggers) {
  if (!buffer || capacity <= 0) return 0;
  // Brings in moves and field edits made since the last step, so a query sees the world as it
  // stands now.
  SyncTransforms();
  int count = 0;
  for (const Proxy* p : Candidates(shape.Bounds())) {
    if (!Accepts(*p, layerMask, triggers) || !Overlap(shape, p->shape)) continue;
    buffer[count++] = p->collider;
    // A full buffer ends the search, so when more colliders overlap than fit, those with the
    // lowest ids are kept.
    if (count == capacity) break;
  }
  return count;
}

int Physics::OverlapSphere(const Vec3& center, float radius, uint32_t layerMask, Collider** buffer, int capacity,
                           QueryTriggers triggers) {
  return Collect(WorldShape::Sphere(center, radius), layerMask, buffer, capacity, triggers);
}

int Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, uint32_t layerMask,
                        Collider** buffer, int capacity, QueryTriggers triggers) {
  // Without the abs, a negative half extent would be clamped to 0 and flatten the box.
  return Collect(WorldShape::Box(center, rotation, glm::abs(halfExtents)), layerMask, buffer, capacity, triggers);
}

int Physics::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, uint32_t layerMask, Collider** buffer,
                            int capacity, QueryTriggers triggers) {
  return Collect(WorldShape::Capsule(point0, point1, radius), layerMask, buffer, capacity, triggers);
}

bool Physics::CheckSphere(const Vec3& center, float radius, uint32_t layerMask, QueryTriggers triggers) {
  Collider* any = nullptr;
  return Collect(WorldShape::Sphere(center, radius), layerMask, &any, 1, triggers) > 0;
}

bool Physics::Sweep(const WorldShape& shape, const Vec3& direction, float maxDistance, uint32_t layerMask,
                    RaycastHit* hit, QueryTriggers triggers) {
  const float len = glm::length(direction);
  // Written as negations so that NaN is rejected along with zero and negative values.
  if (!(len > 1e-8f) || !(maxDistance > 0)) return false;
  const float reach = std::min(maxDistance, kMaxCastDistance);
  // The length of direction does not matter: (0, 0, 2) with maxDistance 5 gives the motion (0, 0,
  // 5), and a hit at fraction 0.4 is reported at distance 2.
  const Vec3 motion = direction / len * reach;
  SyncTransforms();
  const Aabb swept = shape.Bounds().Union(shape.Translated(motion).Bounds());
  bool found = false;
  CastResult best;
  const Proxy* bestProxy = nullptr;
  for (const Proxy* p : Candidates(swept)) {
    if (!Accepts(*p, layerMask, triggers)) continue;
    const CastResult r = Cast(shape, motion, p->shape);
    // On equal fractions the earlier candidate stays, which is the one with the lower id.
    if (!r.hit || (found && r.fraction >= best.fraction)) continue;
    found = true;
    best = r;
    bestProxy = p;
  }
  if (found && hit) *hit = {bestProxy->collider, best.point, best.normal, best.fraction * reach};
  return found;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
                      QueryTriggers triggers) {
  // A ray is a sphere of radius 0, so it shares the sweep's rules, including passing through a
  // collider it starts in.
  return Sweep(WorldShape::Sphere(origin, 0), direction, maxDistance, layerMask, hit, triggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, uint32_t layerMask,
                         RaycastHit* hit, QueryTriggers triggers) {
  return Sweep(WorldShape::Sphere(origin, radius), direction, maxDistance, layerMask, hit, triggers);
}

// ---------------------------------------------------------------- the step

void Physics::Step(float dt) {
  SyncTransforms();
  // Only the bodies move during their step; everything else was brought up to date just before.
  if (dt > 0 && !bodies_.empty()) RigidbodySolver(*this).Step(dt);
  // Runs even when dt is 0, so triggers are still reported in a frame without motion. Callbacks
  // come last because they may unregister colliders, which erases from the pair map that the two
  // calls before walk through.
  FindTriggerPairs();
  ReportTriggerPairs();
  Deliver();
}

}  // namespace ps
