#include "engine/navigation/nav_mesh_source.h"

#include <cassert>

#include "engine/navigation/navigation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

void NavMeshSource::SetBox(Kind kind, Vec3 center, Vec3 size) {
  assert(size.x >= 0 && size.y >= 0 && size.z >= 0);
  kind_ = kind;
  center_ = center;
  size_ = size;
  ++version_;
}

NavArea NavMeshSource::Area() const {
  const auto kind = kind_ == Kind::Floor ? NavArea::Kind::Floor : NavArea::Kind::Blocked;
  return NavArea::Box(kind, transform().localToWorld(), center_, size_);
}

// The service watches every source from its first wake; whether it counts is read each frame.
void NavMeshSource::Awake() { world().Get<Navigation>().Watch(*this); }

}  // namespace ps
