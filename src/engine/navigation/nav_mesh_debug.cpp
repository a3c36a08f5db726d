#include "engine/navigation/nav_mesh_debug.h"

#include <DetourNavMesh.h>

namespace ps {
namespace {

// A polygon's detail triangle corner: polygon vertices come first, the detail mesh's own after them.
Vec3 Corner(const dtMeshTile& tile, const dtPoly& poly, const dtPolyDetail& detail, unsigned char k) {
  const float* v = k < poly.vertCount ? &tile.verts[poly.verts[k] * 3]
                                      : &tile.detailVerts[(detail.vertBase + k - poly.vertCount) * 3];
  return {v[0], v[1], v[2]};
}

void AddTile(const dtMeshTile& tile, const Vec4& color, float lift, MeshData& out) {
  for (int i = 0; i < tile.header->polyCount; ++i) {
    const dtPoly& poly = tile.polys[i];
    if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
    const dtPolyDetail& detail = tile.detailMeshes[i];
    for (unsigned j = 0; j < detail.triCount; ++j) {
      const unsigned char* t = &tile.detailTris[(detail.triBase + j) * 4];
      Vec3 c[3] = {Corner(tile, poly, detail, t[0]), Corner(tile, poly, detail, t[1]),
                   Corner(tile, poly, detail, t[2])};
      // Facing up, counter-clockwise seen from above.
      if (glm::cross(c[1] - c[0], c[2] - c[0]).y < 0) std::swap(c[1], c[2]);
      for (const Vec3& p : c) {
        out.indices.push_back(static_cast<uint32_t>(out.vertices.size()));
        out.vertices.push_back({p + Vec3{0, lift, 0}, Vec3{0, 1, 0}, color, Vec2{p.x, p.z}});
      }
    }
  }
}

}  // namespace

MeshData NavMeshTriangles(const dtNavMesh& mesh, Color color, float lift) {
  MeshData out;
  out.name = "navigation mesh";
  // By tile index, which follows the order tiles were added in, never their addresses.
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    if (tile && tile->header) AddTile(*tile, color.ToVec4(), lift, out);
  }
  out.ComputeBounds();
  return out;
}

}  // namespace ps
