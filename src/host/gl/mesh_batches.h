#pragma once
// Turns a camera's draw list into instanced batches: the same mesh with the same material parameters
// becomes one draw whatever the colour. Opaque batches go from the smallest to the largest, in the order of
// their first item where sizes tie; see-through items are drawn one by one from back to front.
#include <vector>

#include "engine/render/draw.h"

namespace ps {

class Frustum;
class ShadowProxies;
class StaticChunks;

struct InstanceRow {
  Mat4 model;
  Vec4 color;  // linear material colour
};

struct MeshBatch {
  Mesh mesh;
  const Material* material = nullptr;  // the first item's; every item of the batch draws the same apart from colour
  size_t firstRow = 0;                 // into MeshBatches::rows
  int count = 0;
  float extent = 0;  // the diagonal of the first item's box in the world, metres
};

struct MeshBatches {
  std::vector<MeshBatch> opaque;
  std::vector<MeshBatch> transparent;  // one item each, farthest first
  std::vector<MeshBatch> casters;      // depth only: grouped by mesh alone
  // Into casters: the chunks' joined shadow, which stays the same mesh while the chunks and the cells shown
  // do; -1 when there is none.
  int stillCaster = -1;
  std::vector<InstanceRow> rows;
  int culled = 0;

  // What decides which casters the sun's depth map needs.
  struct Sun {
    const Frustum* map = nullptr;  // the depth map's volume
    Vec3 travel{0, -1, 0};         // unit direction the light travels in
  };
  // `view` culls what the camera draws; `sun` (null: no shadows) culls the shadow casters to those inside the
  // depth map whose shadow can fall into the view. With `chunks` (updated with this list), their members are
  // drawn by their chunks instead; with `proxies`, the other casters cast their simplified stand-ins.
  void Build(const DrawList& list, const Frustum& view, const Vec3& cameraPosition, const Sun* sun,
             const StaticChunks* chunks = nullptr, ShadowProxies* proxies = nullptr);
  void Clear();
};

}  // namespace ps
