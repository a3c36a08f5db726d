#include "host/gl/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace ps {

namespace {

// Casters this far beyond the fitted sphere, towards the sun, still throw their shadow into it (metres).
constexpr float kCasterReach = 60.0f;
// The sphere's radius grows and shrinks in steps of this many metres, so that texels keep their size.
constexpr float kRadiusStep = 2.0f;

// Adds the part of the segment a..b between the heights 0 and top.
void ClipToSlab(const Vec3& a, const Vec3& b, float top, std::vector<Vec3>& out) {
  float t0 = 0, t1 = 1;
  const float dy = b.y - a.y;
  if (std::fabs(dy) < 1e-6f) {
    if (a.y < 0 || a.y > top) return;
  } else {
    float ta = (0 - a.y) / dy, tb = (top - a.y) / dy;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return;
  }
  out.push_back(a + (b - a) * t0);
  out.push_back(a + (b - a) * t1);
}

}  // namespace

ShadowMap::~ShadowMap() {
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (depth_) glDeleteTextures(1, &depth_);
  if (stillFramebuffer_) glDeleteFramebuffers(1, &stillFramebuffer_);
  if (stillDepth_) glDeleteTextures(1, &stillDepth_);
}

bool ShadowMap::Init(int size) {
  size_ = size;
  glGenTextures(1, &stillDepth_);
  glBindTexture(GL_TEXTURE_2D, stillDepth_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
  glGenFramebuffers(1, &stillFramebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, stillFramebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, stillDepth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool stillComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT24, size, size);
  // Comparison with linear filtering gives a 2x2 soft test per tap.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return complete && stillComplete;
}

void ShadowMap::Fit(const Mat4& inverseViewProjection, const Vec3& cameraPosition, const Vec3& sunTravel) {
  // The four edges of the camera's frustum, cut to the shadow distance and to the slab of floor and casters.
  std::vector<Vec3> points;
  const Vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const Vec2& c : corners) {
    Vec4 n = inverseViewProjection * Vec4(c, -1, 1);
    Vec4 f = inverseViewProjection * Vec4(c, 1, 1);
    const Vec3 a = Vec3(n) / n.w;
    Vec3 b = Vec3(f) / f.w;
    if (glm::length(b - a) > kMaxDistance) b = a + glm::normalize(b - a) * kMaxDistance;
    ClipToSlab(a, b, kCasterHeight, points);
  }
  if (points.empty()) points.push_back({cameraPosition.x, 0, cameraPosition.z});
  Vec3 center{0};
  for (const Vec3& p : points) center += p;
  center /= static_cast<float>(points.size());
  float radius = 1;
  for (const Vec3& p : points) radius = std::max(radius, glm::length(p - center));
  radius_ = std::ceil(radius / kRadiusStep) * kRadiusStep;

  const Vec3 up = std::fabs(sunTravel.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
  const Mat4 view = glm::lookAt(Vec3{0}, sunTravel, up);
  Vec3 c = Vec3(view * Vec4(center, 1));
  const float texel = texelSize();
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const float depth = -c.z;
  const Mat4 projection = glm::ortho(c.x - radius_, c.x + radius_, c.y - radius_, c.y + radius_,
                                     depth - radius_ - kCasterReach, depth + radius_);
  viewProjection_ = projection * view;
  const Mat4 bias = glm::translate(Mat4{1}, Vec3{0.5f}) * glm::scale(Mat4{1}, Vec3{0.5f});
  textureMatrix_ = bias * viewProjection_;
}

bool ShadowMap::Begin(uint64_t still) {
  // A clear and a copy obey the depth write mask; whatever drew last may have left it off.
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  const bool reuse = still != 0 && still == stillKept_ && viewProjection_ == stillViewProjection_;
  if (reuse) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  if (!reuse) glClear(GL_DEPTH_BUFFER_BIT);
  return reuse;
}

void ShadowMap::KeepStill(uint64_t still) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, stillFramebuffer_);
  glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  stillKept_ = still;
  stillViewProjection_ = viewProjection_;
}

}  // namespace ps
