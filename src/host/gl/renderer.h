#pragma once
// Draws a World with OpenGL ES 3.0: every camera by depth (texture cameras first, overlay cameras after the
// HUD), one warm sun with soft shadows, a sky and ground fill, 4x multisampling, linear lighting written
// as sRGB. The same mesh with the same material parameters is drawn as one instanced call. On a software
// rasteriser it picks the light quality tier unless told otherwise.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/ui_draw.h"
#include "host/gl/gpu_cache.h"
#include "host/gl/mesh_batches.h"
#include "host/gl/mesh_programs.h"
#include "host/gl/render_quality.h"
#include "host/gl/render_stats.h"
#include "host/gl/render_target.h"
#include "host/gl/shader_program.h"
#include "host/gl/shadow_map.h"
#include "host/gl/shadow_proxies.h"
#include "host/gl/static_chunks.h"
#include "host/gl/ui_renderer.h"

namespace ps {

class World;

// The look of the scene; the defaults are the game's. They are balanced for a sun of colour FFE9C9 at
// intensity 0.85, from above and a little behind one shoulder of the camera (travel about (-0.45, -1, -0.55)
// for a camera looking along +z), and a sky fill of A9CBF2 over E6CBA5 at intensity 0.7. Floors look best in
// mid, warm tones (EBCB9E rather than near-white) and should not cast shadows: nothing lies below them.
struct RenderSettings {
  // Read by Init; the light tier draws with one sample and caps the shadow map's size.
  RenderQuality quality = RenderQuality::Auto;

  int samples = 4;           // multisampling, 1..the driver's maximum; read by Init
  int shadowMapSize = 1024;  // texels on a side, 256..4096; read by Init
  // 0.5..1: the share of the frame's width and height the light tier draws the world at, scaled up after;
  // the HUD and what is drawn over it keep the frame's own size, so that text stays sharp.
  float lightRenderScale = 0.7f;
  float shadowPenumbra = 0.07f;  // metres of soft edge at shadowSoftness 1
  float wrap = 0.35f;            // 0..1: how far the sun's light wraps past the terminator
  float rim = 0.22f;             // 0..1: strength of the sky-coloured rim on silhouettes
  float specular = 0.35f;        // 0..1: strength of the soft highlight on glossy materials
  float vignette = 0.18f;        // 0..1: darkening at the corners of the screen
  float saturation = 1.12f;      // 0..2: colour saturation of the final picture; 1 leaves it as lit
  float fogStart = 40;           // metres from the camera where fog towards the background colour begins
  float fogEnd = 90;             // metres where it is complete; <= fogStart turns it off
};

// Create and destroy it with its window's context current, and before the window closes.
class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // With the GL context current. False, with the reason in *error, when a shader or target fails.
  bool Init(std::string* error);
  // Draws the world and then `ui` (may be null) into a frame of the given size and shows it on the current
  // default framebuffer.
  void Render(World& world, int pixelWidth, int pixelHeight, const UiDrawList* ui);
  // The last frame as shown, top row first, RGBA 8 bits per channel (sRGB).
  bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
  // What a texture camera last drew into `texture`, top row first.
  bool ReadTexture(const Texture& texture, std::vector<uint8_t>& rgba, int& width, int& height);

  const RenderStats& stats() const { return stats_; }
  // What each mesh (by name) cost the frames drawn while `into` is set: for finding where a view spends its
  // triangles. Merged chunks count under "chunk" and "chunk shadow" (its shadow's triangles also when the
  // sun's map took them from its kept copy), sprites and world texts under "sprites" and their texture's name.
  // Null stops counting.
  struct MeshCost {
    int draws = 0;
    int triangles = 0;
    int shadowTriangles = 0;
  };
  void CountPerMesh(std::map<std::string, MeshCost>* into) { perMesh_ = into; }
  RenderSettings& settings() { return settings_; }
  // The tier Init chose: Full or Light.
  RenderQuality quality() const { return quality_; }
  const GpuCache& cache() const { return cache_; }

 private:
  struct Lights;
  struct TextureTarget {
    std::weak_ptr<TextureData> texture;
    std::unique_ptr<RenderTarget> target;
  };
  bool EnsureFrame(int width, int height);
  void DrawCamera(Camera& camera, const std::vector<Drawable*>& drawables, const Lights& lights, int width, int height,
                  bool firstOnTarget, bool withShadows);
  void DrawShadows(const MeshBatches& batches);
  // `shadows`: whether this view's shadow map was drawn and may be sampled.
  void DrawOpaque(bool shadows);
  void DrawTransparent(bool shadows);
  void DrawSprites(const DrawList& list, const Mat4& viewProjection);
  // Picks the program of the material's pass and sets its values; `shadows` as for DrawOpaque.
  void UseMaterial(const Material& material, bool outline, bool shadows);
  void DrawBatch(const MeshBatch& batch, bool shadowPass);
  // The light tier's world, resolved: filtered up as the frame is shown.
  GLuint EnsureWorldTexture(int width, int height);
  // `composed`: the frame holds the HUD alone, over nothing, and the world comes from the world texture.
  void Present(int width, int height, bool composed);

  RenderSettings settings_;
  RenderStats stats_;
  std::map<std::string, MeshCost>* perMesh_ = nullptr;
  GpuCache cache_;
  MeshPrograms meshPrograms_;
  ShaderProgram shadowProgram_, spriteProgram_, presentProgram_, composeProgram_;
  UiRenderer ui_;
  RenderTarget main_;
  RenderTarget world_;  // the light tier's world, smaller than the frame
  ShadowMap shadow_;
  MeshBatches batches_;
  StaticChunks chunks_;
  ShadowProxies shadowProxies_;
  DrawList drawList_;
  std::map<uint64_t, TextureTarget> textureTargets_;
  GLuint instanceBuffer_ = 0;
  GLuint spriteVao_ = 0, spriteBuffer_ = 0, spriteIndices_ = 0;
  GLuint emptyVao_ = 0;  // the full-screen triangle needs no attributes
  size_t spriteIndexQuads_ = 0;
  GLuint resolveTexture_ = 0;  // the multisampled frame, resolved (sRGB)
  GLuint finalTexture_ = 0;    // after the vignette, as shown (8-bit, already encoded)
  GLuint worldTexture_ = 0;    // the light tier's world, resolved (sRGB, filtered)
  int worldTextureWidth_ = 0, worldTextureHeight_ = 0;
  GLuint finalFramebuffer_ = 0;
  GLuint readFramebuffer_ = 0;
  int frameWidth_ = 0, frameHeight_ = 0;
  int samples_ = 1;
  RenderQuality quality_ = RenderQuality::Full;
  bool ready_ = false;
};

// Writes 8-bit RGBA rows, top row first, as a PNG file.
bool SavePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

}  // namespace ps
