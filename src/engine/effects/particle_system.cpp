/*
 * Runs an emitter and its particles in world space. Awake seeds the generator, joins the effects
 * service and may start a cycle; Simulate then emits what is due, ages and removes particles, and
 * moves the rest. Collect turns the survivors into quads facing the camera without changing them.
 * Births from bursts, rate, distance and direct calls all pass through Spawn, which enforces the
 * cap.
 */
#include "engine/effects/particle_system.h"

#include <algorithm>

#include "engine/effects/effects_service.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

namespace {

// A random direction within angleDegrees of +y.
Vec3 InCone(Random& random, float angleDegrees) {
  // The cosine is the lowest allowed height on the unit sphere: at 60 degrees y is drawn from 0.5
  // to 1.
  const float cosMax = std::cos(std::clamp(angleDegrees, 0.0f, 90.0f) * kDegToRad);
  const float y = random.Range(cosMax, 1.0f);  // uniform over the spherical cap
  const float phi = random.Range(0.0f, 2 * kPi);
  const float r = std::sqrt(std::max(0.0f, 1 - y * y));
  return {r * std::cos(phi), y, r * std::sin(phi)};
}

Vec3 Direction(const Vec3& v, Random& random) {
  const float length = glm::length(v);
  // An offset at the centre has no outward direction, so a random one stands in and nothing is
  // divided by zero.
  return length > 1e-6f ? v / length : random.OnUnitSphere();
}

}  // namespace

void ParticleSystem::Awake() {
  // Must come before Play, whose bursts at time zero already draw from this generator.
  random_.Seed(world().random().NextU64());
  world().Get<EffectsService>().Add(*this);
  if (settings.playOnAwake) Play();
}

void ParticleSystem::OnDestroy() {
  if (EffectsService* effects = world().TryGet<EffectsService>()) effects->Remove(*this);
}

void ParticleSystem::Play() {
  emitting_ = true;
  // Drops the fraction left from earlier play. StartCycle leaves it alone, so a looping system
  // carries it from one cycle into the next.
  owed_ = 0;
  StartCycle();
}

// Bursts at the very start come out at once, so that a one-shot puff shows on the frame it is played.
void ParticleSystem::StartCycle() {
  time_ = 0;
  for (const Burst& b : settings.bursts)
    if (b.time <= 0) Emit(b.count);
}

void ParticleSystem::Stop() { emitting_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
  if (static_cast<int>(particles_.size()) >= settings.maxParticles) return;
  const ParticleSettings& s = settings;
  Vec3 offset{0}, direction{0};
  switch (s.shape) {
    case EmitShape::Point:
      direction = random_.OnUnitSphere();
      break;
    case EmitShape::Sphere:
      offset = random_.InsideUnitSphere() * s.radius;
      direction = Direction(offset, random_);
      break;
    case EmitShape::Cone: {
      const Vec2 disc = random_.InsideUnitCircle() * s.radius;
      offset = {disc.x, 0, disc.y};
      direction = InCone(random_, s.coneAngle);
      break;
    }
    case EmitShape::Circle: {
      const float a = random_.Range(0.0f, 2 * kPi);
      direction = {std::cos(a), 0, std::sin(a)};
      offset = direction * s.radius;
      break;
    }
  }
  Particle p;
  p.position = transform().TransformPoint(offset);
  // Normalised after the transform, so the picked speed alone sets the pace. The picks from here
  // down share one random stream, and changing their order changes the look of a given seed.
  p.velocity = glm::normalize(transform().TransformDirection(direction)) * s.speed.Pick(random_);
  // The floor keeps the division of age by lifetime in Collect defined.
  p.lifetime = std::max(s.lifetime.Pick(random_), 1e-3f);
  p.size = s.size.Pick(random_);
  p.rotation = s.rotation.Pick(random_);
  p.spin = s.spin.Pick(random_);
  p.color = s.colorChoices.empty()
                ? Lerp(s.colorA, s.colorB, random_.Value01())
                : s.colorChoices[static_cast<size_t>(random_.Range(0, static_cast<int>(s.colorChoices.size())))];
  particles_.push_back(p);
}

