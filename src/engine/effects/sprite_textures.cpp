/*
 * Computes small white images pixel by pixel from a coverage function and hands them to
 * MakeTexture. The public functions keep their result in a function-local static, so the painting
 * runs on the first call and later calls return that same Texture.
 */
#include "engine/effects/sprite_textures.h"

#include <algorithm>
#include <functional>

namespace ps {

namespace {

// Fills a white texture whose alpha is coverage(x, y), with x and y in -1..1 from the centre.
Texture Paint(const char* name, const std::function<float(float, float)>& coverage) {
  TextureData data;
  data.name = name;
  data.width = data.height = kSpriteTextureSize;
  data.channels = 4;
  data.pixels.resize(static_cast<size_t>(kSpriteTextureSize * kSpriteTextureSize * 4));
  for (int y = 0; y < kSpriteTextureSize; ++y)
    for (int x = 0; x < kSpriteTextureSize; ++x) {
      // Sampling at pixel centres keeps the image symmetric: with 64 pixels, x = 0 gives -0.984
      // and x = 63 gives +0.984.
      const float u = (static_cast<float>(x) + 0.5f) / kSpriteTextureSize * 2 - 1;
      const float v = (static_cast<float>(y) + 0.5f) / kSpriteTextureSize * 2 - 1;
      const float a = std::clamp(coverage(u, v), 0.0f, 1.0f);
      uint8_t* p = &data.pixels[static_cast<size_t>((y * kSpriteTextureSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  return MakeTexture(std::move(data));
}

// Eases from 0 at edge0 to 1 at edge1, flat at both ends; the edges must differ. Smooth(0.25, 1,
// 0.625) has t = 0.5 and returns 0.5.
float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Distance from p to the segment a..b.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  // The clamp stops at the end points, which rounds the ends of a stroke; a and b must differ,
  // since their squared distance is the divisor.
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::distance(p, a + ab * t);
}

}  // namespace

Texture SoftDotTexture() {
  static const Texture texture = Paint("SoftDot", [](float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    return 1 - Smooth(0.25f, 1.0f, r);
  });
  return texture;
}

Texture SparkleTexture() {
  static const Texture texture = Paint("Sparkle", [](float u, float v) {
    const float r = std::sqrt(u * u + v * v);
    const float core = 1 - Smooth(0.0f, 0.35f, r);
    const float beams = std::max(1 - Smooth(0.0f, 0.12f, std::fabs(u)), 1 - Smooth(0.0f, 0.12f, std::fabs(v)));
    // Taking the larger value instead of the sum lets the core and beams overlap without a bright
    // seam.
    return std::max(core, beams * (1 - Smooth(0.3f, 1.0f, r)));
  });
  return texture;
}

Texture SleepTexture() {
  static const Texture texture = Paint("Sleep", [](float u, float v) {
    // v grows downwards in the image; the Z's strokes: top bar, diagonal, bottom bar.
    const float d =
        std::min({ToSegment({u, v}, {-0.55f, -0.6f}, {0.55f, -0.6f}), ToSegment({u, v}, {0.55f, -0.6f}, {-0.55f, 0.6f}),
                  ToSegment({u, v}, {-0.55f, 0.6f}, {0.55f, 0.6f})});
    // Solid up to 0.1 from a stroke and gone at 0.2, so the bars at 0.6 reach 0.8 at most and stay
    // inside the image.
    return 1 - Smooth(0.1f, 0.2f, d);
  });
  return texture;
}

}  // namespace ps
