/*
 * Measures an obstacle's place and footprint from its transform and hands it to the Navigation
 * service when it wakes.
 */
#include "engine/navigation/nav_mesh_obstacle.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

Vec3 NavMeshObstacle::WorldCenter() const { return transform().TransformPoint(center); }

float NavMeshObstacle::FootprintRadius() const {
  const Vec3 s = transform().lossyScale();
  if (shape == Shape::Cylinder) return radius * std::max(std::fabs(s.x), std::fabs(s.z));
  // Half the diagonal: 3 by 4 m gives 2.5.
  return 0.5f * glm::length(Vec2{size.x * s.x, size.z * s.z});
}

void NavMeshObstacle::Awake() { world().Get<Navigation>().Watch(*this); }

}  // namespace ps
