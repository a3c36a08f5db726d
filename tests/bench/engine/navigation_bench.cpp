// What navigation costs a frame: 50 (and 100) walkers in a 30 x 30 m floor plan, moved by one whole game frame,
// against one update of a bare DetourCrowd on the very same mesh; and what building the mesh costs.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "support/nav_test_scene.h"

namespace ps {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kHalf = 15;  // m, half the side of the floor

// A 30 x 30 m hall cut by two walls with doors, like a dining room, a kitchen and a store.
void BuildHall(World& world) {
  navtest::Floor(world, {0, 0, 0}, {2 * kHalf, 0.2f, 2 * kHalf});
  navtest::Wall(world, {-5, 0, -8}, {0.3f, 2.5f, 14});
  navtest::Wall(world, {-5, 0, 9}, {0.3f, 2.5f, 12});
  navtest::Wall(world, {6, 0, -3}, {18, 2.5f, 0.3f});
}

// Where walker i heads on its n-th errand: spread over the hall, the same every run.
Vec3 Errand(int i, int n) {
  const int k = (i * 7919 + n * 104729) % 841;
  return {-14 + static_cast<float>(k % 29), 0, -14 + static_cast<float>(k / 29)};
}

struct Hall {
  World world;
  std::vector<NavMeshAgent*> agents;
  std::vector<int> errands;
  explicit Hall(int count) {
    BuildHall(world);
    for (int i = 0; i < count; ++i) {
      GameObject& g = world.CreateObject("walker");
      g.transform().SetPosition(Errand(i, 0));
      auto& a = g.AddComponent<NavMeshAgent>();
      a.avoidancePriority = (i * 37) % 100;
      agents.push_back(&a);
      errands.push_back(1);
      a.SetDestination(Errand(i, 1));
    }
  }
  void GiveNewErrands() {
    for (size_t i = 0; i < agents.size(); ++i)
      if (agents[i]->hasArrived()) agents[i]->SetDestination(Errand(static_cast<int>(i), ++errands[i]));
  }
};

void BM_GameFrame(benchmark::State& state) {
  Hall hall(static_cast<int>(state.range(0)));
  for (int i = 0; i < 120; ++i) hall.world.Frame(kFrame);  // walkers under way
  double walking = 0;
  for (auto _ : state) {
    hall.world.Frame(kFrame);
    hall.GiveNewErrands();
    for (const NavMeshAgent* a : hall.agents) walking += glm::length(a->velocity()) > 0.1f ? 1 : 0;
  }
  state.counters["walking"] = benchmark::Counter(walking, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GameFrame)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

struct CrowdDeleter {
  void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

void BM_BareDetourCrowd(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Hall hall(0);  // the same mesh, without walkers of its own
  Navigation& nav = hall.world.Get<Navigation>();
  nav.BuildNow();
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd(dtAllocCrowd());
  crowd->init(count, 0.35f, nav.detourMesh());
  const dtQueryFilter* filter = crowd->getFilter(0);
  const float extents[3] = {2, 4, 2};
  std::vector<int> errands(static_cast<size_t>(count), 1);
  auto send = [&](int i, int n) {
    const Vec3 goal = Errand(i, n);
    dtPolyRef ref = 0;
    float at[3];
    crowd->getNavMeshQuery()->findNearestPoly(&goal.x, extents, filter, &ref, at);
    crowd->requestMoveTarget(i, ref, at);
  };
  for (int i = 0; i < count; ++i) {
    dtCrowdAgentParams p{};
    p.radius = 0.35f;
    p.height = 1.9f;
    p.maxAcceleration = 8;
    p.maxSpeed = 3.5f;
    p.collisionQueryRange = 12 * p.radius;
    p.pathOptimizationRange = 30 * p.radius;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const Vec3 start = Errand(i, 0);
    crowd->addAgent(&start.x, &p);
    send(i, 1);
  }
  for (int i = 0; i < 120; ++i) crowd->update(static_cast<float>(kFrame), nullptr);
  double walking = 0;
  for (auto _ : state) {
    crowd->update(static_cast<float>(kFrame), nullptr);
    for (int i = 0; i < count; ++i) {
      const dtCrowdAgent* a = crowd->getAgent(i);
      walking += dtVlen(a->vel) > 0.1f ? 1 : 0;
      if (dtVdist2DSqr(a->npos, a->targetPos) < 0.25f) send(i, ++errands[static_cast<size_t>(i)]);
    }
  }
  state.counters["walking"] = benchmark::Counter(walking, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BareDetourCrowd)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BuildWholeMesh(benchmark::State& state) {
  for (auto _ : state) {
    World world;
    BuildHall(world);
    world.Get<Navigation>().BuildNow();
    benchmark::DoNotOptimize(world.Get<Navigation>().meshVersion());
  }
}
BENCHMARK(BM_BuildWholeMesh)->Unit(benchmark::kMillisecond);

// A fence in a door opening and closing: the tiles round it rebuilt, as a room unlock does.
void BM_RebuildAfterAFenceChange(benchmark::State& state) {
  World world;
  BuildHall(world);
  GameObject& fence = navtest::Wall(world, {-5, 0, -0.5f}, {0.3f, 2.5f, 3.2f});
  Navigation& nav = world.Get<Navigation>();
  nav.BuildNow();
  for (auto _ : state) {
    fence.SetActive(!fence.activeSelf());
    nav.BuildNow();
  }
}
BENCHMARK(BM_RebuildAfterAFenceChange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ps
