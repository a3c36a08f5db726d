#pragma once
// One mesh for every distinct set of vertices and triangles: things built apart from the same parts (figures
// dressed in different colours) share their meshes, and so the renderer's instanced draws.
#include <cstdint>
#include <unordered_map>

#include "engine/render/draw.h"

namespace ps {

class MeshPool {
 public:
  // The pooled mesh whose vertices and triangles equal `data`'s, made from `data` when there is none yet.
  Mesh Share(MeshData data);
  size_t size() const { return meshes_.size(); }
  void Clear() { meshes_.clear(); }

 private:
  std::unordered_multimap<uint64_t, Mesh> meshes_;  // by a hash of the vertices and triangles
};

}  // namespace ps
