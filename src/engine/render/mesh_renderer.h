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

  Mesh mesh;
  Material material;  // this object's own instance: changing it changes this renderer alone
};

}  // namespace ps
