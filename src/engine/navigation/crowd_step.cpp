// One frame's walk of every enabled agent: each asks its path for a velocity (aimed round any standing group
// that blocks it), avoidance picks what it really takes (all from the same snapshot, so the order of agents
// does not matter), they move, and bodies left overlapping are pushed apart by priority.
#include <DetourNavMeshQuery.h>

#include <algorithm>

#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/way_round.h"

namespace ps {
namespace {

constexpr float kNeighbourRange = 4.0f;     // m beyond touching: two walkers closing at top speed, over the horizon
constexpr size_t kMaxNeighbours = 10;       // nearest bodies avoidance weighs
constexpr float kHorizon = 0.75f;           // s, collisions later than this do not matter yet
constexpr float kSeparationReach = 0.2f;    // m of gap within which walkers ease apart
constexpr float kSeparationWeight = 0.5f;   // of top speed, at touching
constexpr int kOverlapPasses = 3;           // rounds of pushing apart; chains of bodies settle in a few
constexpr float kWayRoundLookahead = 3.0f;  // m along its line within which a standing group is gone round

Vec2 Ground(const Vec3& v) { return {v.x, v.z}; }

// The nearest bodies to `self` (by distance, then by index for equal distances).
std::vector<AvoidanceBody> Near(const std::vector<AvoidanceBody>& bodies, size_t self) {
  std::vector<std::pair<float, size_t>> found;
  const AvoidanceBody& me = bodies[self];
  for (size_t j = 0; j < bodies.size(); ++j) {
    if (j == self) continue;
    const float d = glm::distance(me.position, bodies[j].position) - me.radius - bodies[j].radius;
    if (d < kNeighbourRange) found.emplace_back(d, j);
  }
  std::sort(found.begin(), found.end());
  if (found.size() > kMaxNeighbours) found.resize(kMaxNeighbours);
  std::vector<AvoidanceBody> out;
  for (const auto& f : found) out.push_back(bodies[f.second]);
  return out;
}

// Eases apart from the bodies this one has to avoid before they touch, so that crowds keep a gap.
Vec2 Separation(const AvoidanceBody& self, const std::vector<AvoidanceBody>& near, float speed) {
  Vec2 push{0};
  for (const AvoidanceBody& n : near) {
    const Vec2 away = self.position - n.position;
    const float dist = glm::length(away);
    const float gap = dist - self.radius - n.radius;
    if (gap >= kSeparationReach || dist < 1e-5f) continue;
    const float closeness = 1 - std::max(gap, 0.0f) / kSeparationReach;
    push += away / dist * closeness * kSeparationWeight * speed * AvoidanceShare(self, n);
  }
  return push;
}

}  // namespace

std::vector<AvoidanceBody> Navigation::Bodies(const std::vector<NavMeshAgent*>& walkers, double now) const {
  std::vector<AvoidanceBody> bodies;
  bodies.reserve(walkers.size() + obstacles_.size());
  for (size_t i = 0; i < walkers.size(); ++i) {
    const NavMeshAgent& a = *walkers[i];
    AvoidanceBody b;
    b.position = Ground(a.nextPosition());
    b.velocity = Ground(a.velocity());
    b.radius = NavMeshAgent::NonNegative(a.radius);
    b.priority = std::clamp(a.avoidancePriority, 0, 99);
    b.standing = a.standing();
    b.unjamming = a.unjamming(now);
    b.order = i;
    bodies.push_back(b);
  }
  for (const ObstacleEntry& e : obstacles_) {
    const NavMeshObstacle* o = e.obstacle.Get();
    if (!o || !o->isActiveAndEnabled() || e.carving) continue;
    AvoidanceBody b;
    b.position = Ground(e.lastCenter);
    b.velocity = e.velocity;
    b.radius = o->FootprintRadius();
    b.obstacle = b.standing = true;
    b.yields = o->yieldsToJammed;
    b.order = bodies.size();
    bodies.push_back(b);
  }
  return bodies;
}

bool Navigation::Clear(const NavMeshAgent& agent, const Vec3& to) const {
  float t = 0;
  float normal[3];
  dtPolyRef visited[16];
  int n = 0;
  const Vec3 from = agent.nextPosition();
  const Vec3 end{to.x, from.y, to.z};
  query_->raycast(static_cast<dtPolyRef>(agent.polyRef_), &from.x, &end.x, filter_.get(), &t, normal, visited, &n, 16);
  return t > 1.0f;
}

// A walker whose line to its corner is blocked by a standing group heads for the group's nearer end, keeping
// to the side it chose until the line is clear, and never through a wall. While unjamming it pushes through.
Vec3 Navigation::RoundStanding(NavMeshAgent& a, const Vec3& desired, const std::vector<AvoidanceBody>& bodies,
                               size_t self, double now) const {
  const float speed = glm::length(desired);
  if (a.standing() || a.unjamming(now) || speed < 1e-4f) return desired;
  std::vector<WayRound> ways = WaysRound(bodies[self], Ground(a.steerTarget_), kWayRoundLookahead, bodies);
  if (ways.size() == 2 && ways[1].side == a.roundSide_) std::swap(ways[0], ways[1]);
  for (const WayRound& way : ways) {
    const Vec3 point{way.point.x, a.nextPosition().y, way.point.y};
    if (!Clear(a, point)) continue;
    a.roundSide_ = way.side;
    const Vec3 toward{point.x - a.nextPosition().x, 0, point.z - a.nextPosition().z};
    const float len = glm::length(toward);
    return len > 1e-4f ? toward / len * speed : desired;
  }
  a.roundSide_ = 0;
  return desired;
}

void Navigation::UpdateAgents(float dt) {
  if (!query_) return;
  const double now = world().time().time;
  std::vector<NavMeshAgent*> walkers;
  for (const Ref<NavMeshAgent>& r : std::vector<Ref<NavMeshAgent>>(agents_))
    if (NavMeshAgent* a = r.Get(); a && a->isActiveAndEnabled()) walkers.push_back(a);
  for (NavMeshAgent* a : walkers) a->BeginStep();
  std::erase_if(walkers, [](NavMeshAgent* a) { return !a->isOnNavMesh(); });
  if (dt <= 0) return;

  // Every choice is made from the same snapshot, then everyone moves.
  const std::vector<AvoidanceBody> bodies = Bodies(walkers, now);
  std::vector<Vec3> chosen(walkers.size(), Vec3{0});
  for (size_t i = 0; i < walkers.size(); ++i) {
    NavMeshAgent& a = *walkers[i];
    const Vec3 desired = RoundStanding(a, a.PathVelocity(), bodies, i, now);
    if (a.standing()) continue;
    std::vector<AvoidanceBody> near = Near(bodies, i);
    // Someone standing on the walker's own goal holds that spot: it is gone round, never passed through.
    const Vec2 goal = Ground(a.destination());
    for (AvoidanceBody& n : near)
      if (n.yields && glm::length(n.position - goal) <= n.radius + bodies[i].radius) n.yields = false;
    const Vec2 wanted = Ground(desired) + Separation(bodies[i], near, a.topSpeed());
    const Vec2 v = ChooseVelocity(bodies[i], wanted, near, {a.topSpeed(), kHorizon});
    chosen[i] = Vec3{v.x, 0, v.y};
  }
  for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->Steer(chosen[i], dt);

  // Pushing apart moves the walkers and nothing else, so the bodies are taken once and only their places follow.
  std::vector<AvoidanceBody> moved = Bodies(walkers, now);
  for (int pass = 0; pass < kOverlapPasses; ++pass) {
    const std::vector<Vec2> moves = SeparateOverlaps(moved);
    for (size_t i = 0; i < walkers.size(); ++i) {
      if (glm::length(moves[i]) <= 0) continue;
      walkers[i]->MoveTo(walkers[i]->nextPosition() + Vec3{moves[i].x, 0, moves[i].y});
      moved[i].position = Ground(walkers[i]->nextPosition());
    }
  }
  for (NavMeshAgent* a : walkers) a->EndStep(dt, now);
}

}  // namespace ps
