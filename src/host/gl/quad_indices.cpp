/*
 * Refills the currently bound element buffer with two triangles a quad, so quad 1 becomes 4 5 6 4
 * 6 7; a smaller request leaves it as it is.
 */
#include "host/gl/quad_indices.h"

#include <cstdint>
#include <vector>

#include "host/gl/gl.h"

namespace ps {

void EnsureQuadIndices(size_t quads, size_t& capacity) {
  if (quads <= capacity) return;
  std::vector<uint32_t> indices;
  indices.reserve(quads * 6);
  for (uint32_t q = 0; q < quads; ++q)
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + i);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  capacity = quads;
}

}  // namespace ps
