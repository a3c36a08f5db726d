#include "engine/navigation/tile_builder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cassert>
#include <cmath>
#include <memory>

namespace ps {
namespace {

constexpr int kVertsPerPoly = 6;            // Detour's limit; fewer, larger polygons make shorter corridors
constexpr float kMaxEdgeLength = 12.0f;     // m, longest polygon edge along a wall
constexpr float kMaxEdgeError = 1.3f;       // cells, how far a simplified wall may stray from the voxels
constexpr float kMergeRegionArea = 4.0f;    // m², regions smaller than this merge into a neighbour
constexpr int kDetailSampleCells = 6;       // cells between height samples of the detail mesh
constexpr float kDetailMaxError = 1.0f;     // cell heights, allowed error of the detail mesh
constexpr int kExtraBorderCells = 3;        // cells read around a tile beyond the radius, so that edges match
constexpr unsigned short kWalkFlag = 1;     // the one polygon flag: walkable
constexpr int64_t kMaxTilesTouched = 1024;  // more than the whole mesh holds: such an area is a mistake

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

rcConfig MakeConfig(const NavMeshSettings& s, TileCoord tile) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.maxSlopeDegrees;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  c.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
  c.maxSimplificationError = kMaxEdgeError;
  c.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  c.mergeRegionArea = static_cast<int>(kMergeRegionArea / (s.cellSize * s.cellSize));
  c.maxVertsPerPoly = kVertsPerPoly;
  c.tileSize = s.tileSizeCells;
  c.borderSize = c.walkableRadius + kExtraBorderCells;
  c.width = c.tileSize + 2 * c.borderSize;
  c.height = c.width;
  c.detailSampleDist = s.cellSize * kDetailSampleCells;
  c.detailSampleMaxError = s.cellHeight * kDetailMaxError;
  const float tw = s.tileWidth();
  const float border = static_cast<float>(c.borderSize) * s.cellSize;
  c.bmin[0] = s.origin.x + static_cast<float>(tile.x) * tw - border;
  // Half a cell down, so that a floor on a whole number of cells falls mid-cell (see Pack).
  c.bmin[1] = s.minHeight - 0.5f * s.cellHeight;
  c.bmin[2] = s.origin.z + static_cast<float>(tile.z) * tw - border;
  c.bmax[0] = s.origin.x + static_cast<float>(tile.x + 1) * tw + border;
  c.bmax[1] = s.maxHeight;
  c.bmax[2] = s.origin.z + static_cast<float>(tile.z + 1) * tw + border;
  return c;
}

bool Overlaps(const NavArea& a, const rcConfig& c) {
  const Vec2 lo = a.boundsMin(), hi = a.boundsMax();
  return lo.x <= c.bmax[0] && hi.x >= c.bmin[0] && lo.y <= c.bmax[2] && hi.y >= c.bmin[2];
}

// Each floor face goes in as two triangles; Recast keeps the walkable ones by their slope.
bool RasterizeFloors(rcContext& ctx, std::span<const NavArea> areas, const rcConfig& c, rcHeightfield& hf) {
  std::vector<float> verts;
  std::vector<int> tris;
  for (const NavArea& a : areas) {
    if (a.kind != NavArea::Kind::Floor || a.outline.size() != 4 || !Overlaps(a, c)) continue;
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vec3& p : a.outline) verts.insert(verts.end(), {p.x, p.y, p.z});
    // Wound so that the face's normal points up whichever way the outline runs.
    const Vec3 n = glm::cross(a.outline[1] - a.outline[0], a.outline[2] - a.outline[0]);
    if (n.y >= 0)
      tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  if (tris.empty()) return false;
  const int nt = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> triAreas(static_cast<size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), nt,
                          triAreas.data());
  return rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), triAreas.data(), nt,
                              hf, c.walkableClimb);
}

// A blocked volume takes every walking surface from a head height below it up to its top.
void MarkBlocked(rcContext& ctx, std::span<const NavArea> areas, const NavMeshSettings& s, const rcConfig& c,
                 rcCompactHeightfield& chf) {
  std::vector<float> verts;
  for (const NavArea& a : areas) {
    if (a.kind != NavArea::Kind::Blocked || a.outline.size() < 3 || !Overlaps(a, c)) continue;
    verts.clear();
    for (const Vec3& p : a.outline) verts.insert(verts.end(), {p.x, p.y, p.z});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(a.outline.size()), a.minY - s.agentHeight, a.maxY,
                         RC_NULL_AREA, chf);
  }
}

