/*
 * Counts the defects of a mesh in one pass over its vertices and one over its triangles, and
 * formats the counts for test messages.
 */
#include "engine/render/mesh_checks.h"

#include <fmt/format.h>

#include <cmath>

namespace ps::testing {

namespace {
constexpr float kUnitTolerance = 1e-3f;
// Compared with the squared cross product, which is four times the squared area.
constexpr float kMinArea2 = 1e-18f;
}  // namespace

std::string MeshReport::Describe() const {
  return fmt::format("{} triangles: {} bad indices, {} degenerate, {} non-unit normals, {} facing away, {} non-finite",
                     triangles, badIndices, degenerate, nonUnitNormals, facingAway, nonFinite);
}

MeshReport Inspect(const MeshData& mesh) {
  MeshReport r;
  r.triangles = static_cast<int>(mesh.indices.size() / 3);
  for (const Vertex& v : mesh.vertices) {
    bool finite = true;
    for (int a = 0; a < 3; ++a) finite = finite && std::isfinite(v.position[a]) && std::isfinite(v.normal[a]);
    if (!finite) ++r.nonFinite;
    // Skipped for non-finite vertices, so one bad vertex is not counted twice.
    if (finite && std::fabs(glm::length(v.normal) - 1) > kUnitTolerance) ++r.nonUnitNormals;
  }
  // Leftover indices are ignored: 7 indices make 2 triangles.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
    if (ia >= mesh.vertices.size() || ib >= mesh.vertices.size() || ic >= mesh.vertices.size()) {
      ++r.badIndices;
      // Must come before the vertices are read.
      continue;
    }
    const Vertex &a = mesh.vertices[ia], &b = mesh.vertices[ib], &c = mesh.vertices[ic];
    const Vec3 g = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::dot(g, g) < kMinArea2) ++r.degenerate;
    // Counts only when all three normals oppose the winding.
    if (glm::dot(g, a.normal) < 0 && glm::dot(g, b.normal) < 0 && glm::dot(g, c.normal) < 0) ++r.facingAway;
    // Signed tetrahedra against the origin; over a closed mesh they sum to its volume, negative if
    // wound inside out.
    r.signedVolume += glm::dot(a.position, glm::cross(b.position, c.position)) / 6.0;
  }
  return r;
}

}  // namespace ps::testing
