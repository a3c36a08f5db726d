#pragma once
// The shared random generator. Seeded once per run, so one seed and one input give one game.
#include <cstdint>

#include "engine/core/math.h"

namespace ps {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [min, max].
  float Range(float min, float max);
  float Value01();
  // Uniform point inside the unit ball (3D) or the unit disc (2D).
  Vec3 InsideUnitSphere();
  Vec2 InsideUnitCircle();
  Vec3 OnUnitSphere();

 private:
  uint64_t state_[2] = {};
};

}  // namespace ps
