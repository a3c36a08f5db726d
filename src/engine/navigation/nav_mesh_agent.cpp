#include "engine/navigation/nav_mesh_agent.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/navigation/navigation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr int kCorridorPolys = 512;        // polygons a corridor holds
constexpr int kMeasureCorners = 32;        // corners summed for the remaining distance
constexpr float kArriveEpsilon = 0.05f;    // m, arrival distance when the stopping distance is smaller
constexpr float kResumeSlack = 0.1f;       // m, an arrived agent pushed further than this walks back
constexpr float kWarpTolerance = 0.01f;    // m, a transform moved further than this by the game is a warp
constexpr float kOptimiseRangeRadii = 30;  // the corridor is straightened this many radii ahead
constexpr float kJamProgress = 0.25f;      // m, the path must shrink this much ...
constexpr float kJamSeconds = 1.5f;        // s, ... within this time, or the agent is jammed
constexpr float kUnjamSeconds = 3.0f;      // s, a jammed agent pushes through its equals this long
constexpr float kTurnMinSpeed = 0.1f;      // m/s, slower than this it keeps facing where it faced

const float* F(const Vec3& v) { return &v.x; }
float* F(Vec3& v) { return &v.x; }

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

Vec3 ClampLength(Vec3 v, float max) {
  const float len = glm::length(v);
  return len > max && len > 0 ? v * (max / len) : v;
}

}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) { corridor_->init(kCorridorPolys); }

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::isOnNavMesh() const {
  return polyRef_ != 0 && nav_ && nav_->detourMesh() &&
         nav_->detourMesh()->isValidPolyRef(static_cast<dtPolyRef>(polyRef_));
}

void NavMeshAgent::OnEnable() {
  nav_ = &world().Get<Navigation>();
  nav_->AddAgent(*this);
  Snap(transform().position());
}

// A disabled agent stands where it is, out of everyone's way, and forgets its path.
void NavMeshAgent::OnDisable() {
  if (nav_) nav_->RemoveAgent(*this);
  ResetPath();
  velocity_ = desired_ = Vec3{0};
}

bool NavMeshAgent::Snap(const Vec3& near) {
  polyRef_ = 0;
  if (!nav_) return false;
  nav_->EnsureBuilt();
  Vec3 nearest{0};
  polyRef_ = nav_->NearestPoly(near, nav_->settings().snapExtents, nearest);
  if (!polyRef_) return false;
  position_ = nearest;
  tail_ = -1;
  cornerCount_ = -1;
  corridor_->reset(static_cast<dtPolyRef>(polyRef_), F(position_));
  if (updatePosition) {
    transform().SetPosition(position_);
    writtenVersion_ = transform().version();
  }
  return true;
}

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!isActiveAndEnabled()) return false;
  ResetPath();
  velocity_ = Vec3{0};
  return Snap(position);
}

void NavMeshAgent::ResetPath() {
  hasPath_ = arrived_ = false;
  pathStatus_ = NavPathStatus::Invalid;
  remaining_ = 0;
  stuckSeconds_ = 0;
  tail_ = -1;
  cornerCount_ = -1;
  if (polyRef_) corridor_->reset(static_cast<dtPolyRef>(polyRef_), F(position_));
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!isActiveAndEnabled() || !nav_) return false;
  requested_ = target;
  if (!isOnNavMesh() && !Snap(updatePosition ? transform().position() : position_)) return false;
  return Replan();
}

