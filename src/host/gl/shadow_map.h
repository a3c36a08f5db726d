#pragma once
// The sun's depth map. Each frame it is fitted around what the camera sees of the floor, as a sphere whose
// radius moves in whole steps and whose centre snaps to the map's texels, so shadow edges hold still while
// the camera pans. It keeps a copy of the depths of what stands still, so that a frame whose map lies where
// the last one did and whose still casters are the same starts from the copy instead of drawing them again.
#include "engine/core/math.h"
#include "host/gl/gl.h"

namespace ps {

class ShadowMap {
 public:
  ShadowMap() = default;
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // `size` texels on a side, 256..4096.
  bool Init(int size);
  // Sets the size that Fit plans for without creating the texture (for checks of the fitting alone).
  void SetSizeForFitting(int size) { size_ = size; }
  // `cameraInverseViewProjection` maps the camera's clip space to the world; `sunTravel` is the unit
  // direction the light travels in.
  void Fit(const Mat4& cameraInverseViewProjection, const Vec3& cameraPosition, const Vec3& sunTravel);
  // Binds the depth target and starts it: from the copy of the still casters when `still` (a mesh id, 0 for
  // none) is what the copy holds and the map lies where it did then; cleared otherwise. True when the copy was
  // taken: the still casters need no drawing.
  bool Begin(uint64_t still);
  // After the still casters were drawn into the cleared map: keeps a copy of the map as it is now, for `still`.
  void KeepStill(uint64_t still);

  const Mat4& viewProjection() const { return viewProjection_; }
  // World to shadow-map uv and depth, 0..1.
  const Mat4& textureMatrix() const { return textureMatrix_; }
  // World metres covered by one texel.
  float texelSize() const { return 2 * radius_ / static_cast<float>(size_); }
  float radius() const { return radius_; }
  int size() const { return size_; }
  GLuint texture() const { return depth_; }

  // Casters up to this height above the floor are kept inside the map, in metres.
  static constexpr float kCasterHeight = 4.0f;
  // Shadows end this far from the camera, in metres; beyond it the floor reads lit.
  static constexpr float kMaxDistance = 45.0f;

 private:
  GLuint framebuffer_ = 0;
  GLuint depth_ = 0;
  GLuint stillFramebuffer_ = 0;
  GLuint stillDepth_ = 0;
  uint64_t stillKept_ = 0;  // the still casters' mesh the copy holds; 0: no copy
  Mat4 stillViewProjection_{0};
  int size_ = 0;
  float radius_ = 1;
  Mat4 viewProjection_{1};
  Mat4 textureMatrix_{1};
};

}  // namespace ps
