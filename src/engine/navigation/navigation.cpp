/*
 * Keeps a tiled Detour mesh in step with the watched sources and obstacles, and answers path, ray
 * and nearest-point queries on it. Changes flow one way: the collect steps compare an entry with
 * what they last noted, MarkDirty puts the tiles under its old and new areas in dirty_, and
 * RebuildTile builds those tiles from the entries now counted or carving. So entries must be up to
 * date before a tile is rebuilt. Run does this once a frame and then moves the agents; the public
 * queries call EnsureBuilt first, which builds at once only while the mesh has no tiles.
 */
#include "engine/navigation/navigation.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cstring>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/scene/game_object.h"

namespace ps {
namespace {

constexpr int kTileBits = 10;         // up to 1024 tiles
// 10 tile bits and 12 polygon bits leave 10 for salt, the fewest Detour accepts in a 32-bit ref,
// so raising either makes the mesh's init fail.
constexpr int kPolyBits = 12;         // up to 4096 polygons a tile; the rest of a 32-bit ref is salt
constexpr int kQueryNodes = 4096;     // search nodes of one path query
constexpr int kMaxPathPolys = 512;    // polygons in one planned path
constexpr int kMaxPathCorners = 256;  // corners of one string-pulled path

const float* F(const Vec3& v) { return &v.x; }
float* F(Vec3& v) { return &v.x; }

bool SameArea(const NavArea& a, const NavArea& b) {
  return a.kind == b.kind && a.outline == b.outline && a.minY == b.minY && a.maxY == b.maxY;
}

NavArea ObstacleArea(const NavMeshObstacle& o) {
  if (o.shape == NavMeshObstacle::Shape::Box)
    return NavArea::Box(NavArea::Kind::Blocked, o.transform().localToWorld(), o.center, o.size);
  const float h = o.height * std::fabs(o.transform().lossyScale().y);
  return NavArea::Cylinder(o.WorldCenter() - Vec3{0, h * 0.5f, 0}, o.FootprintRadius(), h);
}

}  // namespace

float NavMeshPath::Length() const {
  float sum = 0;
  for (size_t i = 1; i < corners.size(); ++i) sum += glm::distance(corners[i - 1], corners[i]);
  return sum;
}

void Navigation::MeshDeleter::operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
void Navigation::QueryDeleter::operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }

Navigation::Navigation(World& world) : WorldService(world), filter_(std::make_unique<dtQueryFilter>()) {
  // Queries see only polygons with flag bit 0 set, so a tile's walkable polygons must carry it.
  filter_->setIncludeFlags(1);
  filter_->setExcludeFlags(0);
}

Navigation::~Navigation() = default;

bool Navigation::Configure(const NavMeshSettings& settings) {
  if (!settings.Valid()) {
    LogError("navigation: settings out of range are ignored");
    return false;
  }
  settings_ = settings;
  // The query points into the mesh, so it goes first.
  query_.reset();
  mesh_.reset();
  tileCount_ = 0;
  ++meshVersion_;
  dirty_.clear();
  // With the flags cleared, the next collect takes each live entry as new and marks its tiles
  // again; left set, unchanged sources would be skipped and never marked for the new mesh.
  for (SourceEntry& e : sources_) e.counted = false;
  for (ObstacleEntry& e : obstacles_) e.carving = false;
  return true;
}

void Navigation::EnsureMesh() {
  if (mesh_) return;
  dtNavMeshParams p{};
  dtVcopy(p.orig, F(settings_.origin));
  p.tileWidth = p.tileHeight = settings_.tileWidth();
  p.maxTiles = 1 << kTileBits;
  p.maxPolys = 1 << kPolyBits;
  mesh_.reset(dtAllocNavMesh());
  query_.reset(dtAllocNavMeshQuery());
  if (!mesh_ || dtStatusFailed(mesh_->init(&p)) || !query_ || dtStatusFailed(query_->init(mesh_.get(), kQueryNodes)))
    throw std::runtime_error("navigation mesh: out of memory");
}