bool NavMeshAgent::Replan() {
  Navigation& nav = *nav_;
  dtNavMeshQuery& query = *nav.detourQuery();
  Vec3 end{0};
  const auto endRef = static_cast<dtPolyRef>(nav.NearestPoly(requested_, nav.settings().snapExtents, end));
  const auto startRef = static_cast<dtPolyRef>(polyRef_);
  std::vector<dtPolyRef> path(kCorridorPolys);
  int n = 0;
  if (endRef && startRef)
    query.findPath(startRef, endRef, F(position_), F(end), &nav.detourFilter(), path.data(), &n, kCorridorPolys);
  if (n == 0) {
    ResetPath();
    return false;
  }
  const dtPolyRef last = path[static_cast<size_t>(n - 1)];
  pathStatus_ = last == endRef ? NavPathStatus::Complete : NavPathStatus::Partial;
  if (last != endRef) query.closestPointOnPoly(last, F(requested_), F(end), nullptr);
  corridor_->reset(startRef, F(position_));
  corridor_->setCorridor(F(end), path.data(), n);
  tail_ = -1;
  destination_ = end;
  hasPath_ = true;
  meshVersion_ = nav.meshVersion();
  remaining_ = MeasureRemaining();
  arrived_ = remaining_ <= ArriveDistance();
  bestRemaining_ = remaining_;
  stuckSeconds_ = 0;
  return true;
}