std::unique_ptr<rcCompactHeightfield, CompactDeleter> Voxelise(rcContext& ctx, const NavMeshSettings& s,
                                                               const rcConfig& c, std::span<const NavArea> areas) {
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
  if (!hf || !rcCreateHeightfield(&ctx, *hf, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return nullptr;
  if (!RasterizeFloors(ctx, areas, c, *hf)) return nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *hf);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *hf);
  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *hf, *chf)) return nullptr;
  MarkBlocked(ctx, areas, s, c, *chf);
  if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) return nullptr;
  if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
  if (!rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) return nullptr;
  return chf;
}

TileData Pack(const NavMeshSettings& s, TileCoord tile, const rcPolyMesh& mesh, const rcPolyMeshDetail& detail) {
  std::vector<unsigned short> flags(static_cast<size_t>(mesh.npolys), 0);
  for (int i = 0; i < mesh.npolys; ++i)
    if (mesh.areas[i] != RC_NULL_AREA) flags[static_cast<size_t>(i)] = kWalkFlag;
  dtNavMeshCreateParams p{};
  p.verts = mesh.verts;
  p.vertCount = mesh.nverts;
  p.polys = mesh.polys;
  p.polyAreas = mesh.areas;
  p.polyFlags = flags.data();
  p.polyCount = mesh.npolys;
  p.nvp = mesh.nvp;
  p.detailMeshes = detail.meshes;
  // Voxels round surfaces up to the next cell top; half a cell down puts the mesh back on the floor, exactly
  // for floors on a whole number of cells and within half a cell for others.
  const float drop = 0.5f * s.cellHeight;
  std::vector<float> detailVerts(detail.verts, detail.verts + 3 * detail.nverts);
  for (size_t i = 1; i < detailVerts.size(); i += 3) detailVerts[i] -= drop;
  p.detailVerts = detailVerts.data();
  p.detailVertsCount = detail.nverts;
  p.detailTris = detail.tris;
  p.detailTriCount = detail.ntris;
  p.tileX = tile.x;
  p.tileY = tile.z;
  rcVcopy(p.bmin, mesh.bmin);
  rcVcopy(p.bmax, mesh.bmax);
  p.bmin[1] -= drop;
  p.bmax[1] -= drop;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  p.cs = s.cellSize;
  p.ch = s.cellHeight;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&p, &data, &size)) return {};
  TileData out;
  out.bytes.assign(data, data + size);
  dtFree(data);
  return out;
}

}  // namespace

TileCoord TileAt(const NavMeshSettings& s, float x, float z) {
  const float tw = s.tileWidth();
  return {SaturateToInt32(std::floor((x - s.origin.x) / tw)), SaturateToInt32(std::floor((z - s.origin.z) / tw))};
}

std::vector<TileCoord> TilesTouching(const NavMeshSettings& s, Vec2 lo, Vec2 hi) {
  const float border = static_cast<float>(std::ceil(s.agentRadius / s.cellSize) + kExtraBorderCells) * s.cellSize;
  const TileCoord a = TileAt(s, lo.x - border, lo.y - border);
  const TileCoord b = TileAt(s, hi.x + border, hi.y + border);
  const int64_t count = (int64_t{b.x} - a.x + 1) * (int64_t{b.z} - a.z + 1);
  if (count <= 0 || count > kMaxTilesTouched) return {};
  std::vector<TileCoord> out;
  for (int z = a.z; z <= b.z; ++z)
    for (int x = a.x; x <= b.x; ++x) out.push_back({x, z});
  return out;
}

TileData BuildTile(const NavMeshSettings& s, TileCoord tile, std::span<const NavArea> areas) {
  assert(s.Valid());
  rcContext ctx(false);
  const rcConfig c = MakeConfig(s, tile);
  auto chf = Voxelise(ctx, s, c, areas);
  if (!chf) return {};
  std::unique_ptr<rcContourSet, ContoursDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *cset)) return {};
  if (cset->nconts == 0) return {};
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *cset, c.maxVertsPerPoly, *mesh) || mesh->npolys == 0) return {};
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, c.detailSampleDist, c.detailSampleMaxError, *detail))
    return {};
  return Pack(s, tile, *mesh, *detail);
}

}  // namespace ps