// Emits what falls due in the cycle time (from, to]: bursts whose time lies there, and the rate's share.
void ParticleSystem::EmitDue(float from, float to) {
  // The open lower end stops a burst on a frame boundary from firing twice, and leaves those at
  // time 0 to StartCycle.
  for (const Burst& b : settings.bursts)
    if (b.time > from && b.time <= to) Emit(b.count);
  owed_ += settings.rate * (to - from);
  // At rate 10 and frames of 0.03 s, 0.3 is owed each frame; the fourth reaches 1.2, emits one and
  // carries 0.2.
  const int whole = static_cast<int>(owed_);
  owed_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::Simulate(float dt) {
  dt = std::max(dt, 0.0f);
  // A jump longer than this is a teleport, not a walk: it leaves no trail of particles.
  constexpr float kTeleportDistance = 3;
  const Vec3 here = transform().position();
  // The first call has no earlier position to measure from. The position is recorded even while
  // not emitting, so a later Play does not owe particles for ground already covered.
  const float walked = emitterPlaced_ ? glm::distance(here, lastEmitterPosition_) : 0;
  if (emitting_ && walked < kTeleportDistance) owed_ += std::max(settings.rateOverDistance, 0.0f) * walked;
  lastEmitterPosition_ = here;
  emitterPlaced_ = true;
  const float duration = std::max(settings.duration, 1e-3f);
  // A long frame may cross the end of a cycle: each piece is emitted in its own cycle.
  float left = dt;
  while (emitting_ && left > 0) {
    // With duration 1, time 0.9 and a frame of 0.3, the first step covers 0.1 and the new cycle
    // gets the other 0.2. A one-shot ends there and drops the rest.
    const float step = std::min(left, duration - time_);
    EmitDue(time_, time_ + step);
    time_ += step;
    left -= step;
    if (time_ < duration) break;
    if (!settings.looping) {
      emitting_ = false;
      break;
    }
    StartCycle();
  }

  // Particles born above are aged and moved by the whole frame too, so one whose life is no longer
  // than the frame is removed before it is drawn.
  for (Particle& p : particles_) p.age += dt;
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Clamped so that a long frame stops particles instead of reversing them: drag 5 over 0.25 s
  // would give -0.25.
  const float keep = std::max(0.0f, 1 - settings.drag * dt);
  for (Particle& p : particles_) {
    p.velocity = (p.velocity + settings.gravity * dt) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    // The floor is world height 0, whatever the emitter's height. Gravity pulls a landed particle
    // below it again on later frames, and this puts it back.
    if (settings.landOnFloor && p.position.y < 0) {
      p.position.y = 0;
      p.velocity = Vec3{0};
      p.spin = 0;
    }
  }
}

void ParticleSystem::Collect(DrawList& list, const ViewInfo& view) {
  const int layer = gameObject().layer();
  if (particles_.empty() || (view.cullingMask & (1u << layer)) == 0) return;
  DrawList::SpriteBatch& batch = list.AddSprites(settings.texture, settings.blend, layer);
  batch.vertices.reserve(particles_.size() * 4);
  for (const Particle& p : particles_) {
    // Stays below 1, since Simulate removes particles that have reached their lifetime.
    const float t = p.age / p.lifetime;
    Color c = p.color;
    if (!settings.colorOverLife.empty()) {
      const Color k = settings.colorOverLife.Evaluate(t);
      c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    const float size = p.size * settings.sizeOverLife.Evaluate(t);
    const float a = p.rotation * kDegToRad;
    // Half the width along the camera's axes turned by the rotation: size 0.2 with aspect 1 by
    // 0.45 makes a quad 0.2 wide and 0.09 high.
    const Vec3 right =
        (std::cos(a) * view.cameraRight + std::sin(a) * view.cameraUp) * (size * settings.aspect.x * 0.5f);
    const Vec3 up = (std::cos(a) * view.cameraUp - std::sin(a) * view.cameraRight) * (size * settings.aspect.y * 0.5f);
    const Vec4 colour = c.ToVec4();
    batch.vertices.push_back({p.position - right - up, {0, 0}, colour});
    batch.vertices.push_back({p.position + right - up, {1, 0}, colour});
    batch.vertices.push_back({p.position + right + up, {1, 1}, colour});
    batch.vertices.push_back({p.position - right + up, {0, 1}, colour});
  }
}

}  // namespace ps
