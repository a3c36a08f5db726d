/*
 * Walks agents through a scene of two rooms joined by a door and checks where they go, how fast,
 * and whom they make way for. SetDestination plans a path at once, world.Frame moves the
 * simulation on, and nextPosition gives the simulated spot, which the transform follows unless
 * updatePosition is off. Waiting is counted in game time with an upper limit, so an agent that
 * gets stuck fails a check instead of hanging the run. Distances are mostly measured on the
 * ground, leaving height out.
 */
#include "engine/navigation/nav_mesh_agent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation.h"
#include "support/nav_test_scene.h"

namespace ps {
namespace {

using navtest::TwoRooms;

constexpr float kDoor = 1.4f;
constexpr double kFrame = 1.0 / 30;

// The dividing wall stands at x = 0 with the west room at negative x, and the door is centred on z
// = 0. A goal on the other side at z = 3 therefore forces a detour.
class AgentTest : public ::testing::Test {
 protected:
  void SetUp() override { TwoRooms::Build(world, kDoor); }

  // The object is placed before the agent is added, so the agent comes up on the mesh at that spot
  // and can be queried before any frame has run.
  NavMeshAgent& Spawn(Vec3 at, int priority = 50) {
    GameObject& g = world.CreateObject("agent");
    g.transform().SetPosition(at);
    auto& a = g.AddComponent<NavMeshAgent>();
    a.avoidancePriority = priority;
    return a;
  }
  // Runs frames until `done` holds or `seconds` of game time pass; returns whether it held.
  template <class F>
  bool RunUntil(double seconds, F done) {
    // The condition is asked before each frame and once more after the last, so one that comes
    // true in the final frame still counts. Tests also use it to gather minima and maxima along
    // the way, and pass one that returns false just to let time go by.
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      world.Frame(kFrame);
    }
    return done();
  }
  float Ground(Vec3 a, Vec3 b) { return glm::distance(Vec2{a.x, a.z}, Vec2{b.x, b.z}); }

