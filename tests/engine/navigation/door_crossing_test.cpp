// Two crowds swapping rooms through one narrow door: the jam every restaurant door risks at rush hour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "support/nav_test_scene.h"

namespace ps {
namespace {

constexpr float kDoorWidth = 1.4f;  // m
constexpr int kPerRoom = 30;
constexpr float kStoppingDistance = 0.3f;  // m
constexpr double kTimeLimit = 120;         // s of game time
constexpr double kFrame = 1.0 / 30;        // s

struct Walker {
  Ref<NavMeshAgent> agent;
  Vec3 goal;
};

// Spots on a 5 x 6 grid in the room on the side `side` (-1 west, +1 east), far enough apart that a walker
// fits between two who stand on theirs, and clear of the door.
Vec3 Spot(float side, int i) {
  const int col = i % 5, row = i / 5;
  return {side * (2.6f + 1.6f * static_cast<float>(col)), 0, -4.25f + 1.7f * static_cast<float>(row)};
}

std::vector<Walker> Populate(World& world, int (*priority)(int)) {
  std::vector<Walker> walkers;
  for (int i = 0; i < 2 * kPerRoom; ++i) {
    const bool west = i < kPerRoom;
    GameObject& g = world.CreateObject("walker");
    g.transform().SetPosition(Spot(west ? -1.0f : 1.0f, i % kPerRoom));
    auto& a = g.AddComponent<NavMeshAgent>();
    a.stoppingDistance = kStoppingDistance;
    a.speed = 2.5f;
    a.avoidancePriority = priority(i);
    walkers.push_back({Ref<NavMeshAgent>(a), Spot(west ? 1.0f : -1.0f, (i * 7) % kPerRoom)});
  }
  return walkers;
}

// m on the ground from the walker to its goal.
float Off(const Walker& w) {
  const Vec3 p = w.agent->nextPosition();
  return glm::distance(Vec2{p.x, p.z}, Vec2{w.goal.x, w.goal.z});
}

bool AllArrived(const std::vector<Walker>& walkers) {
  for (const Walker& w : walkers)
    if (Off(w) > 2 * kStoppingDistance) return false;
  return true;
}

struct PriorityMix {
  const char* name;
  int (*of)(int walker);
  bool ranked;  // the priorities differ, so the more important should get through sooner
};

class DoorCrossing : public ::testing::TestWithParam<PriorityMix> {};

// Equal priorities are the hard case: nobody outranks anybody, so only the jam breaker lets one side go.
INSTANTIATE_TEST_SUITE_P(Priorities, DoorCrossing,
                         ::testing::Values(PriorityMix{"Mixed", [](int i) { return (i * 37) % 100; }, true},
                                           PriorityMix{"AllEqual", [](int) { return 50; }, false},
                                           PriorityMix{"ThreeRanks", [](int i) { return i % 3 * 40; }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(DoorCrossing, SixtyAgentsSwapRoomsThroughOneDoorAndAllArrive) {
  World world;
  navtest::TwoRooms::Build(world, kDoorWidth);
  std::vector<Walker> walkers = Populate(world, GetParam().of);
  for (Walker& w : walkers) ASSERT_TRUE(w.agent->SetDestination(w.goal));
  for (const Walker& w : walkers) EXPECT_EQ(w.agent->pathStatus(), NavPathStatus::Complete);

  double t = 0;
  std::vector<double> arrivedAt(walkers.size(), kTimeLimit);
  while (t < kTimeLimit && !AllArrived(walkers)) {
    world.Frame(kFrame);
    t += kFrame;
    for (size_t i = 0; i < walkers.size(); ++i)
      if (arrivedAt[i] == kTimeLimit && Off(walkers[i]) <= 2 * kStoppingDistance) arrivedAt[i] = t;
  }
  int arrived = 0;
  for (const Walker& w : walkers) {
    const Vec3 p = w.agent->nextPosition();
    if (Off(w) <= 2 * kStoppingDistance)
      ++arrived;
    else
      ADD_FAILURE() << "priority " << w.agent->avoidancePriority << " stuck " << Off(w) << " m from its goal at ("
                    << p.x << ", " << p.z << ")";
  }
  EXPECT_EQ(arrived, 2 * kPerRoom) << "after " << t << " s of game time";
  RecordProperty("seconds", std::to_string(t));

  if (!GetParam().ranked) return;
  // Mean arrival time of the most important third, the middle and the least important third.
  double sum[3] = {}, count[3] = {};
  for (size_t i = 0; i < walkers.size(); ++i) {
    const int third = std::clamp(walkers[i].agent->avoidancePriority * 3 / 100, 0, 2);
    sum[third] += arrivedAt[i];
    count[third] += 1;
  }
  for (int k = 0; k < 3; ++k) ASSERT_GT(count[k], 0);
  EXPECT_LT(sum[0] / count[0], sum[1] / count[1]);
  EXPECT_LT(sum[1] / count[1], sum[2] / count[2]);
}

}  // namespace
}  // namespace ps
