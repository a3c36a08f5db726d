/*
 * Tests the rules by which the boost spawner picks a point and notices the player coming towards
 * one. The fixture sets the spawner's public fields and calls its methods directly. Almost no
 * frames are run, so state changes only through the calls a test makes, and in the approach test
 * the order of those calls matters.
 */
#include "progression/boost_spawn_manager.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.h"

namespace ps {
namespace {

// A spawner with three points and a stand-in for the player, nothing else.
class SpawnRules : public ::testing::Test {
 protected:
  void SetUp() override {
    world.BeginBatch();
    player = &world.CreateObject("Player");
    gate = &world.CreateObject("Room");
    spawner = &world.CreateObject("Spawner").AddComponent<BoostSpawnManager>();
    spawner->player = player->transform();
    // The tests name these points by index: 0 and 1 lie on opposite sides at equal distance from
    // the line x = 0, and 2 lies on that line.
    for (const Vec3& at : {Vec3{4, 0, 0}, Vec3{-4, 0, 0}, Vec3{0, 0, 2}}) {
      GameObject& marker = world.CreateObject("Point");
      marker.transform().SetPosition(at);
      spawner->spawnLocations.push_back({.location = marker.transform()});
    }
    world.EndBatch();
  }
  void PlaceAt(Vec3 at) { player->transform().SetPosition(at); }
  // Turns the answer into an index by its distance from the vector's start, which holds only while
  // the spawner returns a pointer into spawnLocations; null becomes -1.
  int Closest() {
    const BoostSpawnManager::SpawnLocation* point = spawner->GetClosestFreeLocation();
    return point ? static_cast<int>(point - spawner->spawnLocations.data()) : -1;
  }

  World world;
  GameObject* player = nullptr;
  GameObject* gate = nullptr;
  BoostSpawnManager* spawner = nullptr;
};

TEST_F(SpawnRules, TheNearestFreeOpenPointIsChosenAndTheEarlierOneOnATie) {
  struct Case {
    const char* what;
    Vec3 player;
    bool firstInUse, thirdBehindClosedRoom, thirdBehindOpenRoom, allInUse;
    int expected;
  };
  // In the first row the player is 0.5 from point 2 and about 4.27 from the others. In the tie he
  // is about 6.4 from points 0 and 1 and 7 from point 2. At (3, 0, 0) point 0 is 1 away but in
  // use, so point 2 at about 3.6 beats point 1 at 7.
  const Case cases[] = {
      {"nearest", {0, 0, 1.5f}, false, false, false, false, 2},
      {"a tie goes to the earlier point", {0, 0, -5}, false, false, false, false, 0},
      {"a point in use is skipped", {3, 0, 0}, true, false, false, false, 2},
      {"a point behind a closed room is skipped", {0, 0, 1.5f}, false, true, false, false, 0},
      {"a point behind an open room is used", {0, 0, 1.5f}, false, false, true, false, 2},
      {"no free point", {0, 0, 0}, false, false, false, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets all but the location, so that no flag or room carries over from the case before.
    for (auto& point : spawner->spawnLocations) point = {.location = point.location};
    PlaceAt(c.player);
    spawner->spawnLocations[0].inUse = c.firstInUse || c.allInUse;
    spawner->spawnLocations[1].inUse = c.allInUse;
    spawner->spawnLocations[2].inUse = c.allInUse;
    if (c.thirdBehindClosedRoom || c.thirdBehindOpenRoom) spawner->spawnLocations[2].needEnabled = *gate;
    // Matters only in the two cases that tie point 2 to the room.
    gate->SetActive(c.thirdBehindOpenRoom);
    EXPECT_EQ(Closest(), c.expected);
  }
}

TEST_F(SpawnRules, APointWhoseRoomIsGoneIsNeverUsed) {
  spawner->spawnLocations[2].needEnabled = *gate;
  PlaceAt({0, 0, 1.5f});
  world.Destroy(*gate);
  // Lets the destruction go through before the point is asked for.
  world.Frame(0.02);
  // Point 2 is only 0.5 away, yet a lost room must not count as no room needed; points 0 and 1
  // then tie and the earlier wins.
  EXPECT_EQ(Closest(), 0) << "the room's point stays closed, the others remain";
}

TEST_F(SpawnRules, ThePlayerApproachesOnceHeHasComeHalfAUnitNearer) {
  const BoostSpawnManager::SpawnLocation& point = spawner->spawnLocations[0];  // at (4, 0, 0)
  // Starts the memory where the player stands, so the first call sees no movement.
  spawner->lastPosition = {0, 0, 0};
  PlaceAt({0, 0, 0});
  EXPECT_FALSE(spawner->IsPlayerApproaching(point)) << "standing still is no approach";
  EXPECT_FALSE(spawner->IsPlayerApproaching(point));
  PlaceAt({0.3f, 0, 0});
  EXPECT_FALSE(spawner->IsPlayerApproaching(point)) << "0.3 nearer since the approach began";
  PlaceAt({0.6f, 0, 0});
  EXPECT_TRUE(spawner->IsPlayerApproaching(point)) << "0.6 nearer";
  EXPECT_EQ(spawner->approachingCount, 0) << "the count starts again after an approach";

  // From 3.4 back to 3.8 away, which ends the approach. The next one is measured from 3.5, the
  // place of the following call: at 3.2 he has gained 0.3, at 2.9 he has gained 0.6. Measured from
  // 3.8, the call at 3.2 would already have answered true.
  PlaceAt({0.2f, 0, 0});
  EXPECT_FALSE(spawner->IsPlayerApproaching(point)) << "moving away";
  PlaceAt({0.5f, 0, 0});
  EXPECT_FALSE(spawner->IsPlayerApproaching(point)) << "the approach began again where he turned";
  PlaceAt({0.8f, 0, 0});
  EXPECT_FALSE(spawner->IsPlayerApproaching(point)) << "0.3 nearer since he turned";
  // With the check at 2.9 below, this places the limit for close enough between 2.9 and 3.2.
  EXPECT_FALSE(spawner->isPlayerCloseEnough(point)) << "3.2 away";
  PlaceAt({1.1f, 0, 0});
  EXPECT_TRUE(spawner->IsPlayerApproaching(point)) << "0.6 nearer since he turned";
  EXPECT_TRUE(spawner->isPlayerCloseEnough(point)) << "2.9 away";
}

}  // namespace
}  // namespace ps
