#include "engine/physics/rigidbody_solver.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace ps {

namespace {
// Substeps are no longer than this, seconds, so bounces look the same at any frame rate.
constexpr float kMaxSubstep = 1.0f / 60.0f;
constexpr int kMaxSubsteps = 8;
// Sweeps after a contact within one substep: a body may slide into a corner and stop there.
constexpr int kSweepsPerSubstep = 4;
// Left between a body and what it touched, world units, so the next sweep does not start inside it.
constexpr float kSeparation = 1e-3f;
// Slower impacts than this (m/s) do not bounce, so resting bodies do not buzz on the floor.
constexpr float kBounceThreshold = 0.5f;
// A body slower than these for kSleepDelay seconds sleeps until something wakes it.
constexpr float kSleepSpeed = 0.05f;  // m/s
constexpr float kSleepSpin = 0.1f;    // rad/s
constexpr float kSleepDelay = 0.5f;
// How fast contact brings a body's turning to the turn that lays it down, 1/s.
constexpr float kContactSpinDrag = 6.0f;
// How fast a body resting on its support turns to lie flat, rad/s per unit of tilt (the sine of the angle).
constexpr float kSettleRate = 8.0f;
// A contact whose normal points up at least this much (cosine of the angle from up) supports the body.
constexpr float kSupportNormalUp = 0.7f;

bool Blocks(const Physics::Proxy& p, const Rigidbody* self) { return !p.collider->isTrigger && p.body != self; }

bool AllFinite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Rigidbody* DynamicBody(const Physics::Proxy& p) {
  return p.body && !p.body->isKinematic && p.body->isActiveAndEnabled() ? p.body : nullptr;
}
}  // namespace

Vec3 SettleSpin(const WorldShape& shape, const Vec3& normal) {
  if (shape.kind == ShapeKind::Box) {
    // A box lies on its widest face: its thinnest axis turns towards the normal.
    const Vec3 h = shape.halfSize;
    const int thinnest = h.x <= h.y && h.x <= h.z ? 0 : (h.y <= h.z ? 1 : 2);
    Vec3 local{0, 0, 0};
    local[thinnest] = 1;
    Vec3 axis = shape.rotation * local;
    if (glm::dot(axis, normal) < 0) axis = -axis;
    return glm::cross(axis, normal) * kSettleRate;
  }
  // A capsule lies along its support: its axis turns away from the normal.
  const Vec3 along = shape.b - shape.a;
  const float len = glm::length(along);
  if (len < 1e-6f) return Vec3{0, 0, 0};
  const Vec3 d = along / len;
  return glm::cross(normal, d) * glm::dot(d, normal) * kSettleRate;
}

WorldShape BodyShape(const WorldShape& collider) {
  if (collider.kind != ShapeKind::Box) return collider;
  const Vec3 h = collider.halfSize;
  const int longest = h.x >= h.y && h.x >= h.z ? 0 : (h.y >= h.z ? 1 : 2);
  const float r = std::min(h[(longest + 1) % 3], h[(longest + 2) % 3]);
  Vec3 along{0, 0, 0};
  along[longest] = std::max(0.0f, h[longest] - r);
  const Vec3 d = collider.rotation * along;
  return WorldShape::Capsule(collider.a - d, collider.a + d, r);
}

void RigidbodySolver::Step(float dt) {
  const int substeps = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
  const float h = dt / static_cast<float>(substeps);
  // No collider comes or goes while the bodies move: nothing is called back until the step is over.
  const std::vector<Mover> movers = Movers();
  for (int s = 0; s < substeps; ++s) {
    for (const Mover& m : movers) Advance(m, h);
    physics_.SyncBodies();
  }
  // A sleeping body still lies where it lay: its contacts last, so waking on the same floor is no new landing.
  for (const Mover& m : movers) m.body->acceleration_ = m.body->angularAcceleration_ = Vec3{0, 0, 0};
  std::vector<Physics::BodyContact> contacts;
  contacts.reserve(physics_.bodyContacts_.size() + touching_.size());
  for (const Physics::BodyContact& c : physics_.bodyContacts_)  // sorted, and so stays the kept part
    if (physics_.SleepsAt(c.slots[0], c.key.first) || physics_.SleepsAt(c.slots[1], c.key.second))
      contacts.push_back(c);
  std::sort(touching_.begin(), touching_.end());
  const auto kept = static_cast<std::ptrdiff_t>(contacts.size());
  contacts.insert(contacts.end(), touching_.begin(), touching_.end());
  std::inplace_merge(contacts.begin(), contacts.begin() + kept, contacts.end());
  contacts.erase(std::unique(contacts.begin(), contacts.end()), contacts.end());
  physics_.bodyContacts_ = std::move(contacts);
}

