/*
 * Places spheres and boxes through a small fixture and queries them at once, without ever running
 * a frame, so the answers must follow the components' present state. The overlap tests cover
 * buffer limits, order, filtering and moved colliders; the cast tests cover which surface is hit
 * and at what distance.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

class PhysicsQuery : public ::testing::Test {
 protected:
  SphereCollider& Ball(Vec3 at, float radius = 0.25f, bool trigger = false) {
    GameObject& g = world.CreateObject("ball");
    g.transform().SetPosition(at);
    auto& s = g.AddComponent<SphereCollider>();
    s.radius = radius;
    s.isTrigger = trigger;
    return s;
  }
  BoxCollider& Wall(Vec3 at, Vec3 size) {
    GameObject& g = world.CreateObject("wall");
    g.transform().SetPosition(at);
    auto& b = g.AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }
  World world;
  // Initialised from `world`, so it must stay declared after it.
  Physics& physics = world.Get<Physics>();
};

TEST_F(PhysicsQuery, OverlapFillsNoMoreThanTheBufferInCreationOrder) {
  std::vector<Collider*> made;
  // All 40 centres lie between x = 0 and 0.39, well within the query's radius of 2, so the
  // capacity alone limits the result.
  for (int i = 0; i < 40; ++i) made.push_back(&Ball({0.01f * static_cast<float>(i), 0, 0}, 0.1f, true));
  // One slot more than the capacity passed below; the last one shows whether the query writes past
  // its limit.
  Collider* hits[31] = {};
  hits[30] = nullptr;
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 2, Layers::kAll, hits, 30), 30);
  EXPECT_EQ(hits[30], nullptr);  // the slot past the capacity is untouched
  for (int i = 0; i < 30; ++i) EXPECT_EQ(hits[i], made[static_cast<size_t>(i)]);
  // A capacity of zero is a valid call that finds room for nothing.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 2, Layers::kAll, hits, 0), 0);
}

TEST_F(PhysicsQuery, LayersTriggersAndDisabledCollidersAreFiltered) {
  SphereCollider& solid = Ball({0, 0, 0});
  SphereCollider& trigger = Ball({0.2f, 0, 0}, 0.25f, true);
  SphereCollider& other = Ball({-0.2f, 0, 0});
  other.gameObject().SetLayer(5);
  Collider* hits[8] = {};
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Layers::kAll, hits, 8), 3);
  // Triggers are reported unless the caller asks to ignore them, hence 3 hits above and 2 here.
  ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Layers::kAll, hits, 8, QueryTriggers::Ignore), 2);
  EXPECT_EQ(hits[0], &solid);
  EXPECT_EQ(hits[1], &other);
  ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 1, 1u << 5, hits, 8), 1);
  EXPECT_EQ(hits[0], &other);
  // Two different ways of taking a collider out: switching off the component itself, and
  // deactivating the object that holds it.
  trigger.SetEnabled(false);
  other.gameObject().SetActive(false);
  ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 1, Layers::kAll, hits, 8), 1);
  EXPECT_EQ(hits[0], &solid);
  EXPECT_FALSE(physics.CheckSphere({5, 0, 0}, 1));
  // The sphere reaches back to x = -0.1 and so touches the solid ball, the one collider still
  // active. The one at x = 5 above reaches no further than x = 4.
  EXPECT_TRUE(physics.CheckSphere({0.9f, 0, 0}, 1));
}

TEST_F(PhysicsQuery, QueriesSeeCollidersWhereTheyStandNow) {
  SphereCollider& s = Ball({0, 0, 0});
  Collider* hits[2] = {};
  // Querying before the move matters: the collider has then been found at its old place, and an
  // outdated record of it would show up in the next two checks.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.5f, Layers::kAll, hits, 2), 1);
  // Far enough to change grid cells: it must be found at the new place only.
  s.transform().SetPosition({9, 0, 0});
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.5f, Layers::kAll, hits, 2), 0);
  EXPECT_EQ(physics.OverlapSphere({9, 0, 0}, 0.5f, Layers::kAll, hits, 2), 1);
  // A parent's move carries the child's collider.
  GameObject& parent = world.CreateObject("parent");
  // The parent is still at the origin here, so the ball stays at (9, 0, 0) and the parent's later
  // move takes it to (9, 7, 0).
  s.transform().SetParent(&parent.transform());
  parent.transform().SetPosition({0, 7, 0});
  EXPECT_EQ(physics.OverlapSphere({9, 7, 0}, 0.5f, Layers::kAll, hits, 2), 1);
  // So does an edit of the collider's own fields.
  s.radius = 2;
  // The query centre is 2 m from the ball's, which the old radius of 0.25 could not reach.
  EXPECT_EQ(physics.OverlapSphere({11, 7, 0}, 0.1f, Layers::kAll, hits, 2), 1);
}

TEST_F(PhysicsQuery, RaycastFindsTheNearestSurface) {
  // Created out of order along the ray (10, 5, 7), so that neither the first nor the last wall
  // made is the nearest.
  Wall({10, 0, 0}, {1, 4, 4});
  BoxCollider& near = Wall({5, 0, 0}, {1, 4, 4});
  Wall({7, 0, 0}, {1, 4, 4});
  SphereCollider& ball = Ball({3, 0, 0}, 0.5f, true);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 100, Layers::kAll, &hit, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider, &near);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  // The direction has length 2, yet the distance is still in world units: the ball's surface is at
  // 3 - 0.5 = 2.5.
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {2, 0, 0}, 100, Layers::kAll, &hit));
  EXPECT_EQ(hit.collider, &ball);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Stops 0.1 short of the near wall's face at 4.5.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {1, 0, 0}, 4.4f, Layers::kAll, &hit, QueryTriggers::Ignore));
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 1, 0}, 100, Layers::kAll, &hit));
  // Starting inside the near wall, the ray passes out of it and finds the next one.
  ASSERT_TRUE(physics.Raycast({5, 0, 0}, {1, 0, 0}, 100, Layers::kAll, &hit));
  // The next face is at 7 - 0.5 = 6.5, which is 1.5 from the start. Counting the exit from the
  // first wall at x = 5.5 would give 0.5.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
}

TEST_F(PhysicsQuery, SphereCastStopsWhereTheSphereFirstTouches) {
  GameObject& g = world.CreateObject("turned");
  g.transform().SetPosition({6, 0, 0});
  g.transform().SetLocalEulerAngles({0, 45, 0});
  g.AddComponent<BoxCollider>().size = {2, 2, 2};
  RaycastHit hit;
  // The box's vertical edge faces the sphere at x = 6 - sqrt 2.
  ASSERT_TRUE(physics.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 20, Layers::kAll, &hit));
  // The distance is how far the sphere's centre travels, about 4.09, while the hit point lies on
  // the box's edge, a radius further on at about 4.59.
  EXPECT_NEAR(hit.distance, 6 - std::sqrt(2.0f) - 0.5f, 2e-3f);
  EXPECT_NEAR(hit.point.x, 6 - std::sqrt(2.0f), 2e-3f);
  // Passing the edge with 0.1 to spare misses it; 0.1 too little touches.
  EXPECT_FALSE(physics.SphereCast({0, 0, std::sqrt(2.0f) + 0.6f}, 0.5f, {1, 0, 0}, 20, Layers::kAll, &hit));
  EXPECT_TRUE(physics.SphereCast({0, 0, std::sqrt(2.0f) + 0.4f}, 0.5f, {1, 0, 0}, 20, Layers::kAll, &hit));
}

}  // namespace
}  // namespace ps
