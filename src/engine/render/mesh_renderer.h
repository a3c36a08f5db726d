#pragma once
// Draws one mesh with one material at its object's transform.
#include "engine/render/draw.h"
#include "engine/scene/game_object.h"

namespace ps {

class MeshRenderer : public Drawable {
 public:
  MeshRenderer() = default;
  MeshRenderer(Mesh m, Material mat) : mesh(std::move(m)), material(std::move(mat)) {}
  void Collect(DrawList& list, const ViewInfo& view) override;

  // The matrix it is drawn with: its transform's, turned by the world's Turntable while it turns.
  Mat4 DrawnMatrix() const;

  Mesh mesh;
  Material material;   // this object's own instance: changing it changes this renderer alone
  bool turns = false;  // on the world's Turntable: drawn turned about the up axis through its origin
};

}  // namespace ps