float NavMeshAgent::MeasureRemaining() {
  if (!hasPath_) return 0;
  dtNavMeshQuery* query = nav_->detourQuery();
  const dtQueryFilter* filter = &nav_->detourFilter();
  // The walker's own position comes first and is dropped, which leaves the first corner and the one after.
  cornerCount_ = corridor_->findCorners(corners_, cornerFlags_, cornerPolys_, kSteerCorners, query, filter);
  cornersMesh_ = nav_->meshVersion();
  if (tail_ >= 0 && cornerCount_ > 0 && Vec3{corners_[0], corners_[1], corners_[2]} == tailCorner_)
    return glm::distance(position_, tailCorner_) + tail_;
  float verts[kMeasureCorners * 3];
  unsigned char flags[kMeasureCorners];
  dtPolyRef polys[kMeasureCorners];
  const int n = corridor_->findCorners(verts, flags, polys, kMeasureCorners, query, filter);
  tail_ = -1;
  if (n == 0) return glm::distance(position_, destination_);
  Vec3 from = position_;
  float sum = 0;
  for (int i = 0; i < n; ++i) {
    const Vec3 c{verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]};
    sum += glm::distance(from, c);
    from = c;
  }
  // More corners than counted: the rest of the way is at least the straight line.
  if (!(flags[n - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(from, destination_);
  tailCorner_ = Vec3{verts[0], verts[1], verts[2]};
  tail_ = std::max(0.0f, sum - glm::distance(position_, tailCorner_));
  return sum;
}

float NavMeshAgent::ArriveDistance() const { return std::max(stoppingDistance, kArriveEpsilon); }

void NavMeshAgent::BeginStep() {
  if (updatePosition && transform().version() != writtenVersion_ &&
      glm::distance(transform().position(), position_) > kWarpTolerance) {
    if (Snap(transform().position()) && hasPath_) Replan();
    return;
  }
  if (!isOnNavMesh()) {
    // Off the mesh: its polygon went with a rebuilt tile, or there was no mesh yet.
    if (Snap(polyRef_ ? position_ : (updatePosition ? transform().position() : position_)) && hasPath_) Replan();
    return;
  }
  if (!hasPath_ || meshVersion_ == nav_->meshVersion()) return;
  meshVersion_ = nav_->meshVersion();
  tail_ = -1;  // the corridor's polygons may be shaped anew
  cornerCount_ = -1;
  const bool broken = !corridor_->isValid(corridor_->getPathCount(), nav_->detourQuery(), &nav_->detourFilter());
  if (broken || pathStatus_ == NavPathStatus::Partial) Replan();
}

Vec3 NavMeshAgent::PathVelocity() {
  desired_ = Vec3{0};
  if (standing()) return desired_;
  dtNavMeshQuery* query = nav_->detourQuery();
  const dtQueryFilter* filter = &nav_->detourFilter();
  float* verts = corners_;
  dtPolyRef* polys = cornerPolys_;
  int n = cornerCount_ >= 0 && cornersMesh_ == nav_->meshVersion()
              ? cornerCount_
              : corridor_->findCorners(verts, cornerFlags_, polys, kSteerCorners, query, filter);
  cornerCount_ = -1;  // the straightening and the step change the corridor
  if (n > 1) {
    const float* next = &verts[3];
    // The corners change only when the straightening found a shortcut, which it mostly does not. One buffer
    // for every walker: the game runs on one thread.
    static std::vector<dtPolyRef> before;
    before.assign(corridor_->getPath(), corridor_->getPath() + corridor_->getPathCount());
    corridor_->optimizePathVisibility(next, kOptimiseRangeRadii * radius, query, filter);
    if (!std::equal(before.begin(), before.end(), corridor_->getPath(),
                    corridor_->getPath() + corridor_->getPathCount())) {
      n = corridor_->findCorners(verts, cornerFlags_, polys, kSteerCorners, query, filter);
      tail_ = -1;  // a shortcut: the corners behind the first may be others
    }
  }
  const Vec3 target = n > 0 ? Vec3{verts[0], verts[1], verts[2]} : destination_;
  steerTarget_ = target;
  const Vec3 toward = Flat(target - position_);
  const float len = glm::length(toward);
  if (len < 1e-4f) return desired_;
  float want = topSpeed();
  if (autoBraking) want = std::min(want, std::sqrt(2 * NonNegative(acceleration) * remaining_));
  desired_ = toward / len * want;
  return desired_;
}

void NavMeshAgent::Steer(const Vec3& chosen, float dt) {
  const Vec3 wanted = ClampLength(Flat(chosen), topSpeed());
  velocity_ += ClampLength(wanted - velocity_, NonNegative(acceleration) * dt);
  if (dt <= 0) return;
  const Vec3 before = position_;
  MoveTo(position_ + velocity_ * dt);
  // Walls take what they stop; the velocity is what the agent really did.
  velocity_ = Flat(position_ - before) / dt;
}

void NavMeshAgent::MoveTo(const Vec3& target) {
  if (!isOnNavMesh()) return;
  cornerCount_ = -1;
  if (!corridor_->movePosition(F(target), nav_->detourQuery(), &nav_->detourFilter())) return;
  const float* p = corridor_->getPos();
  position_ = Vec3{p[0], p[1], p[2]};
  polyRef_ = corridor_->getFirstPoly();
}

void NavMeshAgent::EndStep(float dt, double now) {
  if (hasPath_) {
    remaining_ = MeasureRemaining();
    if (arrived_ && remaining_ > ArriveDistance() + kResumeSlack) arrived_ = false;
    if (!arrived_ && remaining_ <= ArriveDistance()) arrived_ = true;
  }
  if (hasPath_ && !standing()) {
    stuckSeconds_ += dt;
    if (remaining_ < bestRemaining_ - kJamProgress) {
      bestRemaining_ = remaining_;
      stuckSeconds_ = 0;
    } else if (stuckSeconds_ > kJamSeconds) {
      unjamUntil_ = now + kUnjamSeconds;
      Replan();
    }
  } else {
    stuckSeconds_ = 0;
    bestRemaining_ = remaining_;
  }
  std::optional<Quat> turned;
  if (updateRotation && glm::length(velocity_) > kTurnMinSpeed) {
    const float goal = std::atan2(velocity_.x, velocity_.z) * kRadToDeg;
    const Vec3 f = transform().forward();
    const float yaw = std::atan2(f.x, f.z) * kRadToDeg;
    const float turn = std::remainder(goal - yaw, 360.0f);
    if (std::fabs(turn) > 1e-3f)
      turned = YawDegrees(yaw + std::clamp(turn, -NonNegative(angularSpeed) * dt, NonNegative(angularSpeed) * dt));
  }
  // Written only when it changed, so that a standing agent does not look moved to renderers and physics; a
  // turn and a step are written together, so that the figure below is marked moved once.
  const bool moved = updatePosition && transform().position() != position_;
  if (turned && moved)
    transform().SetPositionAndRotation(position_, *turned);
  else if (turned)
    transform().SetRotation(*turned);
  else if (moved)
    transform().SetPosition(position_);
  writtenVersion_ = transform().version();
}

}  // namespace ps
