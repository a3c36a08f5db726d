#pragma once
// A body that the physics step moves: gravity, forces, drag, bounces off colliders and settles to sleep.
// It collides through the first solid collider on its object or its children, approximated by a sphere or
// a capsule (a box counts as the capsule along its longest side), and sweeps that shape each step, so a
// small fast piece cannot pass through a thin floor. Rotation follows the angular velocity; contacts do not
// spin a body up, they turn it to lie flat on what supports it (a box on its widest face, a capsule on its
// side) and otherwise slow its turning.
//
// A sleeping body wakes when pushed, when the game moves it or sets its velocity, when a body runs into it
// and when a solid collider near it goes away.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ps {

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // m/s^2, spread over the next step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

class Rigidbody final : public Component {
 public:
  float mass = 1;                 // kg, > 0
  Vec3 velocity{0, 0, 0};         // m/s
  Vec3 angularVelocity{0, 0, 0};  // radians per second about each world axis
  bool useGravity = true;
  bool isKinematic = false;   // moved by its transform only; others bounce off it
  float drag = 0;             // 1/s, >= 0: the share of velocity lost per second, roughly
  float angularDrag = 0.05f;  // 1/s, >= 0
  float bounciness = 0.2f;    // 0..1: the share of the approach speed kept after a bounce
  float friction = 0.6f;      // >= 0: sliding speed lost per unit of impact speed

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  // Torque in newton metres (Force, Impulse) or radians per second (VelocityChange) or rad/s^2 (Acceleration);
  // the body is treated as a unit sphere of its mass.
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const { return sleeping_; }
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RigidbodySolver;
  Vec3 acceleration_{0, 0, 0};         // m/s^2 gathered for the next step
  Vec3 angularAcceleration_{0, 0, 0};  // rad/s^2 gathered for the next step
  float stillFor_ = 0;                 // seconds the body has been slower than the sleep threshold
  bool sleeping_ = false;
  int solverIndex_ = -1;  // its place among the bodies of the step under way, -1 when not stepped
  uint64_t sleptAt_ = 0;  // its transform's version when it fell asleep: a move by the game wakes it
};

}  // namespace ps
