#pragma once
// The simplified stand-ins that moving things cast into the sun's depth map: each mesh welded on the
// shadow grid once (see WeldOnGrid), kept while the mesh lives.
#include <unordered_map>

#include "engine/render/draw.h"

namespace ps {

class ShadowProxies {
 public:
  // The mesh's stand-in; null when nothing of it is large enough to cast.
  const Mesh& Of(const Mesh& mesh);
  // Forgets the stand-ins of meshes that are gone.
  void Collect();
  size_t size() const { return proxies_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const MeshData> source;
    Mesh proxy;
  };
  std::unordered_map<uint64_t, Entry> proxies_;
};

}  // namespace ps
