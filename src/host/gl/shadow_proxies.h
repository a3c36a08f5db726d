#pragma once
// The simplified stand-ins that things cast into the sun's depth map. Small things (a figure's head and body,
// a plate) cast one shared low-poly ball stretched to their box, and long or tiny ones (an arm, a bill, a
// hand, a cup) one shared box, so that each kind is drawn by a single instanced call; the soft shadow of
// something that small shows its size and place, not its outline. Larger things cast a coarse copy of their
// mesh (see CoarseCaster), made once per mesh and kept while the mesh lives.
#include <unordered_map>

#include "engine/render/draw.h"

namespace ps {

class ShadowProxies {
 public:
  // Things whose own box, at the world's scale, is at most this many metres corner to corner (a head under a
  // chef's hat) cast a shared stand-in: the box when they are at most kBoxCasterSize across (a shoe) or twice
  // as long one way as any other, else the ball. A chair is larger.
  static constexpr float kRoundCasterSize = 1.05f;
  static constexpr float kBoxCasterSize = 0.35f;

  struct Caster {
    Mesh mesh;      // null when nothing of the mesh is large enough to cast
    Mat4 local{1};  // places the stand-in in the mesh's own space
  };
  // The stand-in of the mesh placed by `world`.
  Caster Of(const Mesh& mesh, const Mat4& world);
  // Forgets the stand-ins of meshes that are gone.
  void Collect();
  size_t size() const { return proxies_.size(); }

 private:
  // The shared box or ball, made when first needed.
  const Mesh& Shared(bool box);
  struct Entry {
    std::weak_ptr<const MeshData> source;
    Mesh welded;
  };
  std::unordered_map<uint64_t, Entry> proxies_;
  Mesh ball_, box_;
};

// A large caster's coarse copy, in its own space. Each of its separate parts (a wall's blocks, a table's top
// and legs, a tree's balls of leaves) casts `box` or `ball` stretched onto the part's box when the part fills
// that box about as a box or a ball does, and its own triangles welded on the shadow grid otherwise; a part
// inside the box of a part cast as a box casts nothing more.
MeshData CoarseCaster(const MeshData& mesh, const MeshData& box, const MeshData& ball);

}  // namespace ps
