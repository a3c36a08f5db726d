/*
 * Draws a marker icon above an object from a cached, flattened copy of an icon model. Collect
 * turns the icon's file name into a model name, asks GizmoView for the pieces, which are flattened
 * on first use, and places each one with a camera-facing matrix worked out anew for the view.
 */
#include "framework/draw_gizmo.h"

#include "engine/render/model.h"
#include "engine/scene/transform.h"

namespace ps {
namespace {

void Flatten(const ModelNode& node, const Mat4& parent, std::vector<GizmoView::Piece>& pieces) {
  // Children build on this product, so every piece ends up relative to the icon's root and needs
  // one multiplication when drawn.
  const Mat4 local = parent * node.LocalMatrix();
  for (const ModelPiece& piece : node.pieces) {
    GizmoView::Piece& p = pieces.emplace_back(GizmoView::Piece{piece.mesh, local, piece.material});
    p.material.castShadows = false;
    p.material.receiveShadows = false;
  }
  for (const ModelNode& child : node.children) Flatten(child, local, pieces);
}

}  // namespace

const std::vector<GizmoView::Piece>& GizmoView::Icon(const std::string& model) {
  auto it = icons_.find(model);
  if (it != icons_.end()) return it->second;
  std::vector<Piece>& pieces = icons_[model];
  Flatten(world().Get<ModelLibrary>().Get(model).root, Mat4{1}, pieces);
  return pieces;
}

std::string DrawGizmo::IconModel(const std::string& gizmoName) {
  // A name without a dot stays whole, since substr accepts npos as its length.
  std::string name = gizmoName.substr(0, gizmoName.rfind('.'));
  for (char& c : name)
    if (c == '-' || c == ' ') c = '_';
  return name;
}

// The icon is a flat model lying on its own x-z plane with its top towards +z: turned so that the plane faces
// the camera and +z is the screen's up.
Mat4 DrawGizmo::IconMatrix(const ViewInfo& view) const {
  const Vec3 at = transform().position() + Vec3{0, kHeight, 0};
  // Growing with distance cancels the perspective: 20 units from the camera the scale is 0.9.
  const float scale = glm::distance(view.cameraPosition, at) * kViewShare;
  Mat4 m{1};
  m[0] = Vec4(view.cameraRight * scale, 0);
  m[1] = Vec4(-view.cameraForward * scale, 0);
  m[2] = Vec4(view.cameraUp * scale, 0);
  m[3] = Vec4(at, 1);
  return m;
}

void DrawGizmo::Collect(DrawList& list, const ViewInfo& view) {
  GizmoView* gizmos = world().TryGet<GizmoView>();
  if (!gizmos || !gizmos->shown) return;
  const int layer = gameObject().layer();
  if ((view.cullingMask & (1u << layer)) == 0) return;
  const Mat4 at = IconMatrix(view);
  for (const GizmoView::Piece& piece : gizmos->Icon(IconModel(gizmoName)))
    list.AddMesh(piece.mesh, at * piece.local, piece.material, layer);
}

}  // namespace ps
