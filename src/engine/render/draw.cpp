/*
 * Gives finished meshes and textures their ids and gathers a frame's meshes and sprite quads for
 * the renderer.
 */
#include "engine/render/draw.h"

#include "engine/scene/game_object.h"

namespace ps {

namespace {
uint64_t g_nextResourceId = 1;
}

void MeshData::ComputeBounds() {
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  // Starting from a vertex, not zero, keeps the origin out: x from 2 to 3 gives min 2, not 0.
  bounds.min = bounds.max = vertices.front().position;
  for (const Vertex& v : vertices) {
    bounds.min = glm::min(bounds.min, v.position);
    bounds.max = glm::max(bounds.max, v.position);
  }
}

Mesh MakeMesh(MeshData data) {
  data.id = g_nextResourceId++;
  data.ComputeBounds();
  // Built by appending, the arrays hold up to twice what they need; a finished mesh never grows again.
  data.vertices.shrink_to_fit();
  data.indices.shrink_to_fit();
  return std::make_shared<const MeshData>(std::move(data));
}

Texture MakeTexture(TextureData data) {
  data.id = g_nextResourceId++;
  return std::make_shared<TextureData>(std::move(data));
}

void DrawList::AddMesh(const Mesh& mesh, const Mat4& world, const Material& material, int layer) {
  // Only the material's address is kept, so the material must stay alive and in place while the
  // list is used.
  meshes_.push_back({mesh, world, &material, layer});
}

DrawList::SpriteBatch& DrawList::AddSprites(Texture texture, BlendMode blend, int layer) {
  // The returned reference holds until the next AddSprites, which may move the batches.
  SpriteBatch& b = sprites_.emplace_back();
  b.texture = std::move(texture);
  b.blend = blend;
  b.layer = layer;
  return b;
}

void DrawList::Clear() {
  meshes_.clear();
  sprites_.clear();
}

}  // namespace ps
