#pragma once
// The simplified stand-ins that moving things cast into the sun's depth map, made once per mesh and kept
// while the mesh lives. Small things (a figure's limbs and head, a plate, a bill) all cast one shared
// low-poly ball stretched to their box, so that every one of them is drawn by a single instanced call; the
// soft shadow of something that small shows its size and place, not its outline. Larger things cast their
// mesh welded on the shadow grid (see WeldOnGrid).
#include <unordered_map>

#include "engine/render/draw.h"

namespace ps {

class ShadowProxies {
 public:
  // Things whose box is at most this many metres corner to corner cast the shared ball.
  static constexpr float kRoundCasterSize = 0.9f;

  struct Caster {
    Mesh mesh;      // null when nothing of the mesh is large enough to cast
    Mat4 local{1};  // places the stand-in in the mesh's own space
  };
  // The mesh's stand-in.
  const Caster& Of(const Mesh& mesh);
  // Forgets the stand-ins of meshes that are gone.
  void Collect();
  size_t size() const { return proxies_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const MeshData> source;
    Caster caster;
  };
  std::unordered_map<uint64_t, Entry> proxies_;
  Mesh ball_;
};

}  // namespace ps