void Navigation::BuildNow() {
  EnsureMesh();
  CollectChanges(0);
  while (!dirty_.empty()) RebuildTile(dirty_.extract(dirty_.begin()).value());
}

// An empty mesh is built in full on first need, so that a fresh scene has its floor at once.
void Navigation::EnsureBuilt() {
  if (tileCount_ == 0) BuildNow();
}

void Navigation::Watch(NavMeshSource& source) {
  for (const SourceEntry& e : sources_)
    if (e.source.Get() == &source) return;
  sources_.push_back({Ref<NavMeshSource>(source), false, {}, 0, 0});
}

void Navigation::Watch(NavMeshObstacle& obstacle) {
  for (const ObstacleEntry& e : obstacles_)
    if (e.obstacle.Get() == &obstacle) return;
  ObstacleEntry e;
  e.obstacle = Ref<NavMeshObstacle>(obstacle);
  // Starting from the present centre keeps the first velocity honest: from a zero centre, an
  // obstacle standing at x = 10 would seem to have moved 10 m in one frame.
  e.lastCenter = obstacle.WorldCenter();
  obstacles_.push_back(std::move(e));
}

void Navigation::MarkDirty(const NavArea& area) {
  if (area.outline.empty()) return;
  const std::vector<TileCoord> tiles = TilesTouching(settings_, area.boundsMin(), area.boundsMax());
  if (tiles.empty()) LogWarning("navigation: a source too large to build (or not a number) is left out");
  for (TileCoord t : tiles) dirty_.insert(t);
}

void Navigation::CollectSource(SourceEntry& e) {
  NavMeshSource* s = e.source.Get();
  const bool live = s && s->isActiveAndEnabled();
  if (!live) {
    if (e.counted) MarkDirty(e.area);
    e.counted = false;
    return;
  }
  if (e.counted && s->transform().version() == e.transformVersion && s->version() == e.boxVersion) return;
  // The versions are noted before the shapes are compared, so a change that leaves the world-space
  // area the same is looked at once and rebuilds nothing.
  e.transformVersion = s->transform().version();
  e.boxVersion = s->version();
  NavArea now = s->Area();
  if (e.counted && SameArea(now, e.area)) return;
  // The old area is marked before e.area is overwritten, or the tiles a moved source has left
  // would keep its shape.
  if (e.counted) MarkDirty(e.area);
  MarkDirty(now);
  e.area = std::move(now);
  e.counted = true;
}

void Navigation::CollectObstacle(ObstacleEntry& e, float dt) {
  NavMeshObstacle* o = e.obstacle.Get();
  const bool live = o && o->isActiveAndEnabled();
  const Vec3 center = live ? o->WorldCenter() : e.lastCenter;
  // Velocity is read once a frame (dt > 0); a rebuild forced in between leaves it be.
  if (dt > 0) {
    e.velocity = Vec2{center.x - e.lastCenter.x, center.z - e.lastCenter.z} / dt;
    e.lastCenter = center;
  }
  const bool carve = live && o->carve;
  if (!carve) {
    if (e.carving) MarkDirty(e.area);
    e.carving = false;
    return;
  }
  // Measured from where the hole was cut, not from the last frame, so slow creeping adds up: at
  // 0.03 m a frame and a threshold of 0.1, the fourth frame (0.12) cuts again.
  if (e.carving && glm::distance(center, e.carvedAt) < o->carveMoveThreshold) return;
  NavArea now = ObstacleArea(*o);
  if (e.carving) MarkDirty(e.area);
  MarkDirty(now);
  e.area = std::move(now);
  e.carvedAt = center;
  e.carving = true;
}