  World world;
};

TEST_F(AgentTest, APathIsReadyAsSoonAsTheDestinationIsSet) {
  NavMeshAgent& a = Spawn({-5, 0, 3});
  EXPECT_TRUE(a.isOnNavMesh());
  ASSERT_TRUE(a.SetDestination({5, 0, 3}));
  EXPECT_TRUE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
  EXPECT_LT(Ground(a.destination(), {5, 0, 3}), 0.05f);
  const float expected = world.Get<Navigation>().CalculatePath({-5, 0, 3}, {5, 0, 3}).Length();
  EXPECT_NEAR(a.remainingDistance(), expected, 0.01f);
  // The straight line is 10 m. By the middle of the door it is 2 * sqrt(5 * 5 + 3 * 3), about 11.7
  // m, and a little less when the corner is cut.
  EXPECT_GT(a.remainingDistance(), 10.5f);  // round by the door, not through the wall

  // A goal far off the mesh is refused, and the path the agent had is dropped with it.
  EXPECT_FALSE(a.SetDestination({40, 0, 40}));
  EXPECT_FALSE(a.hasPath());
  EXPECT_EQ(a.remainingDistance(), 0);
}

// The way left is kept from the corners behind the first while the walker only walks on: it must still be
// the path's length from where the walker stands, up to the door's corner, past it, and after a new goal
// that is reached round the same corner.
TEST_F(AgentTest, TheWayLeftIsThePathFromWhereTheWalkerStandsAllTheWay) {
  NavMeshAgent& a = Spawn({-5, 0, 4});
  ASSERT_TRUE(a.SetDestination({5, 0, 4}));
  Navigation& nav = world.Get<Navigation>();
  bool newGoal = false;
  int frames = 0;
  // 600 frames are 20 s. The checks after the loop tell an arrival from a timeout.
  while (!a.hasArrived() && frames < 600) {
    world.Frame(kFrame);
    ++frames;
    const float fresh = nav.CalculatePath(a.nextPosition(), a.destination()).Length();
    ASSERT_NEAR(a.remainingDistance(), fresh, 0.02f) << "frame " << frames;
    // The goal changes once, while the walker is still west of the door. The length is compared
    // again before another frame runs, which catches one left over from the old goal.
    if (!newGoal && a.nextPosition().x > -3) {
      newGoal = true;
      ASSERT_TRUE(a.SetDestination({5, 0, 1.5f}));
      ASSERT_NEAR(a.remainingDistance(), nav.CalculatePath(a.nextPosition(), a.destination()).Length(), 0.02f);
    }
  }
  EXPECT_TRUE(newGoal);
  EXPECT_TRUE(a.hasArrived());
}

TEST_F(AgentTest, WalksThroughTheDoorStopsAndFacesTheWayItWalked) {
  NavMeshAgent& a = Spawn({-5, 0, 3});
  a.stoppingDistance = 0.2f;
  ASSERT_TRUE(a.SetDestination({5, 0, 3}));
  world.Frame(kFrame);
  EXPECT_GT(glm::length(a.desiredVelocity()), 0);
  EXPECT_LE(glm::length(a.velocity()), a.speed + 1e-4f);
  ASSERT_TRUE(RunUntil(20, [&] { return a.hasArrived(); }));
  EXPECT_LE(Ground(a.nextPosition(), {5, 0, 3}), a.stoppingDistance);
  EXPECT_EQ(a.transform().position(), a.nextPosition());
  // A further second shows that the agent comes to rest within the stopping distance and does not
  // drift on.
  RunUntil(1, [] { return false; });
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
  EXPECT_LE(Ground(a.nextPosition(), {5, 0, 3}), a.stoppingDistance);
  // The last leg runs from the door to (5, 3): up and to the east.
  const Vec3 f = a.transform().forward();
  // Taken from the middle of the door, the direction is (5, 3) / 5.83, about (0.86, 0.51), well
  // above both limits.
  EXPECT_GT(f.x, 0.5f);
  EXPECT_GT(f.z, 0.1f);
}

TEST_F(AgentTest, UnlockingARoomMidRunLetsTheAgentThroughOnceTheTilesAreRebuilt) {
  GameObject& fence = TwoRooms::Fence(world, kDoor);
  NavMeshAgent& a = Spawn({-5, 0, 0});
  ASSERT_TRUE(a.SetDestination({5, 0, 0}));
  // A closed door still gives a path that SetDestination accepts. It ends on the near side, and
  // hasArrived then speaks of that end and not of the goal.
  EXPECT_EQ(a.pathStatus(), NavPathStatus::Partial);
  ASSERT_TRUE(RunUntil(10, [&] { return a.hasArrived(); }));
  EXPECT_LT(a.nextPosition().x, 0);  // waiting at the fence

  fence.SetActive(false);
  // The destination is not set again: the agent has to plan anew by itself. hasArrived still holds
  // from the stop at the fence, so the distance to the real goal is tested instead.
  ASSERT_TRUE(RunUntil(10, [&] { return Ground(a.nextPosition(), {5, 0, 0}) <= 2 * a.stoppingDistance; }));
  EXPECT_EQ(a.pathStatus(), NavPathStatus::Complete);
}

// A rebuild of the very tile an agent walks on costs it no step.
TEST_F(AgentTest, AgentsKeepWalkingThroughATileRebuild) {
  GameObject& counter = navtest::Wall(world, {-5, 0, 0}, {2, 1, 0.6f});
  NavMeshAgent& a = Spawn({-9, 0, -2});
  ASSERT_TRUE(a.SetDestination({-1, 0, -2}));
  // Lets the agent reach full speed first, or its start would count as a loss of speed below.
  RunUntil(1, [] { return false; });
  ASSERT_GT(glm::length(a.velocity()), 0.9f * a.speed);
  const uint64_t before = world.Get<Navigation>().meshVersion();
  counter.SetActive(false);
  float slowest = a.speed;
  RunUntil(0.5, [&] {
    slowest = std::min(slowest, glm::length(a.velocity()));
    return false;
  });
  // Proves that a rebuild fell within the half second, without which the speed check would say
  // nothing.
  EXPECT_GT(world.Get<Navigation>().meshVersion(), before);
  EXPECT_GT(slowest, 0.9f * a.speed);
  EXPECT_TRUE(RunUntil(10, [&] { return a.hasArrived(); }));
}

TEST_F(AgentTest, WithoutUpdatePositionTheTransformStaysAndTheSimulationWalks) {
  NavMeshAgent& a = Spawn({-5, 0, 3});
  // With both updates off the transform is left to the game, and the simulated spot is found only
  // through nextPosition.
  a.updatePosition = false;
  a.updateRotation = false;
  const Vec3 placed = a.transform().position();
  const Quat facing = a.transform().rotation();
  ASSERT_TRUE(a.SetDestination({-5, 0, -3}));
  ASSERT_TRUE(RunUntil(10, [&] { return a.hasArrived(); }));
  EXPECT_LE(Ground(a.nextPosition(), {-5, 0, -3}), a.stoppingDistance);
  EXPECT_EQ(a.transform().position(), placed);
  EXPECT_EQ(a.transform().rotation(), facing);
}

TEST_F(AgentTest, AnAgentDestroyedMidWalkLeavesTheOthersWalking) {
  NavMeshAgent& doomed = Spawn({-5, 0, 1});
  NavMeshAgent& other = Spawn({-5, 0, -1});
  ASSERT_TRUE(doomed.SetDestination({5, 0, 1}));
  ASSERT_TRUE(other.SetDestination({5, 0, -1}));
  // The plain reference dangles once the object is gone, so a Ref is taken beforehand. It reads
  // false after the frame that follows Destroy.
  Ref<NavMeshAgent> ref(doomed);
  RunUntil(1, [] { return false; });
  world.Destroy(doomed.gameObject());
  world.Frame(kFrame);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(RunUntil(20, [&] { return other.hasArrived(); }));
}

TEST_F(AgentTest, ADisabledAgentStandsOutOfAvoidanceAndSnapsBackOnWhenEnabled) {
  NavMeshAgent& walker = Spawn({-8, 0, 2});
  NavMeshAgent& parked = Spawn({-5, 0, 2});
  const Vec3 parkedAt = parked.transform().position();
  parked.SetEnabled(false);
  EXPECT_FALSE(parked.hasPath());
  EXPECT_FALSE(parked.SetDestination({5, 0, 2}));
  ASSERT_TRUE(walker.SetDestination({-2, 0, 2}));
  // Starts above any distance that counts; the two begin 3 m apart, on the same line z = 2.
  float closest = 10;
  RunUntil(6, [&] {
    closest = std::min(closest, Ground(walker.nextPosition(), parked.transform().position()));
    return walker.hasArrived();
  });
  EXPECT_TRUE(walker.hasArrived());
  EXPECT_LT(closest, 0.1f);  // walked straight through where the disabled one stands
  EXPECT_EQ(parked.transform().position(), parkedAt);

  parked.transform().SetPosition({0, 1, 3});  // inside the wall
  parked.SetEnabled(true);
  EXPECT_TRUE(parked.isOnNavMesh());
  // The mesh begins about 0.5 m from the middle of the wall on both sides, and either side will
  // do, hence the fabs. Enabling moves the transform there too.
  EXPECT_NEAR(std::fabs(parked.nextPosition().x), 0.5f, 0.1f);
  EXPECT_EQ(parked.transform().position(), parked.nextPosition());
}

TEST_F(AgentTest, WarpAndMovesByTheGameRestartFromTheNewSpot) {
  NavMeshAgent& a = Spawn({-5, 0, 3});
  ASSERT_TRUE(a.SetDestination({-5, 0, -3}));
  ASSERT_TRUE(a.Warp({5, 0, 3}));
  // Warp drops the path, unlike the plain move of the transform below, after which the agent plans
  // its way to the same goal from the new spot.
  EXPECT_FALSE(a.hasPath());
  EXPECT_LT(Ground(a.nextPosition(), {5, 0, 3}), 0.01f);

  ASSERT_TRUE(a.SetDestination({5, 0, -3}));
  a.transform().SetPosition({-5, 0, 0});  // the game teleports it; it keeps its errand
  ASSERT_TRUE(RunUntil(20, [&] { return a.hasArrived(); }));
  EXPECT_LE(Ground(a.nextPosition(), {5, 0, -3}), a.stoppingDistance);
}

TEST_F(AgentTest, StandingAgentsAndObstaclesAreWalkedRound) {
  NavMeshAgent& standing = Spawn({-5, 0, 0});
  GameObject& crate = world.CreateObject("crate");
  crate.transform().SetPosition({-5, 0.5f, 2.5f});
  // An obstacle does not carve unless told to, so the mesh stays whole here and the walker has to
  // steer round by avoidance.
  auto& obstacle = crate.AddComponent<NavMeshObstacle>();
  obstacle.radius = 0.5f;
  // Each straight line runs through the centre of what is in the way: z = 0 for the standing
  // agent, z = 2.5 for the crate.
  std::vector<NavMeshAgent*> walkers{&Spawn({-9, 0, 0}), &Spawn({-9, 0, 2.5f})};
  ASSERT_TRUE(walkers[0]->SetDestination({-1, 0, 0}));
  ASSERT_TRUE(walkers[1]->SetDestination({-1, 0, 2.5f}));
  float nearStanding = 10, nearCrate = 10;
  const bool arrived = RunUntil(15, [&] {
    nearStanding = std::min(nearStanding, Ground(walkers[0]->nextPosition(), standing.nextPosition()));
    nearCrate = std::min(nearCrate, Ground(walkers[1]->nextPosition(), crate.transform().position()));
    return walkers[0]->hasArrived() && walkers[1]->hasArrived();
  });
  EXPECT_TRUE(arrived);
  // Bodies touch when their centres are the sum of their radii apart; 5 cm of overlap is let pass.
  EXPECT_GT(nearStanding, 2 * standing.radius - 0.05f);
  EXPECT_GT(nearCrate, obstacle.radius + walkers[1]->radius - 0.05f);
  EXPECT_LT(Ground(standing.nextPosition(), {-5, 0, 0}), 0.01f);  // not shoved
}

// Six customers queue across half the room; six walkers cross it, the lower ones round the end of the line.
TEST_F(AgentTest, WalkersCrossingAQueueGoRoundItAndLeaveItInPlace) {
  std::vector<NavMeshAgent*> queue, walkers;
  std::vector<Vec3> places;
  for (int i = 0; i < 6; ++i) {
    // The line reaches from z = -4.3 to -4.3 + 5 * 0.75 = -0.55. Neighbours are too close together
    // for a walker to pass between them.
    NavMeshAgent& c = Spawn({-5, 0, -4.3f + 0.75f * static_cast<float>(i)});
    // A goal on its own spot makes each customer an agent with an errand that is already where it
    // wants to be, unlike the idle one in the test above.
    ASSERT_TRUE(c.SetDestination(c.nextPosition()));
    queue.push_back(&c);
    places.push_back(c.nextPosition());
  }
  for (int i = 0; i < 6; ++i) {
    // The lanes run from z = -4 to -4 + 5 * 1.5 = 3.5. The first three, at -4, -2.5 and -1, lead
    // straight into the queue.
    NavMeshAgent& w = Spawn({-9, 0, -4 + 1.5f * static_cast<float>(i)});
    ASSERT_TRUE(w.SetDestination({-1, 0, -4 + 1.5f * static_cast<float>(i)}));
    walkers.push_back(&w);
  }
  float shoved = 0;
  const bool crossed = RunUntil(15, [&] {
    // Keeps the worst shove of all frames, so a customer who is pushed away and walks back still
    // counts.
    for (size_t i = 0; i < queue.size(); ++i) shoved = std::max(shoved, Ground(queue[i]->nextPosition(), places[i]));
    return std::all_of(walkers.begin(), walkers.end(), [](NavMeshAgent* w) { return w->hasArrived(); });
  });
  EXPECT_TRUE(crossed);
  EXPECT_LT(shoved, 0.15f);
}

// Two walkers meet head on in the open. Each case: their priorities, and which of them must swerve.
TEST_F(AgentTest, HeadOnTheLessImportantGivesWayAndTheMoreImportantKeepsItsLine) {
  struct Case {
    int west, east;
    bool westSwerves, eastSwerves;
  };
  // Equal numbers split the avoiding in half, so both have to leave the line.
  const Case cases[] = {{10, 90, false, true}, {90, 10, true, false}, {50, 50, true, true}};
  constexpr float kSwerve = 0.2f;  // m off the straight line
  for (const Case& c : cases) {
    // A world per case keeps the last case's agents out of the way. Spawn works on the fixture's
    // world, so a local version is needed.
    World w;
    TwoRooms::Build(w, kDoor);
    auto spawn = [&](Vec3 at, int priority) -> NavMeshAgent& {
      GameObject& g = w.CreateObject("agent");
      g.transform().SetPosition(at);
      auto& a = g.AddComponent<NavMeshAgent>();
      a.avoidancePriority = priority;
      return a;
    };
    NavMeshAgent& west = spawn({-9, 0, 2}, c.west);
    NavMeshAgent& east = spawn({-1, 0, 2}, c.east);
    ASSERT_TRUE(west.SetDestination({-1, 0, 2}));
    ASSERT_TRUE(east.SetDestination({-9, 0, 2}));
    float westOff = 0, eastOff = 0;
    for (int i = 0; i < 300 && !(west.hasArrived() && east.hasArrived()); ++i) {
      w.Frame(kFrame);
      westOff = std::max(westOff, std::fabs(west.nextPosition().z - 2));
      eastOff = std::max(eastOff, std::fabs(east.nextPosition().z - 2));
    }
    SCOPED_TRACE(testing::Message() << "priorities " << c.west << " / " << c.east);
    EXPECT_TRUE(west.hasArrived() && east.hasArrived());
    // Equality checks both directions: whoever gives way must leave the line by more than 0.2 m,
    // and whoever does not must stay within it.
    EXPECT_EQ(westOff > kSwerve, c.westSwerves) << westOff;
    EXPECT_EQ(eastOff > kSwerve, c.eastSwerves) << eastOff;
  }
}

// Bad numbers from game data leave the agent standing where it was, never at not-a-number.
TEST_F(AgentTest, NonsenseSettingsAndTargetsKeepTheAgentFinite) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  NavMeshAgent& a = Spawn({-5, 0, 3});
  EXPECT_FALSE(a.SetDestination({nan, 0, 0}));
  EXPECT_FALSE(a.SetDestination({inf, 0, -inf}));
  // Bad targets are refused, but bad settings are not: the destination below is accepted and the
  // agent simply stays within 5 cm of its place.
  a.speed = nan;
  a.acceleration = -4;
  a.angularSpeed = nan;
  a.radius = -1;
  ASSERT_TRUE(a.SetDestination({-5, 0, -3}));
  RunUntil(1, [] { return false; });
  const Vec3 p = a.nextPosition();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_LT(Ground(p, {-5, 0, 3}), 0.05f);
  EXPECT_TRUE(a.isOnNavMesh());
}

