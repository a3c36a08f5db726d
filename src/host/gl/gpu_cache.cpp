/*
 * Uploads meshes and textures to OpenGL on first use and keeps them in maps keyed by id, each
 * entry with a weak_ptr that tells whether the engine data still lives. GetRenderTarget allocates
 * storage without pixels, and Collect drops entries whose data has expired. Init must run first
 * for null textures to come out white, and the GL context must be current for all uploads and
 * deletions, the destructor's included.
 */
#include "host/gl/gpu_cache.h"

#include <cstddef>

namespace ps {

namespace {

// One row of the instance buffer: the model matrix and the material colour.
constexpr GLsizei kInstanceStride = sizeof(Mat4) + sizeof(Vec4);

void DeleteMesh(GpuMesh& m) {
  glDeleteVertexArrays(1, &m.vao);
  glDeleteBuffers(1, &m.vertexBuffer);
  glDeleteBuffers(1, &m.indexBuffer);
}

void VertexAttribute(GLuint slot, GLint size, size_t offset) {
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offset));
}

GpuMesh UploadMesh(const MeshData& data) {
  GpuMesh m;
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vertexBuffer);
  glGenBuffers(1, &m.indexBuffer);
  // The VAO records the attribute layout and the index buffer binding, so both are set while it is
  // bound, and it is unbound before other code binds an index buffer.
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  VertexAttribute(kAttrPosition, 3, offsetof(Vertex, position));
  VertexAttribute(kAttrNormal, 3, offsetof(Vertex, normal));
  VertexAttribute(kAttrColor, 4, offsetof(Vertex, color));
  VertexAttribute(kAttrUv, 2, offsetof(Vertex, uv));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  m.indexCount = static_cast<GLsizei>(data.indices.size());
  glBindVertexArray(0);
  return m;
}

void SetSampling(bool mipmaps) {
  // A mipmap filter on a texture without its full mipmap chain makes it incomplete, and it samples
  // as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [id, e] : meshes_) DeleteMesh(e.gpu);
  for (auto& [id, e] : textures_) glDeleteTextures(1, &e.gpu.texture);
  if (white_) glDeleteTextures(1, &white_);
}

void GpuCache::Init() {
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  SetSampling(false);
}

// ES 3.0 draws have no base instance, so a batch that starts at a later row points the attributes
// there instead. This changes the bound VAO and leaves instanceBuffer bound to GL_ARRAY_BUFFER.
void GpuCache::BindInstanceAttributes(GLuint instanceBuffer, size_t byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  for (GLuint column = 0; column < 4; ++column) {
    // A mat4 attribute fills four consecutive slots, one vec4 per column. Rows are 80 bytes: for
    // row 3 byteOffset is 240, the columns start at 240, 256, 272 and 288, and the colour at 304.
    const GLuint slot = kAttrInstanceModel + column;
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(byteOffset + column * sizeof(Vec4)));
    glVertexAttribDivisor(slot, 1);
  }
  glEnableVertexAttribArray(kAttrInstanceColor);
  glVertexAttribPointer(kAttrInstanceColor, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                        reinterpret_cast<const void*>(byteOffset + sizeof(Mat4)));
  glVertexAttribDivisor(kAttrInstanceColor, 1);
}

// The reference points into a std::map, so later insertions leave it valid, but Collect may erase
// its entry.
const GpuMesh& GpuCache::GetMesh(const Mesh& mesh) {
  auto it = meshes_.find(mesh->id);
  // A live entry is returned without comparing contents. An expired one under the same id has its
  // buffers freed first, or the new upload would overwrite their names and leak them.
  if (it != meshes_.end() && !it->second.data.expired()) return it->second.gpu;
  if (it != meshes_.end()) DeleteMesh(it->second.gpu);
  MeshEntry& e = meshes_[mesh->id];
  e.data = mesh;
  e.gpu = UploadMesh(*mesh);
  return e.gpu;
}

void GpuCache::Upload(const TextureData& data, GpuTexture& gpu) {
  if (!gpu.texture) glGenTextures(1, &gpu.texture);
  glBindTexture(GL_TEXTURE_2D, gpu.texture);
  // Any channel count but 1 is taken as 4: a 2 by 2 image needs 4 bytes or 16.
  const size_t expected = static_cast<size_t>(data.width) * static_cast<size_t>(data.height) *
                          static_cast<size_t>(data.channels == 1 ? 1 : 4);
  const bool valid = data.width > 0 && data.height > 0 && data.pixels.size() >= expected;
  const uint8_t magenta[4] = {255, 0, 255, 255};
  // Rows are tightly packed; the default alignment of 4 would step over a 3-pixel, one-channel row
  // as 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!valid) {
    // Broken data shows as an unmissable colour instead of reading past the pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
  } else if (data.channels == 1) {
    // One channel is coverage or distance: white, with the value in alpha.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, data.width, data.height, 0, GL_RED, GL_UNSIGNED_BYTE, data.pixels.data());
    // The four swizzle enums are consecutive, R to A, so a stored 0.5 samples as (1, 1, 1, 0.5).
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 data.pixels.data());
  }
  // Glyph atlases change often and are drawn near their size: no mipmaps for them.
  const bool mipmaps = valid && data.channels != 1;
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  SetSampling(mipmaps);
  gpu.version = data.version;
}

GLuint GpuCache::GetTexture(const Texture& texture) {
  if (!texture) return white_;
  TextureEntry& e = textures_[texture->id];
  if (e.data.expired()) e.data = texture;
  if (e.gpu.renderTarget) return e.gpu.texture;
  if (!e.gpu.texture || e.gpu.version != texture->version) Upload(*texture, e.gpu);
  return e.gpu.texture;
}

// The texture must not be null. A changed size, or an entry uploaded from pixels before, gets
// fresh storage, so a name kept from an earlier call may be dead.
GLuint GpuCache::GetRenderTarget(const Texture& texture) {
  TextureEntry& e = textures_[texture->id];
  e.data = texture;
  // Zero or negative sizes become 1, since glTexStorage2D rejects them.
  const int w = texture->width > 0 ? texture->width : 1;
  const int h = texture->height > 0 ? texture->height : 1;
  if (e.gpu.texture && e.gpu.renderTarget && e.width == w && e.height == h) return e.gpu.texture;
  // Storage is immutable: a new size needs a new texture.
  if (e.gpu.texture) glDeleteTextures(1, &e.gpu.texture);
  glGenTextures(1, &e.gpu.texture);
  glBindTexture(GL_TEXTURE_2D, e.gpu.texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, w, h);
  SetSampling(false);
  // Replaces the GL_REPEAT that SetSampling has just set, so the order matters.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  e.gpu.renderTarget = true;
  e.width = w;
  e.height = h;
  return e.gpu.texture;
}

void GpuCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (!it->second.data.expired()) {
      ++it;
      continue;
    }
    // GL names are freed before the erase, because GpuMesh has no destructor to do it.
    DeleteMesh(it->second.gpu);
    it = meshes_.erase(it);
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.data.expired()) {
      ++it;
      continue;
    }
    glDeleteTextures(1, &it->second.gpu.texture);
    it = textures_.erase(it);
  }
}

}  // namespace ps
