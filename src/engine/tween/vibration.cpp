#include "engine/tween/vibration.h"

#include <algorithm>

namespace ps {

namespace {

uint64_t Mix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

float Unit(uint64_t bits) { return static_cast<float>(bits >> 40) / static_cast<float>(1u << 24) * 2 - 1; }

// A direction that depends only on the seed and the point's index, so any moment can be evaluated alone.
Vec3 HashedDirection(uint64_t seed, int index) {
  const uint64_t h = Mix(seed ^ Mix(static_cast<uint64_t>(index)));
  const Vec3 v{Unit(h), Unit(Mix(h)), Unit(Mix(h + 1))};
  const float length = glm::length(v);
  return length > 1e-4f ? v / length : Vec3{0, 1, 0};
}

Vec3 ShakePoint(const ShakeShape& shape, int index, int count) {
  if (index <= 0 || index >= count) return Vec3{0};
  // Each point leans back the way the last one came, turned aside by up to `randomness`.
  const Vec3 base = HashedDirection(shape.seed, 0) * (index % 2 == 0 ? 1.0f : -1.0f);
  const float stray = std::clamp(shape.randomness, 0.0f, 180.0f) / 180.0f;
  Vec3 dir = glm::mix(base, HashedDirection(shape.seed, index), stray);
  const float length = glm::length(dir);
  dir = length > 1e-4f ? dir / length : HashedDirection(shape.seed, index);
  const float fade = shape.fadeOut ? 1 - static_cast<float>(index) / static_cast<float>(count) : 1;
  return dir * shape.strength * fade;
}

}  // namespace

int VibrationCount(int vibratoPerSecond, float durationSeconds) {
  return std::max(1, SaturateToInt32(std::round(static_cast<double>(vibratoPerSecond) * durationSeconds)));
}

Vec3 PunchOffset(const PunchShape& shape, float t) {
  if (t <= 0 || t >= 1) return Vec3{0};
  const int swings = std::max(1, shape.swings);
  float swing = std::sin(t * static_cast<float>(swings) * 2 * kPi);
  if (swing < 0) swing *= Clamp01(shape.elasticity);
  return shape.punch * swing * (1 - t);
}

Vec3 ShakeOffset(const ShakeShape& shape, float t) {
  if (t <= 0 || t >= 1) return Vec3{0};
  // The points inside, plus the rest points at both ends.
  const int count = std::max(1, shape.points) + 1;
  const float at = t * static_cast<float>(count);
  const int index = std::min(static_cast<int>(at), count - 1);
  return glm::mix(ShakePoint(shape, index, count), ShakePoint(shape, index + 1, count), at - static_cast<float>(index));
}

}  // namespace ps
