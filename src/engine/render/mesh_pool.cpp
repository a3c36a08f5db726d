/*
 * Finds an equal mesh by hashing raw bytes and then comparing in full, so a hash collision never
 * merges different shapes.
 */
#include "engine/render/mesh_pool.h"

#include <cstring>

namespace ps {

namespace {

// Padding would bring unset bytes into the hash; 3 + 3 + 4 + 2 floats leave none.
static_assert(sizeof(Vertex) == 12 * sizeof(float), "vertices are compared and hashed as packed floats");

// FNV-1a over raw bytes.
uint64_t Hash(const void* bytes, size_t size, uint64_t h) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

bool SameShape(const MeshData& a, const MeshData& b) {
  // Sizes go first, so that memcmp stays inside both arrays. Compared as bytes, 0 and -0 differ.
  return a.vertices.size() == b.vertices.size() && a.indices == b.indices &&
         std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0;
}

}  // namespace

Mesh MeshPool::Share(MeshData data) {
  uint64_t h = Hash(data.vertices.data(), data.vertices.size() * sizeof(Vertex), 0xCBF29CE484222325ull);
  h = Hash(data.indices.data(), data.indices.size() * sizeof(uint32_t), h);
  const auto [first, last] = meshes_.equal_range(h);
  for (auto it = first; it != last; ++it)
    if (SameShape(*it->second, data)) return it->second;
  // The first mesh's name stays; later equals are dropped with theirs.
  return meshes_.emplace(h, MakeMesh(std::move(data)))->second;
}

}  // namespace ps