bool Navigation::CollectChanges(float dt) {
  int counted = 0, kept = 0;
  for (SourceEntry& e : sources_) {
    // If 3 sources were in and all 3 have gone, counted is 3 and kept 0: a new plan, however many
    // others join now. On a first build counted is 0, and Run goes by tileCount_ instead.
    const bool was = e.counted;
    CollectSource(e);
    counted += was ? 1 : 0;
    kept += was && e.counted ? 1 : 0;
  }
  // Dead entries go only after CollectSource has used their stored area to mark the tiles they
  // leave.
  std::erase_if(sources_, [](const SourceEntry& e) { return !e.source; });
  for (ObstacleEntry& e : obstacles_) CollectObstacle(e, dt);
  std::erase_if(obstacles_, [](const ObstacleEntry& e) { return !e.obstacle; });
  // Not one source of the old floor plan is left: a new scene, which is built whole rather than spread.
  return counted > 0 && kept == 0;
}

std::vector<NavArea> Navigation::AreasNear(TileCoord tile) const {
  std::vector<NavArea> out;
  const auto touches = [&](const NavArea& a) {
    // The same tile test as MarkDirty uses, so an area is built into just those tiles that it
    // marks.
    const auto tiles = TilesTouching(settings_, a.boundsMin(), a.boundsMax());
    return std::find(tiles.begin(), tiles.end(), tile) != tiles.end();
  };
  for (const SourceEntry& e : sources_)
    if (e.counted && touches(e.area)) out.push_back(e.area);
  for (const ObstacleEntry& e : obstacles_)
    if (e.carving && touches(e.area)) out.push_back(e.area);
  return out;
}

