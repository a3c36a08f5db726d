#pragma once
// Draws the HUD's boxes and text runs over the scene in painter's order. Consecutive commands share one
// draw call until the texture or the clip rectangle changes.
#include <vector>

#include "engine/ui/ui_draw.h"
#include "host/gl/render_stats.h"
#include "host/gl/shader_program.h"

namespace ps {

class GpuCache;

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  bool Init(std::string* error);
  // Draws into the bound framebuffer of `width` x `height` pixels.
  void Draw(const UiDrawList& list, int width, int height, GpuCache& cache, RenderStats& stats);

  struct Vertex {
    Vec2 screen;
    Vec2 local;
    Vec4 size;  // width, height, kind (0 box, 1 text, 2 box with image), opacity
    Vec4 radii;
    Vec4 border;
    Vec4 fill;
    Vec4 borderColor;
    Vec4 shadowColor;
    Vec4 shadow;
    Vec4 uv;
    Vec4 tint;
  };

 private:
  struct Run {
    GLuint texture;
    Vec4 clip;  // whole pixels: x, y from the top, width, height
    size_t firstQuad;
    size_t quads;
  };
  void AddBox(const UiCommand& c);
  void AddText(const UiCommand& c);
  void AddQuad(const UiCommand& c, Vec2 lo, Vec2 hi, Vec2 localLo, Vec2 localHi, const Vertex& style);
  void StartRun(GLuint texture, const Vec4& clip);

  ShaderProgram program_;
  GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  size_t indexQuads_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace ps
