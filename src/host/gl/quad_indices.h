#pragma once
// The index buffer of quads drawn as two triangles each (sprites, the HUD's boxes and glyphs).
#include <cstddef>

namespace ps {

// Grows the element buffer bound to the current vertex array so that it indexes `quads` quads, when it
// indexes fewer than that; capacity holds how many it indexes.
void EnsureQuadIndices(size_t quads, size_t& capacity);

}  // namespace ps
