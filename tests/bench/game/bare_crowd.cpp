/*
 * Runs a plain Detour crowd on the caller's mesh, its agents shaped after the active walkers of a
 * world. The constructor reads the world once, places the agents and gives them their first random
 * goals; each update then moves them, counts those under way and sends the arrived ones on. The
 * crowd keeps a pointer to the mesh, so the mesh must outlive it.
 */
#include "bench/game/bare_crowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <random>

#include "bench/game/full_buffet.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/world.h"

namespace ps::bench {
namespace {

constexpr float kArrived = 0.5f;                // m from the target, on the floor plane
constexpr float kSearchExtents[3] = {2, 4, 2};  // m round a start point to find the mesh under it
constexpr float kUnderWay = 0.1f;               // m/s: an agent slower than this is standing
constexpr float kMaxRadius = 0.6f;              // m, the widest walker the crowd takes

// Detour asks for random numbers through a plain function: one fixed sequence, the same every run.
std::minstd_rand& Draws() {
  // The state is shared by the whole process: a second crowd goes on from where the first left the
  // sequence.
  static std::minstd_rand draws(7);
  return draws;
}
float Draw() { return std::uniform_real_distribution<float>(0, 1)(Draws()); }

}  // namespace

void BareCrowd::Deleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

BareCrowd::BareCrowd(const World& world, const dtNavMesh& mesh, int agents) : crowd_(dtAllocCrowd()), count_(agents) {
  crowd_->init(agents, kMaxRadius, const_cast<dtNavMesh*>(&mesh));
  std::vector<const NavMeshAgent*> walkers;
  for (const NavMeshAgent* a : world.FindObjectsOfType<NavMeshAgent>())
    if (a->isActiveAndEnabled()) walkers.push_back(a);
  for (int i = 0; i < agents; ++i) {
    // Walkers are reused in turn when there are fewer of them than agents: with 20 walkers, agent
    // 45 copies walker 5 and starts at the same spot.
    const NavMeshAgent* like = walkers.empty() ? nullptr : walkers[static_cast<size_t>(i) % walkers.size()];
    dtCrowdAgentParams p{};
    p.radius = like ? std::min(like->radius, kMaxRadius) : 0.35f;
    p.height = like ? like->height : 1.9f;
    p.maxAcceleration = like ? like->acceleration : 8;
    p.maxSpeed = like ? like->speed : 3.5f;
    p.collisionQueryRange = 12 * p.radius;
    p.pathOptimizationRange = 30 * p.radius;
    p.separationWeight = 2;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const Vec3 at = like ? like->transform().position() : Vec3{0};
    dtPolyRef ref = 0;
    float start[3];
    crowd_->getNavMeshQuery()->findNearestPoly(&at.x, kSearchExtents, crowd_->getFilter(0), &ref, start);
    crowd_->addAgent(start, &p);
    // A new crowd fills its slots in order, so i is also the agent's index in it.
    Send(i);
  }
}

BareCrowd::~BareCrowd() = default;

void BareCrowd::Send(int agent) {
  dtPolyRef ref = 0;
  float goal[3];
  // If no point is found the agent keeps its old target, and the next update that finds it arrived
  // tries again.
  if (dtStatusSucceed(crowd_->getNavMeshQuery()->findRandomPoint(crowd_->getFilter(0), Draw, &ref, goal)))
    crowd_->requestMoveTarget(agent, ref, goal);
}

double BareCrowd::Update(float delta) {
  const auto start = std::chrono::steady_clock::now();
  crowd_->update(delta, nullptr);
  walking_ = 0;
  for (int i = 0; i < count_; ++i) {
    const dtCrowdAgent* a = crowd_->getAgent(i);
    if (dtVlen(a->vel) > kUnderWay) ++walking_;
    if (dtVdist2DSqr(a->npos, a->targetPos) < kArrived * kArrived) Send(i);
  }
  // The time covers the counting and the new goals too, not only Detour's own step.
  return SecondsSince(start);
}

}  // namespace ps::bench
