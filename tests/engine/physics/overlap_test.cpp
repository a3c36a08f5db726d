/*
 * Checks overlap queries against turned and scaled boxes and a capsule, with answers worked out by
 * hand. Each table row pairs a function that builds one collider with a function that runs one
 * query, and the test loop gives every row a world of its own. Most rows come in pairs a few
 * millimetres or centimetres either side of contact, so a query that settles for bounding boxes or
 * drops a separating axis gives a wrong answer in one of them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

// Half the diagonal of the size-2 box's square section: turned 45 degrees about y, its vertical
// edges reach x = 1.414 instead of 1.
const float kRoot2 = std::sqrt(2.0f);

// A unit-half box (size 2) at the origin, turned by the given Euler degrees.
void TurnedBox(World& w, Vec3 degrees) {
  GameObject& g = w.CreateObject("box");
  g.transform().SetLocalEulerAngles(degrees);
  g.AddComponent<BoxCollider>().size = {2, 2, 2};
}

// The same box built from a size-1 collider scaled by 2, so that the world scale must be applied.
void ScaledBox(World& w, Vec3 degrees) {
  GameObject& g = w.CreateObject("box");
  g.transform().SetLocalEulerAngles(degrees);
  g.transform().SetLocalScale({2, 2, 2});
  g.AddComponent<BoxCollider>();
}

// Both functions are stored rather than run while the table is built, because the world they act
// on exists only inside the test loop. The query returns the number of colliders it found.
struct OverlapCase {
  std::string name;
  std::function<void(World&)> build;
  std::function<int(Physics&, Collider**)> query;
  bool expected;
};

// Moves out from the corner (1, 1, 1) along the box's own diagonal, where the corner stays the
// nearest point of the box. The distance to the box is therefore exactly `beyond`: 0.51 clears a
// sphere of radius 0.5 and 0.49 does not.
Vec3 TurnedCorner(Vec3 degrees, float beyond) {
  const Quat q = EulerDegrees(degrees);
  const Vec3 corner = q * Vec3{1, 1, 1};
  return corner + glm::normalize(corner) * beyond;
}

std::vector<OverlapCase> Cases() {
  const Vec3 tilt{30, 45, 10};
  const auto sphere = [](Vec3 c, float r) {
    // Captured by value, since the parameters are gone by the time the query runs. The capacity of
    // 4 must not exceed the test's `hits` array.
    return [=](Physics& p, Collider** out) { return p.OverlapSphere(c, r, Layers::kAll, out, 4); };
  };
  const auto capsule = [](Vec3 a, Vec3 b, float r) {
    return [=](Physics& p, Collider** out) { return p.OverlapCapsule(a, b, r, Layers::kAll, out, 4); };
  };
  const auto box = [](Vec3 c, Vec3 half, Vec3 degrees) {
    return
        [=](Physics& p, Collider** out) { return p.OverlapBox(c, half, EulerDegrees(degrees), Layers::kAll, out, 4); };
  };
  const auto turned = [](Vec3 d) { return [=](World& w) { TurnedBox(w, d); }; };
  const auto scaled = [](Vec3 d) { return [=](World& w) { ScaledBox(w, d); }; };
  const auto capsuleCollider = [](World& w) {
    auto& c = w.CreateObject("capsule").AddComponent<CapsuleCollider>();
    // The height includes both caps: 3 - 2 * 0.5 leaves a core of length 2. A sphere centred at
    // (1.5, 0.5, 0) is 0.707 from the core's end, just over 0.5 + 0.2.
    c.radius = 0.5f, c.height = 3, c.axis = 0;  // along x, core from -1 to 1
  };
  return {
      {"sphere just outside a turned box corner", turned(tilt), sphere(TurnedCorner(tilt, 0.51f), 0.5f), false},
      {"sphere just inside a turned box corner", turned(tilt), sphere(TurnedCorner(tilt, 0.49f), 0.5f), true},
      {"sphere just inside a scaled turned corner", scaled(tilt), sphere(TurnedCorner(tilt, 0.49f), 0.5f), true},
      {"sphere just outside a scaled turned corner", scaled(tilt), sphere(TurnedCorner(tilt, 0.51f), 0.5f), false},
      // Inside the turned box's bounding box, far from the box itself.
      {"sphere in the bounds but off the shape", turned({0, 45, 0}), sphere({1.2f, 0, 1.2f}, 0.1f), false},
      {"sphere on a turned box's vertical edge", turned({0, 45, 0}), sphere({kRoot2 + 0.09f, 0, 0}, 0.1f), true},
      {"capsule above a box top, apart", turned({0, 0, 0}), capsule({-2, 1.5f, 0}, {2, 1.5f, 0}, 0.49f), false},
      {"capsule above a box top, touching", turned({0, 0, 0}), capsule({-2, 1.5f, 0}, {2, 1.5f, 0}, 0.51f), true},
      {"capsule through a box", turned({0, 0, 0}), capsule({-3, 0, 0}, {3, 0.2f, 0}, 0.1f), true},
      // The segment's nearest point to the edge (1, y, 1) is (1.5, 0, 1.5): 0.707 away.
      {"capsule passing a box edge, apart", turned({0, 0, 0}), capsule({3, 0, 0}, {0, 0, 3}, 0.69f), false},
      {"capsule passing a box edge, touching", turned({0, 0, 0}), capsule({3, 0, 0}, {0, 0, 3}, 0.72f), true},
      {"box corner to face, touching", turned({0, 45, 0}), box({2.4f, 0, 0}, {1, 1, 1}, {0, 0, 0}), true},
      {"box corner to face, apart", turned({0, 45, 0}), box({2.43f, 0, 0}, {1, 1, 1}, {0, 0, 0}), false},
      // A vertical edge meets a horizontal one; only their cross axis separates them.
      {"box edge to edge, touching", turned({0, 45, 0}), box({2 * kRoot2 - 0.01f, 0, 0}, {1, 1, 1}, {0, 0, 45}), true},
      {"box edge to edge, apart", turned({0, 45, 0}), box({2 * kRoot2 + 0.01f, 0, 0}, {1, 1, 1}, {0, 0, 45}), false},
      {"sphere beside a capsule's cap, apart", capsuleCollider, sphere({1.5f, 0.5f, 0}, 0.2f), false},
      {"sphere beside a capsule's cap, touching", capsuleCollider, sphere({1.0f, 0.5f, 0.5f}, 0.22f), true},
      {"box against a capsule's side", capsuleCollider, box({0, 1.0f, 0}, {2, 0.49f, 2}, {0, 0, 0}), false},
      {"box against a capsule's side, touching", capsuleCollider, box({0, 0.98f, 0}, {2, 0.49f, 2}, {0, 0, 0}), true},
  };
}

TEST(PhysicsOverlap, ExactShapesDecideEveryCase) {
  for (const OverlapCase& c : Cases()) {
    World world;
    c.build(world);
    Collider* hits[4] = {};
    // With a single collider in the world, a hit means a count of exactly 1, so reporting the same
    // collider twice fails too.
    EXPECT_EQ(c.query(world.Get<Physics>(), hits) == 1, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace ps
