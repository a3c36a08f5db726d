#pragma once
// A multisampled colour and depth buffer that the scene is drawn into, resolved into a single-sampled
// texture. Colour is stored sRGB-encoded, so blending and the resolve both happen on linear values.
#include "host/gl/gl.h"

namespace ps {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Sizes the multisampled buffers; `samples` 1..the driver's maximum. Returns false if incomplete.
  bool Ensure(int width, int height, int samples);
  void Bind() const;
  // Blits the samples into `texture` (an sRGB texture of the same size).
  void ResolveInto(GLuint texture) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  GLuint resolve_ = 0;
  int width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace ps