std::vector<RigidbodySolver::Mover> RigidbodySolver::Movers() {
  std::vector<Mover> movers;
  movers.reserve(physics_.bodies_.size());
  for (const Ref<Rigidbody>& ref : physics_.bodies_) {
    Rigidbody* b = ref.Get();
    if (!b) continue;
    b->solverIndex_ = b->isActiveAndEnabled() ? static_cast<int>(movers.size()) : -1;
    if (b->solverIndex_ >= 0) movers.push_back({b, nullptr});
  }
  for (const Physics::Proxy& p : physics_.proxies_) {
    if (!p.collider || !p.body || p.body->solverIndex_ < 0 || p.collider->isTrigger) continue;
    const Physics::Proxy*& chosen = movers[static_cast<size_t>(p.body->solverIndex_)].proxy;
    if (!chosen || p.id < chosen->id) chosen = &p;
  }
  return movers;
}

void RigidbodySolver::Advance(const Mover& m, float h) {
  Rigidbody& b = *m.body;
  if (b.isKinematic) return;
  if (b.sleeping_) {
    const bool disturbed =
        b.transform().version() != b.sleptAt_ || b.velocity != Vec3{0, 0, 0} || b.angularVelocity != Vec3{0, 0, 0};
    if (!disturbed) return;
    b.WakeUp();
  }
  // A velocity the game broke (an infinite push, a division by zero) stops the body rather than losing it.
  if (!AllFinite(b.velocity) || !AllFinite(b.angularVelocity)) b.velocity = b.angularVelocity = Vec3{0, 0, 0};
  if (b.useGravity) b.velocity += physics_.gravity * h;
  b.velocity += b.acceleration_ * h;
  b.velocity /= 1 + std::max(0.0f, b.drag) * h;
  b.angularVelocity += b.angularAcceleration_ * h;
  b.angularVelocity /= 1 + std::max(0.0f, b.angularDrag) * h;

  Vec3 moved = b.velocity * h;
  if (m.proxy) {
    const WorldShape shape = BodyShape(m.proxy->shape);
    moved = Sweep(m, shape, h);
    moved += PushOut(m, shape.Translated(moved), h);
  }
  Transform& t = b.transform();
  t.SetPosition(t.position() + moved);
  const float spin = glm::length(b.angularVelocity);
  if (spin > 1e-6f) t.SetRotation(glm::angleAxis(spin * h, b.angularVelocity / spin) * t.rotation());
  Settle(b, h);
}

Vec3 RigidbodySolver::Sweep(const Mover& m, const WorldShape& start, float h) {
  Vec3 remaining = m.body->velocity * h;
  Vec3 moved{0, 0, 0};
  for (int i = 0; i < kSweepsPerSubstep && glm::length(remaining) > 1e-7f; ++i) {
    const WorldShape shape = start.Translated(moved);
    const Aabb swept = shape.Bounds().Union(shape.Translated(remaining).Bounds());
    CastResult first;
    const Physics::Proxy* hitProxy = nullptr;
    for (const Physics::Proxy* q : physics_.Candidates(swept)) {
      if (!Blocks(*q, m.body)) continue;
      const CastResult r = Cast(shape, remaining, q->shape, StartInside::Block);
      if (r.hit && (!hitProxy || r.fraction < first.fraction)) first = r, hitProxy = q;
    }
    if (!hitProxy) return moved + remaining;
    moved += remaining * first.fraction + first.normal * kSeparation;
    Respond(m, *hitProxy, first.normal, first.point, h);
    remaining *= 1 - first.fraction;
    remaining -= first.normal * std::min(0.0f, glm::dot(remaining, first.normal));
  }
  return moved;
}

