#pragma once
// A box that shapes the navigation mesh: the top of a Floor box is walkable, a Blocking box (a wall, a
// counter, a locked room's fence) cuts walking out. It counts while its object is active and it is enabled;
// a change of that, of its box or of its transform rebuilds only the tiles it touches.
#include "engine/core/math.h"
#include "engine/navigation/nav_area.h"
#include "engine/scene/component.h"

namespace ps {

class NavMeshSource : public Component {
 public:
  enum class Kind { Floor, Blocking };

  NavMeshSource() = default;
  NavMeshSource(Kind kind, Vec3 center, Vec3 size) : kind_(kind), center_(center), size_(size) {}

  Kind kind() const { return kind_; }
  Vec3 center() const { return center_; }  // m, in the object's local space
  Vec3 size() const { return size_; }      // m, full extents in local space; each >= 0
  void SetBox(Kind kind, Vec3 center, Vec3 size);
  // Grows on every change of kind or box (the transform has its own version).
  uint64_t version() const { return version_; }

  // Its shape in world space now.
  NavArea Area() const;

  void Awake() override;

 private:
  Kind kind_ = Kind::Floor;
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
  uint64_t version_ = 1;
};

}  // namespace ps
