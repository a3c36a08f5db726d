/*
 * Queries the navigation mesh of two rooms directly, with samples, paths, rays and edges, and then
 * changes the scene to see how the mesh follows. A change leaves tiles waiting: BuildNow finishes
 * them at once, while world.Frame works them off a few at a time. After editing a mesh already in
 * use, a test does one or the other before it looks again. Expected places are worked out from the
 * floor plan and allow an error of about a voxel.
 */
#include "engine/navigation/navigation.h"

#include <DetourNavMesh.h>
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_debug.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "support/nav_test_scene.h"

namespace ps {
namespace {

using navtest::TwoRooms;

constexpr float kDoor = 1.4f;
// The wall's face plus the agent radius: the nearest a walker's centre comes to the wall at x = 0.
constexpr float kClearance = TwoRooms::kWallThickness * 0.5f + 0.35f;
constexpr float kCell = 0.1f;  // the mesh is true to within about a voxel

class NavigationTest : public ::testing::Test {
 protected:
  void SetUp() override { TwoRooms::Build(world, kDoor); }
  Navigation& nav() { return world.Get<Navigation>(); }
  World world;
};

TEST_F(NavigationTest, SamplePositionFindsTheFloorARadiusAwayFromWalls) {
  // The point is inside the dividing wall, with floor equally near on both sides, hence the fabs
  // below.
  const NavMeshHit inWall = nav().SamplePosition({0, 0, 3}, 1.0f);
  ASSERT_TRUE(inWall.hit);
  EXPECT_NEAR(std::fabs(inWall.position.x), kClearance, kCell);
  EXPECT_NEAR(inWall.position.y, 0, kCell);

  const NavMeshHit open = nav().SamplePosition({-5, 0.5f, 2}, 1.0f);
  ASSERT_TRUE(open.hit);
  EXPECT_NEAR(glm::distance(open.position, Vec3(-5, 0, 2)), 0, kCell);

  // Off the floor by far more than the search radius of 1 m.
  EXPECT_FALSE(nav().SamplePosition({40, 0, 40}, 1.0f).hit);
}

TEST_F(NavigationTest, PathsRunThroughTheDoorAndStopShortOfAFence) {
  const NavMeshPath path = nav().CalculatePath({-5, 0, 3}, {5, 0, 3});
  ASSERT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.back().x, 5, kCell);
  bool throughDoor = false;
  // A corner has to lie in the opening itself: within 1 m of the wall's line and half a door's
  // width of the door's middle.
  for (const Vec3& c : path.corners) throughDoor |= std::fabs(c.x) < 1 && std::fabs(c.z) < kDoor * 0.5f;
  EXPECT_TRUE(throughDoor);
  EXPECT_GT(path.Length(), 10.5f);

  GameObject& fence = TwoRooms::Fence(world, kDoor);
  // Puts the fence into the mesh now instead of over the coming frames.
  nav().BuildNow();
  const NavMeshPath blocked = nav().CalculatePath({-5, 0, 3}, {5, 0, 3});
  ASSERT_EQ(blocked.status, NavPathStatus::Partial);
  // The partial path ends in the west room, about as near to the wall as a walker can stand.
  EXPECT_LT(blocked.corners.back().x, -kClearance + kCell);

