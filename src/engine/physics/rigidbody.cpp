/*
 * Turns pushes into motion and keeps the sleep state the solver reads. Forces gather as
 * accelerations that the solver spreads over its substeps, then clears; impulses change velocity
 * at once.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace ps {

namespace {
// A body lighter than this (kg) would turn any force into an explosion.
constexpr float kMinMass = 1e-4f;
}  // namespace

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  const float m = std::max(mass, kMinMass);
  switch (mode) {
    case ForceMode::Force:
      // With mass 2, a force of 10 adds 5 m/s^2.
      acceleration_ += force / m;
      break;
    case ForceMode::Acceleration:
      acceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  // The inertia of a solid unit sphere: 2/5 m r^2 with r = 1.
  const float inertia = 0.4f * std::max(mass, kMinMass);
  switch (mode) {
    case ForceMode::Force:
      angularAcceleration_ += torque / inertia;
      break;
    case ForceMode::Acceleration:
      angularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += torque / inertia;
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
  WakeUp();
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  // After settling, this stands at the full delay; without the reset a slow body would sleep again
  // within one substep.
  stillFor_ = 0;
}

void Rigidbody::Sleep() {
  sleeping_ = true;
  // Advance wakes the body when this version differs or either velocity is nonzero, hence the
  // zeroing below.
  sleptAt_ = transform().version();
  velocity = angularVelocity = Vec3{0, 0, 0};
  acceleration_ = angularAcceleration_ = Vec3{0, 0, 0};
}

void Rigidbody::OnEnable() { world().Get<Physics>().Register(*this); }

void Rigidbody::OnDisable() {
  // Movers passes over colliders whose body has a negative index.
  solverIndex_ = -1;
  if (Physics* physics = world().TryGet<Physics>()) physics->Unregister(*this);
}

}  // namespace ps
