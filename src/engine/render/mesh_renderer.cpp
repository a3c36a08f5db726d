/*
 * Adds an object's mesh to the draw list if the view shows its layer.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/turntable.h"

namespace ps {

Mat4 MeshRenderer::DrawnMatrix() const {
  const Mat4& m = transform().localToWorld();
  return turntable ? turntable->Apply(m) : m;
}

void MeshRenderer::Collect(DrawList& list, const ViewInfo& view) {
  if (!mesh) return;
  const int layer = gameObject().layer();
  // Layer 3 tests bit 8; the shift needs layers from 0 to 31.
  if ((view.cullingMask & (1u << layer)) == 0) return;
  list.AddMesh(mesh, DrawnMatrix(), material, layer);
}

}  // namespace ps