  fence.SetActive(false);
  nav().BuildNow();
  EXPECT_EQ(nav().CalculatePath({-5, 0, 3}, {5, 0, 3}).status, NavPathStatus::Complete);
}

// The walkable area is both rooms less a radius along every wall, plus the passage through the door.
TEST_F(NavigationTest, TheMeshCoversTheRoomsLessARadiusAtTheWalls) {
  nav().BuildNow();
  const MeshData tris = NavMeshTriangles(*nav().detourMesh());
  ASSERT_FALSE(tris.indices.empty());
  float area = 0;
  for (size_t i = 0; i < tris.indices.size(); i += 3) {
    const Vec3 a = tris.vertices[tris.indices[i]].position, b = tris.vertices[tris.indices[i + 1]].position,
               c = tris.vertices[tris.indices[i + 2]].position;
    // The cross product gives two things at once: its length is twice the triangle's area, and the
    // sign of y tells which way the triangle faces.
    const Vec3 n = glm::cross(b - a, c - a);
    EXPECT_GT(n.y, 0);  // facing up
    area += 0.5f * glm::length(n);
  }
  // Each room is 10 x 10 m. The width loses the clearance at the dividing wall and a radius at the
  // outer edge, the depth a radius at both ends.
  const float width = 10 - kClearance - 0.35f, depth = 10 - 2 * 0.35f;
  // A radius off each side leaves 1.4 - 0.7 = 0.7 m of the opening, and the strip spans the
  // clearance on both sides of the wall.
  const float passage = 2 * kClearance * (kDoor - 2 * 0.35f);
  // Voxels make the edges true to about a cell all along them.
  const float edges = 2 * 2 * (width + depth);
  EXPECT_NEAR(area, 2 * width * depth + passage, kCell * edges);
  EXPECT_NEAR(tris.bounds.min.x, -10 + 0.35f, kCell);
  EXPECT_NEAR(tris.bounds.max.z, 5 - 0.35f, kCell);
}

TEST_F(NavigationTest, RaycastStopsAtTheWallButPassesTheDoor) {
  const NavMeshHit wall = nav().Raycast({-3, 0, 3}, {3, 0, 3});
  ASSERT_TRUE(wall.hit);
  EXPECT_NEAR(wall.position.x, -kClearance, kCell);
  // The normal points back towards the start of the ray, and the distance counts from there, at x
  // = -3.
  EXPECT_NEAR(wall.normal.x, -1, 0.05f);
  EXPECT_NEAR(wall.distance, 3 - kClearance, kCell);

  // This ray runs down the middle of the door. Without a hit, the position is the ray's end.
  const NavMeshHit door = nav().Raycast({-3, 0, 0}, {3, 0, 0});
  EXPECT_FALSE(door.hit);
  EXPECT_NEAR(door.position.x, 3, 1e-4f);
}

TEST_F(NavigationTest, ClosestEdgeIsTheNearerWall) {
  // The dividing wall's edge is about 1.5 m away and the outer one, at z = 4.65, is 1.65 m away,
  // so the dividing wall wins by a little.
  const NavMeshHit edge = nav().FindClosestEdge({-2, 0, 3});
  ASSERT_TRUE(edge.hit);
  EXPECT_NEAR(edge.distance, 2 - kClearance, kCell);
  EXPECT_NEAR(edge.position.x, -kClearance, kCell);
}

// A fence going away rebuilds only the tiles round it, a couple a frame.
TEST_F(NavigationTest, AChangeRebuildsOnlyTheTilesItTouchesSpreadOverFrames) {
  GameObject& fence = TwoRooms::Fence(world, kDoor);
  // Builds the mesh with the fence in it, so the tile references below have a settled state to
  // start from.
  world.Frame(0.02);
  // Held across the rebuild, which replaces tiles inside this same mesh object.
  dtNavMesh& mesh = *nav().detourMesh();
  const TileCoord far = TileAt(nav().settings(), -9, -4);
  const TileCoord near = TileAt(nav().settings(), 0, 0);
  // Detour gives a replaced tile a new reference, so comparing references tells a rebuilt tile
  // from an untouched one.
  const dtTileRef farBefore = mesh.getTileRefAt(far.x, far.z, 0);
  const dtTileRef nearBefore = mesh.getTileRefAt(near.x, near.z, 0);
  // 0 means no tile at all, and two zeros would also compare equal later on.
  ASSERT_NE(farBefore, 0u);

  fence.SetActive(false);
  world.Frame(0.02);
  EXPECT_GT(nav().pendingTiles(), 0);  // four tiles meet at the door; one goes in a frame
  // Limited to ten frames, so a queue that does not empty fails the next check instead of looping
  // on.
  for (int i = 0; i < 10 && nav().pendingTiles() > 0; ++i) world.Frame(0.02);
  EXPECT_EQ(nav().pendingTiles(), 0);
  EXPECT_EQ(mesh.getTileRefAt(far.x, far.z, 0), farBefore);
  EXPECT_NE(mesh.getTileRefAt(near.x, near.z, 0), nearBefore);
  EXPECT_EQ(nav().CalculatePath({-5, 0, 3}, {5, 0, 3}).status, NavPathStatus::Complete);
}

// Feet on the floor: the mesh lies on a floor's top, to within half a voxel's height wherever the floor is.
TEST(NavigationHeights, TheMeshLiesOnTheFloorTop) {
  for (float y : {0.0f, 0.37f, 1.0f, -0.52f, 2.013f}) {
    World world;
    // The height given here is that of the floor's top, which is what the hit is measured against.
    navtest::Floor(world, {0, y, 0}, {10, 0.2f, 10});
    const NavMeshHit hit = world.Get<Navigation>().SamplePosition({1.3f, y + 0.3f, 1.7f}, 1.0f);
    ASSERT_TRUE(hit.hit) << y;
    EXPECT_NEAR(hit.position.y, y, 0.5f * world.Get<Navigation>().settings().cellHeight + 1e-4f) << y;
  }
}

TEST_F(NavigationTest, SettingsOutOfRangeAreRefusedAndNewOnesRebuild) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Changes one field of the default settings, so each entry below is refused for that field
  // alone.
  const auto with = [](auto change) {
    NavMeshSettings s;
    change(s);
    return s;
  };
  const NavMeshSettings bad[] = {
      with([](NavMeshSettings& s) { s.cellSize = 0; }),      with([&](NavMeshSettings& s) { s.agentRadius = nan; }),
      with([](NavMeshSettings& s) { s.agentClimb = 3; }),    with([](NavMeshSettings& s) { s.tileSizeCells = 4; }),
      with([](NavMeshSettings& s) { s.tilesPerFrame = 0; }), with([](NavMeshSettings& s) { s.minHeight = 30; }),
  };
  const bool printing = Log::IsEnabled();
  // The refusals are expected, so they are not printed. They are still counted, one error for each
  // of the six entries.
  Log::SetEnabled(false);
  const int errors = Log::ErrorCount();
  for (const NavMeshSettings& s : bad) EXPECT_FALSE(nav().Configure(s));
  EXPECT_EQ(Log::ErrorCount() - errors, static_cast<int>(std::size(bad)));
  // The switch is shared by the whole process, so later tests need it back as it was.
  Log::SetEnabled(printing);
  EXPECT_EQ(nav().settings().cellSize, NavMeshSettings{}.cellSize);