void Navigation::RebuildTile(TileCoord tile) {
  const std::vector<NavArea> areas = AreasNear(tile);
  TileData data = BuildTile(settings_, tile, areas);
  // The old tile goes even when the new data is empty, which is how a tile whose floor has gone
  // leaves the mesh.
  if (const dtTileRef old = mesh_->getTileRefAt(tile.x, tile.z, 0)) {
    mesh_->removeTile(old, nullptr, nullptr);
    --tileCount_;
  }
  ++meshVersion_;
  if (data.bytes.empty()) return;
  const int size = static_cast<int>(data.bytes.size());
  auto* bytes = static_cast<unsigned char*>(dtAlloc(data.bytes.size(), DT_ALLOC_PERM));
  std::memcpy(bytes, data.bytes.data(), data.bytes.size());
  // With DT_TILE_FREE_DATA the mesh owns the bytes once the tile is added and frees them with it,
  // hence the copy made by dtAlloc. When adding fails they are still ours to free.
  if (dtStatusFailed(mesh_->addTile(bytes, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(bytes);
    LogError("navigation: tile {},{} could not be added", tile.x, tile.z);
    return;
  }
  ++tileCount_;
}

void Navigation::Run(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  EnsureMesh();
  const bool newPlan = CollectChanges(world().time().delta);
  if (tileCount_ == 0 || newPlan) {
    BuildNow();
  } else {
    for (int i = 0; i < settings_.tilesPerFrame && !dirty_.empty(); ++i)
      RebuildTile(dirty_.extract(dirty_.begin()).value());
  }
  UpdateAgents(world().time().delta);
}

void Navigation::OnComponentDestroyed(Component& component) {
  // Only agents are dropped here. Sources and obstacles stay until CollectChanges, which still
  // needs their last areas.
  if (auto* agent = dynamic_cast<NavMeshAgent*>(&component)) RemoveAgent(*agent);
}

uint64_t Navigation::NearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const {
  if (!query_) return 0;
  dtPolyRef ref = 0;
  query_->findNearestPoly(F(point), F(halfExtents), filter_.get(), &ref, F(nearest));
  return ref;
}

NavMeshHit Navigation::SamplePosition(const Vec3& point, float maxDistance) {
  EnsureBuilt();
  NavMeshHit hit;
  Vec3 nearest{0};
  if (!NearestPoly(point, Vec3{maxDistance}, nearest)) return hit;
  hit.distance = glm::distance(point, nearest);
  // The search covers a box, whose corners lie further off than maxDistance: with 1 m, a point 1 m
  // along both x and z is 1.41 m away and is refused.
  if (hit.distance > maxDistance) return hit;
  hit.hit = true;
  hit.position = nearest;
  return hit;
}

NavMeshPath Navigation::CalculatePath(const Vec3& from, const Vec3& to) {
  EnsureBuilt();
  NavMeshPath out;
  Vec3 start{0}, end{0};
  const auto startRef = static_cast<dtPolyRef>(NearestPoly(from, settings_.snapExtents, start));
  const auto endRef = static_cast<dtPolyRef>(NearestPoly(to, settings_.snapExtents, end));
  if (!startRef || !endRef) return out;
  std::vector<dtPolyRef> polys(kMaxPathPolys);
  int n = 0;
  query_->findPath(startRef, endRef, F(start), F(end), filter_.get(), polys.data(), &n, kMaxPathPolys);
  if (n == 0) return out;
  // A path that cannot reach the goal, or needs more than kMaxPathPolys polygons, ends on another
  // polygon than endRef. The end is then moved to that polygon's point nearest the goal, so that
  // the corners stay inside the corridor found.
  const bool partial = polys[static_cast<size_t>(n - 1)] != endRef;
  if (partial) query_->closestPointOnPoly(polys[static_cast<size_t>(n - 1)], F(to), F(end), nullptr);
  std::vector<Vec3> corners(kMaxPathCorners);
  int count = 0;
  query_->findStraightPath(F(start), F(end), polys.data(), n, F(corners[0]), nullptr, nullptr, &count, kMaxPathCorners);
  corners.resize(static_cast<size_t>(count));
  out.corners = std::move(corners);
  out.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return out;
}

NavMeshHit Navigation::Raycast(const Vec3& from, const Vec3& to) {
  EnsureBuilt();
  NavMeshHit hit;
  Vec3 start{0};
  const auto startRef = static_cast<dtPolyRef>(NearestPoly(from, settings_.snapExtents, start));
  if (!startRef) return hit;
  float t = 0;
  Vec3 normal{0};
  std::vector<dtPolyRef> visited(kMaxPathPolys);
  int n = 0;
  query_->raycast(startRef, F(start), F(to), filter_.get(), &t, F(normal), visited.data(), &n, kMaxPathPolys);
  // Detour gives t as a fraction of the line, and a huge value when nothing stops it: 0.3 on a 10
  // m line is a stop 3 m along.
  hit.hit = t <= 1.0f;
  hit.position = hit.hit ? start + (to - start) * t : to;
  hit.normal = normal;
  hit.distance = glm::distance(start, hit.position);
  return hit;
}

NavMeshHit Navigation::FindClosestEdge(const Vec3& point, float maxDistance) {
  EnsureBuilt();
  NavMeshHit hit;
  Vec3 start{0};
  const auto startRef = static_cast<dtPolyRef>(NearestPoly(point, settings_.snapExtents, start));
  if (!startRef) return hit;
  float dist = 0;
  Vec3 edge{0}, normal{0};
  if (dtStatusFailed(
          query_->findDistanceToWall(startRef, F(start), maxDistance, filter_.get(), &dist, F(edge), F(normal))))
    return hit;
  // When no wall is met, Detour returns the search radius itself as the distance, so only a
  // smaller one is a find.
  hit.hit = dist < maxDistance;
  hit.position = edge;
  hit.normal = normal;
  hit.distance = dist;
  return hit;
}

void Navigation::AddAgent(NavMeshAgent& agent) {
  for (const auto& a : agents_)
    if (a.Get() == &agent) return;
  const auto at = std::find_if(agents_.begin(), agents_.end(),
                               [&](const Ref<NavMeshAgent>& a) { return !a || a->id() > agent.id(); });
  agents_.insert(at, Ref<NavMeshAgent>(agent));
}

void Navigation::RemoveAgent(NavMeshAgent& agent) {
  std::erase_if(agents_, [&](const Ref<NavMeshAgent>& a) { return a.Is(&agent) || !a; });
}

}  // namespace ps
