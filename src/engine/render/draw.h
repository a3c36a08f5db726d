#pragma once
// What the engine hands the renderer. Meshes and textures are CPU data that the host uploads once and
// re-uploads when their version grows; every visible component is a Drawable that adds itself to the frame's
// DrawList. The engine never calls the GPU, so the whole game runs without a window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace ps {

struct Vertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
  Vec4 color{1};  // linear RGBA, multiplied with the material colour
  Vec2 uv{0};
};

struct Bounds {
  Vec3 min{0};
  Vec3 max{0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 extents() const { return (max - min) * 0.5f; }
};

struct MeshData {
  std::string name;
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  Bounds bounds;
  uint64_t id = 0;  // unique per mesh, for batching and GPU caching
  void ComputeBounds();
};
using Mesh = std::shared_ptr<const MeshData>;
// Gives a finished mesh its identity.
Mesh MakeMesh(MeshData data);

struct TextureData {
  std::string name;
  int width = 0;
  int height = 0;
  int channels = 4;  // 1 (coverage or distance field) or 4 (RGBA, sRGB-encoded)
  std::vector<uint8_t> pixels;
  uint64_t id = 0;
  uint64_t version = 1;  // grows whenever pixels change (glyph atlases)
};
using Texture = std::shared_ptr<TextureData>;
Texture MakeTexture(TextureData data);

enum class BlendMode { Opaque, Alpha, Additive };

struct Material {
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};  // added light, for screens, lamps and glows
  float roughness = 0.65f;     // 0 glossy .. 1 matte
  BlendMode blend = BlendMode::Opaque;
  bool unlit = false;
  bool castShadows = true;
  bool receiveShadows = true;
  Texture texture;    // optional; multiplied with colour
  Vec2 uvOffset{0};   // the main texture offset, animated by belts
  float value = 0;    // the named float property "_Value" (fills, countdowns)
  float outline = 0;  // width of a dark rim drawn around the shape, in world units
};

// Camera-facing or free quads of particles, trails, lines and world-space text.
struct SpriteVertex {
  Vec3 position{0};
  Vec2 uv{0};
  Vec4 color{1};
};

struct ViewInfo {
  Vec3 cameraPosition{0};
  Vec3 cameraRight{1, 0, 0};
  Vec3 cameraUp{0, 1, 0};
  Vec3 cameraForward{0, 0, 1};
  uint32_t cullingMask = 0xFFFFFFFFu;
};

class DrawList {
 public:
  struct MeshItem {
    Mesh mesh;
    Mat4 world;
    const Material* material;
    int layer;
  };
  struct SpriteBatch {
    Texture texture;  // none: plain colour
    BlendMode blend = BlendMode::Alpha;
    bool distanceField = false;  // texture is a glyph distance field (world-space text)
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0;  // distance-field text: the outline's width as a share of the field's range, 0..0.5
    std::vector<SpriteVertex> vertices;  // quads: four vertices each, in order around the quad
    int layer = 0;
  };

  void AddMesh(const Mesh& mesh, const Mat4& world, const Material& material, int layer);
  SpriteBatch& AddSprites(Texture texture, BlendMode blend, int layer);
  void Clear();
  const std::vector<MeshItem>& meshes() const { return meshes_; }
  const std::vector<SpriteBatch>& sprites() const { return sprites_; }

 private:
  std::vector<MeshItem> meshes_;
  std::vector<SpriteBatch> sprites_;
};

// A component that has something to draw.
class Drawable : public Component {
 public:
  virtual void Collect(DrawList& list, const ViewInfo& view) = 0;
};

}  // namespace ps
