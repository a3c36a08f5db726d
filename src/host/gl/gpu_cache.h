#pragma once
// GPU copies of the engine's meshes and textures, uploaded once per id and again when a texture's version
// grows. An entry lives as long as the engine still holds its data; Collect() frees the others.
#include <map>
#include <memory>

#include "engine/render/draw.h"
#include "host/gl/gl.h"

namespace ps {

struct GpuMesh {
  GLuint vao = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
};

struct GpuTexture {
  GLuint texture = 0;
  uint64_t version = 0;
  bool renderTarget = false;  // filled by a camera, never uploaded from pixels
};

// Attribute slots shared by every mesh shader.
enum MeshAttribute : GLuint {
  kAttrPosition = 0,
  kAttrNormal = 1,
  kAttrColor = 2,
  kAttrUv = 3,
  kAttrInstanceColor = 4,
  kAttrInstanceModel = 5,  // four slots: 5..8, one column each
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  void Init();
  // Binds the instance buffer's attributes at a byte offset into it; the mesh's VAO must be bound.
  static void BindInstanceAttributes(GLuint instanceBuffer, size_t byteOffset);
  const GpuMesh& GetMesh(const Mesh& mesh);
  // The GL texture for engine data, uploading it when new or changed; white when `texture` is null.
  GLuint GetTexture(const Texture& texture);
  // A texture a camera renders into, allocated at the data's size; kept in step with its size.
  GLuint GetRenderTarget(const Texture& texture);
  // Frees entries whose engine data is gone.
  void Collect();
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }
  GLuint whiteTexture() const { return white_; }

 private:
  struct MeshEntry {
    std::weak_ptr<const MeshData> data;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<TextureData> data;
    GpuTexture gpu;
    int width = 0, height = 0;
  };
  static void Upload(const TextureData& data, GpuTexture& gpu);
  std::map<uint64_t, MeshEntry> meshes_;
  std::map<uint64_t, TextureEntry> textures_;
  GLuint white_ = 0;
};

}  // namespace ps
