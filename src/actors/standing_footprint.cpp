/*
 * Each late update mirrors the agent's switch, inverted, onto the obstacle, writing only on a
 * change; a missing reference leaves both alone.
 */
#include "actors/standing_footprint.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"

namespace ps {

void StandingFootprint::LateUpdate() {
  NavMeshAgent* a = agent.Get();
  NavMeshObstacle* o = obstacle.Get();
  if (!a || !o) return;
  const bool standing = !a->enabled();
  if (o->enabled() != standing) o->SetEnabled(standing);
}

}  // namespace ps