Vec3 RigidbodySolver::PushOut(const Mover& m, const WorldShape& shape, float h) {
  // Out of other bodies first, but only as far as the fixed world lets it: a crowd of pieces must never
  // shove one of them through a thin floor.
  Vec3 shove{0, 0, 0};
  for (const Physics::Proxy* q : physics_.Candidates(shape.Bounds().Grown(kSeparation))) {
    if (!Blocks(*q, m.body) || !DynamicBody(*q)) continue;
    const Penetration p = Penetrate(shape.Translated(shove), q->shape);
    if (p.depth <= 0) continue;
    shove += p.normal * (p.depth + kSeparation);
    Respond(m, *q, p.normal, p.point, h);
  }
  // The fixed world is looked for all along the way the shove would take.
  const auto& near = physics_.Candidates(shape.Bounds().Union(shape.Translated(shove).Bounds()).Grown(kSeparation));
  float allowed = 1;
  for (const Physics::Proxy* q : near) {
    if (!Blocks(*q, m.body) || DynamicBody(*q) || glm::length(shove) <= 0) continue;
    const CastResult r = Cast(shape, shove, q->shape, StartInside::Block);
    if (r.hit) allowed = std::min(allowed, r.fraction);
  }
  Vec3 push = shove * allowed;
  // Then out of the fixed world; a way out of one collider that leads into another is taken only as far as
  // that one allows (out of a wall's foot is never down through the floor it stands on).
  for (const Physics::Proxy* q : near) {
    if (!Blocks(*q, m.body) || DynamicBody(*q)) continue;
    const WorldShape at = shape.Translated(push);
    const Penetration p = Penetrate(at, q->shape);
    if (p.depth <= 0) continue;
    const Vec3 out = p.normal * (p.depth + kSeparation);
    float free = 1;
    for (const Physics::Proxy* other : near)
      if (other != q && Blocks(*other, m.body) && !DynamicBody(*other))
        if (const CastResult r = Cast(at, out, other->shape, StartInside::Block); r.hit)
          free = std::min(free, r.fraction);
    push += out * free;
    Respond(m, *q, p.normal, p.point, h);
  }
  return push;
}

void RigidbodySolver::Respond(const Mover& m, const Physics::Proxy& other, const Vec3& n, const Vec3& point, float h) {
  Rigidbody& b = *m.body;
  Rigidbody* o = DynamicBody(other);
  const Vec3 otherVelocity = o ? o->velocity : Vec3{0, 0, 0};
  const Vec3 relative = b.velocity - otherVelocity;
  const float approach = glm::dot(relative, n);
  if (approach < 0) {
    const float e = -approach > kBounceThreshold ? Clamp01(b.bounciness) : 0.0f;
    const float inverseMass = 1 / std::max(b.mass, 1e-4f);
    const float otherInverse = o ? 1 / std::max(o->mass, 1e-4f) : 0.0f;
    const float impulse = -(1 + e) * approach / (inverseMass + otherInverse);
    b.velocity += n * impulse * inverseMass;
    if (o) {
      o->velocity -= n * impulse * otherInverse;
      o->WakeUp();
    }
    // Friction takes sliding speed in proportion to the impact, never reversing it.
    const Vec3 sliding = relative - n * approach;
    const float slide = glm::length(sliding);
    const float loss = std::max(0.0f, b.friction) * (1 + e) * -approach;
    if (slide > 1e-6f) b.velocity -= sliding * (std::min(slide, loss) / slide);
  }
  const Vec3 up = glm::length(physics_.gravity) > 0 ? -glm::normalize(physics_.gravity) : Vec3{0, 1, 0};
  const Vec3 settle = glm::dot(n, up) >= kSupportNormalUp ? SettleSpin(m.proxy->shape, n) : Vec3{0, 0, 0};
  b.angularVelocity += (settle - b.angularVelocity) * std::min(1.0f, kContactSpinDrag * h);

  const bool first = m.proxy->id < other.id;
  const Physics::Proxy& lo = first ? *m.proxy : other;
  const Physics::Proxy& hi = first ? other : *m.proxy;
  const Physics::BodyContact contact{{lo.id, hi.id}, {physics_.SlotOf(lo), physics_.SlotOf(hi)}};
  touching_.push_back(contact);
  const auto& before = physics_.bodyContacts_;
  if (std::binary_search(before.begin(), before.end(), contact) || !raised_.insert(contact.key).second) return;
  Collision mine{other.collider, point, n, relative};
  Collision theirs{m.proxy->collider, point, -n, -relative};
  physics_.Queue(Physics::EventKind::CollisionEnter, *m.proxy->collider, *other.collider, &mine);
  physics_.Queue(Physics::EventKind::CollisionEnter, *other.collider, *m.proxy->collider, &theirs);
}

void RigidbodySolver::Settle(Rigidbody& b, float h) {
  const bool still = glm::length(b.velocity) < kSleepSpeed && glm::length(b.angularVelocity) < kSleepSpin;
  b.stillFor_ = still ? b.stillFor_ + h : 0.0f;
  if (b.stillFor_ >= kSleepDelay) b.Sleep();
}

}  // namespace ps