  // A wider walker keeps further from the wall.
  ASSERT_TRUE(nav().Configure(with([](NavMeshSettings& s) { s.agentRadius = 0.6f; })));
  // Asked without BuildNow: the new radius must already show in the first query after Configure.
  const NavMeshHit inWall = nav().SamplePosition({0, 0, 3}, 1.0f);
  ASSERT_TRUE(inWall.hit);
  EXPECT_NEAR(std::fabs(inWall.position.x), TwoRooms::kWallThickness * 0.5f + 0.6f, kCell);
}

// A scene load replaces the whole floor plan; the new one is there in full on the first frame.
TEST(NavigationScenes, ANewSceneIsBuiltWholeAtOnce) {
  World world;
  world.RegisterScene("rooms", [](World& w) { TwoRooms::Build(w, kDoor); });
  world.RegisterScene("yard", [](World& w) { navtest::Floor(w, {30, 0, 30}, {20, 0.2f, 20}); });
  world.OpenSceneNow("rooms");
  Navigation& nav = world.Get<Navigation>();
  EXPECT_TRUE(nav.SamplePosition({-5, 0, 0}, 0.5f).hit);
  // Unlike OpenSceneNow, this takes effect in the frames that follow. No tile may be left waiting
  // after them, and the old rooms must be gone.
  world.LoadScene("yard");
  world.Frame(0.02);
  world.Frame(0.02);
  EXPECT_EQ(nav.pendingTiles(), 0);
  EXPECT_TRUE(nav.SamplePosition({25, 0, 35}, 0.5f).hit);
  EXPECT_FALSE(nav.SamplePosition({-5, 0, 0}, 0.5f).hit);
}

TEST_F(NavigationTest, CarvingObstaclesCutTheMeshOthersDoNot) {
  GameObject& crate = world.CreateObject("crate");
  crate.transform().SetPosition({-5, 0.5f, 0});
  auto& obstacle = crate.AddComponent<NavMeshObstacle>();
  obstacle.shape = NavMeshObstacle::Shape::Box;
  obstacle.size = {2, 1, 2};
  nav().BuildNow();
  EXPECT_NEAR(nav().SamplePosition({-5, 0, 0}, 0.1f).distance, 0, kCell);  // steered round, not cut

  obstacle.carve = true;
  nav().BuildNow();
  const NavMeshHit pushed = nav().SamplePosition({-5, 0, 0}, 2.0f);
  ASSERT_TRUE(pushed.hit);
  // The box reaches 1 m from its centre and the radius adds 0.35. The larger of the two offsets is
  // the one across the side where the point came out.
  EXPECT_NEAR(std::max(std::fabs(pushed.position.x + 5), std::fabs(pushed.position.z)), 1 + 0.35f, kCell);

  // A nudge below the threshold rebuilds nothing; a real move cuts anew and heals the old spot.
  const uint64_t cut = nav().meshVersion();
  crate.transform().SetPosition({-5 + 0.5f * obstacle.carveMoveThreshold, 0.5f, 0});
  nav().BuildNow();
  EXPECT_EQ(nav().meshVersion(), cut);
  crate.transform().SetPosition({-8, 0.5f, -3});
  nav().BuildNow();
  EXPECT_TRUE(nav().SamplePosition({-5, 0, 0}, 0.1f).hit);
  EXPECT_FALSE(nav().SamplePosition({-8, 0, -3}, 0.5f).hit);
}

TEST_F(NavigationTest, ASourceThatGrowsAddsFloor) {
  EXPECT_FALSE(nav().SamplePosition({15, 0, 0}, 0.5f).hit);
  // 8 m wide round x = 14, the terrace spans 10 to 18 and continues the room's floor: 15 is on it,
  // 20 is not.
  GameObject& terrace = navtest::Floor(world, {14, 0, 0}, {8, 0.2f, 10});
  nav().BuildNow();
  EXPECT_TRUE(nav().SamplePosition({15, 0, 0}, 0.1f).hit);
  EXPECT_FALSE(nav().SamplePosition({20, 0, 0}, 0.5f).hit);
  auto* source = terrace.GetComponent<NavMeshSource>();
  // At 16 m wide round the same centre it spans 6 to 22, so 20 is now on the floor. Where it
  // overlaps the room the floor stays usable.
  source->SetBox(NavMeshSource::Kind::Floor, source->center(), {16, 0.2f, 10});
  nav().BuildNow();
  EXPECT_TRUE(nav().SamplePosition({20, 0, 0}, 0.1f).hit);
}

}  // namespace
}  // namespace ps
