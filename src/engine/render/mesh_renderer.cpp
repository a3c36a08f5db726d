#include "engine/render/mesh_renderer.h"

namespace ps {

void MeshRenderer::Collect(DrawList& list, const ViewInfo& view) {
  if (!mesh) return;
  const int layer = gameObject().layer();
  if ((view.cullingMask & (1u << layer)) == 0) return;
  list.AddMesh(mesh, transform().localToWorld(), material, layer);
}

}  // namespace ps
