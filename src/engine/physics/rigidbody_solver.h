#pragma once
// One physics step of the rigid bodies: integrate, sweep each body's shape against the colliders around it,
// bounce and slide at the first contact, push out of what still overlaps, and put slow bodies to sleep.
#include <set>
#include <vector>

#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace ps {

class RigidbodySolver {
 public:
  explicit RigidbodySolver(Physics& physics) : physics_(physics) {}
  void Step(float dt);

 private:
  struct Mover {
    Rigidbody* body;
    const Physics::Proxy* proxy;  // its solid collider, or null when it has none
  };
  std::vector<Mover> Movers();
  void Advance(const Mover& m, float h);
  Vec3 Sweep(const Mover& m, const WorldShape& shape, float h);
  Vec3 PushOut(const Mover& m, const WorldShape& shape, float h);
  void Respond(const Mover& m, const Physics::Proxy& other, const Vec3& normal, const Vec3& point, float h);
  void Settle(Rigidbody& body, float h);

  Physics& physics_;
  std::vector<Physics::BodyContact> touching_;  // every contact of this step, repeats included
  std::set<Physics::PairKey> raised_;           // the contacts reported as new in this step
};

// The sphere or capsule a body collides as.
WorldShape BodyShape(const WorldShape& collider);
// The turn (rad/s about each world axis) that lays a body of this collider shape down on a support whose
// normal is given: a box on its widest face, a capsule along its length; none for a sphere or once flat.
Vec3 SettleSpin(const WorldShape& collider, const Vec3& normal);

}  // namespace ps
