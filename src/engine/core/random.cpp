/*
 * Turns one 64-bit seed into a repeatable stream of numbers. Seed expands it into the two state
 * words, NextU64 advances them, and the other draws are built on NextU64. Each draw moves the
 * shared state, so adding, removing or reordering calls changes what later callers get.
 */
#include "engine/core/random.h"

namespace ps {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Random::Seed(uint64_t seed) {
  state_[0] = SplitMix(seed);
  state_[1] = SplitMix(seed);
}

// xoroshiro128+
uint64_t Random::NextU64() {
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = s0 + s1;
  s1 ^= s0;
  state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
  state_[1] = (s1 << 37) | (s1 >> 27);
  return result;
}

// The top 24 bits fit a float exactly, so the result can reach 0 but stops one step of 2^-24 short
// of 1.
float Random::Value01() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(1ull << 24); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting, because the distance between two ints may not fit an int. For -2
  // to 3 the span is 5, and remainders 0..4 give -2..2.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextU64() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * Value01(); }

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    const float len2 = glm::dot(p, p);
    // A point almost at the centre is drawn again, since dividing by its length would be
    // inaccurate or a division by zero.
    if (len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

}  // namespace ps
