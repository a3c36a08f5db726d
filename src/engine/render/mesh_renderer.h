#pragma once
// Draws one mesh with one material at its object's transform.
#include "engine/render/draw.h"
#include "engine/scene/game_object.h"

namespace ps {

class Turntable;

class MeshRenderer : public Drawable {
 public:
  MeshRenderer() = default;
  MeshRenderer(Mesh m, Material mat) : mesh(std::move(m)), material(std::move(mat)) {}
  void Collect(DrawList& list, const ViewInfo& view) override;

  // The matrix it is drawn with: its transform's, turned by its turntable while it stands on one.
  Mat4 DrawnMatrix() const;

  Mesh mesh;
  Material material;                     // this object's own instance: changing it changes this renderer alone
  const Turntable* turntable = nullptr;  // set: drawn turned by it about the up axis through its origin
};

}  // namespace ps