// One scene, run twice: every position of every frame is the same.
TEST(AgentDeterminism, SameInputsGiveSamePaths) {
  auto run = [] {
    World world;
    TwoRooms::Build(world, kDoor);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 12; ++i) {
      GameObject& g = world.CreateObject("agent");
      // Even agents start in the west and odd ones in the east, two to a row, with goals mirrored
      // in x and z. Agent 3 goes from (5, -2) to (-5, 2), so all of them have to use the door.
      const float side = i % 2 ? 1.0f : -1.0f;
      g.transform().SetPosition({side * 5, 0, -3.0f + static_cast<float>(i / 2)});
      auto& a = g.AddComponent<NavMeshAgent>();
      a.avoidancePriority = (i * 29) % 100;
      a.SetDestination({-side * 5, 0, 3.0f - static_cast<float>(i / 2)});
      agents.push_back(&a);
    }
    std::vector<Vec3> trace;
    for (int f = 0; f < 300; ++f) {
      world.Frame(kFrame);
      for (NavMeshAgent* a : agents) trace.push_back(a->nextPosition());
    }
    return trace;
  };
  const std::vector<Vec3> first = run();
  // Compared exactly, without tolerance: 300 frames of 12 agents make 3600 positions.
  EXPECT_EQ(first, run());
}

}  // namespace
}  // namespace ps
