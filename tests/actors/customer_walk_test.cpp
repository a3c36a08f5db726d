// A customer's walk to a spot that someone else already stands on: it ends beside the spot, so that the
// customer goes on with its road (drinks, pays, leaves) instead of pressing against the other for ever.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "actors/customer_fixture.h"

namespace ps {
namespace {

Routine WalkThenNote(TestCustomer& customer, Vec3 to, double& arrivedAt) {
  co_await customer.GoTo(to);
  arrivedAt = customer.world().time().time;
}

TEST_F(CustomerTest, AWalkToASpotSomeoneStandsOnEndsBesideIt) {
  constexpr Vec3 kSpot{0, 0, 0};
  floor.world.BeginBatch();
  GameObject& standingObject = floor.world.CreateObject("standing");
  TestCustomer& standing = standingObject.AddComponent<TestCustomer>();
  kit::BuildCustomer(standingObject, standing);
  GameObject& walkerObject = floor.world.CreateObject("walker");
  TestCustomer& walker = walkerObject.AddComponent<TestCustomer>();
  kit::BuildCustomer(walkerObject, walker);
  floor.world.EndBatch();
  floor.world.Frame(FloorWorld::kFrame);
  standing.TeleportTo(kSpot);
  walker.TeleportTo({0, 0, -6});
  // The one on the spot drinks there: its agent is off while it stands, as in a queue.
  floor.Run(1);
  standing.agent->SetEnabled(false);

  double arrivedAt = -1;
  const double start = floor.Now();
  walker.StartRoutine(WalkThenNote(walker, kSpot, arrivedAt));
  ASSERT_TRUE(RunUntil([&] { return arrivedAt >= 0; }, 15))
      << "the walk never ended; the walker stands at " << walker.transform().position().z;
  EXPECT_LT(arrivedAt - start, 8) << "it gave up soon after it stopped getting nearer";
  const float apart = glm::distance(walker.transform().position(), kSpot);
  EXPECT_LE(apart, BaseCustomer::kBesideTargetDistance + 0.05f) << "it ended beside the spot, not far from it";
  EXPECT_GT(apart, 0.3f) << "the spot really was taken";
}

}  // namespace
}  // namespace ps
