#pragma once
// The navigation service: a tiled Detour mesh built with Recast from the scene's NavMeshSources and carving
// NavMeshObstacles, queries on it, and the frame's walk of every NavMeshAgent.
//
// The mesh is built in full the first time something needs it while it is empty, and again when a new scene
// replaces every source of the old one. Otherwise a source that appears, disappears or moves marks the tiles
// it touches, and those are rebuilt a few a frame in FramePhase::AfterUpdate, so that a room unlocking causes
// no hitch and agents keep walking; agents whose path ran through a rebuilt tile, or ended short of its goal,
// plan again.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/navigation/local_avoidance.h"
#include "engine/navigation/nav_area.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_settings.h"
#include "engine/navigation/tile_builder.h"
#include "engine/scene/world.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace ps {

class NavMeshSource;
class NavMeshObstacle;

struct NavMeshHit {
  bool hit = false;    // SamplePosition, FindClosestEdge: found; Raycast: the line was stopped
  Vec3 position{0};    // the point found, or where the line stopped (the end of the line when not stopped)
  Vec3 normal{0};      // the wall's normal on the ground plane (Raycast, FindClosestEdge)
  float distance = 0;  // m, from the query point
};

struct NavMeshPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // from start to end, the string-pulled path
  float Length() const;
};

class Navigation final : public WorldService {
 public:
  explicit Navigation(World& world);
  ~Navigation() override;

  const NavMeshSettings& settings() const { return settings_; }
  // New settings drop the mesh; it is built again in full when next needed. Settings out of range are
  // refused (false) and the old ones kept.
  bool Configure(const NavMeshSettings& settings);
  // Takes in every change of the sources and rebuilds all marked tiles now.
  void BuildNow();
  int pendingTiles() const { return static_cast<int>(dirty_.size()); }
  // Grows with every tile rebuilt.
  uint64_t meshVersion() const { return meshVersion_; }

  // The mesh point nearest `point`, no further than `maxDistance` m from it.
  NavMeshHit SamplePosition(const Vec3& point, float maxDistance);
  NavMeshPath CalculatePath(const Vec3& from, const Vec3& to);
  // Walks a straight line over the mesh from the mesh point nearest `from` (within settings().snapExtents);
  // hit when an edge stops it.
  NavMeshHit Raycast(const Vec3& from, const Vec3& to);
  // The nearest mesh boundary to the point nearest `point`, searched within `maxDistance` m.
  NavMeshHit FindClosestEdge(const Vec3& point, float maxDistance = 10);

  // The underlying mesh and query, for tools and benchmarks; null until the mesh exists.
  dtNavMesh* detourMesh() const { return mesh_.get(); }
  dtNavMeshQuery* detourQuery() const { return query_.get(); }
  const dtQueryFilter& detourFilter() const { return *filter_; }

  void Watch(NavMeshSource& source);
  void Watch(NavMeshObstacle& obstacle);

  void Run(FramePhase phase) override;
  void OnComponentDestroyed(Component& component) override;

 private:
  friend class NavMeshAgent;
  struct MeshDeleter {
    void operator()(dtNavMesh* m) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const;
  };
  struct SourceEntry {
    Ref<NavMeshSource> source;
    bool counted = false;  // its area is in the mesh (or marked to be)
    NavArea area;
    uint64_t transformVersion = 0;
    uint64_t boxVersion = 0;
  };
  struct ObstacleEntry {
    Ref<NavMeshObstacle> obstacle;
    bool carving = false;  // its area is cut from the mesh (or marked to be)
    NavArea area;
    Vec3 carvedAt{0};
    Vec3 lastCenter{0};
    Vec2 velocity{0};  // m/s, estimated from its moves
  };

  void EnsureMesh();
  void EnsureBuilt();
  // Marks the tiles that changed; true when the whole floor plan was replaced.
  bool CollectChanges(float dt);
  void CollectSource(SourceEntry& e);
  void CollectObstacle(ObstacleEntry& e, float dt);
  void MarkDirty(const NavArea& area);
  void RebuildTile(TileCoord tile);
  std::vector<NavArea> AreasNear(TileCoord tile) const;
  uint64_t NearestPoly(const Vec3& point, const Vec3& halfExtents, Vec3& nearest) const;

  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void UpdateAgents(float dt);
  Vec3 RoundStanding(NavMeshAgent& agent, const Vec3& desired, const std::vector<AvoidanceBody>& bodies, size_t self,
                     double now) const;
  // Whether the agent can walk straight over the mesh to the point.
  bool Clear(const NavMeshAgent& agent, const Vec3& to) const;
  // The walkers (in their order) and the moving obstacles, as avoidance sees them.
  std::vector<AvoidanceBody> Bodies(const std::vector<NavMeshAgent*>& walkers, double now) const;

  NavMeshSettings settings_;
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  std::vector<SourceEntry> sources_;
  std::vector<ObstacleEntry> obstacles_;
  std::set<TileCoord> dirty_;  // ordered, so that rebuilds run in one order every run
  int tileCount_ = 0;
  uint64_t meshVersion_ = 0;
  std::vector<Ref<NavMeshAgent>> agents_;  // enabled agents, in creation order
};

}  // namespace ps
