#pragma once
// Where a camera stands, where it looks and how wide it sees: what virtual cameras offer and the brain blends.
#include "engine/core/math.h"

namespace ps {

struct CameraPose {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  float fieldOfView = 40;  // vertical, degrees
};

// The pose a share t (0..1) of the way from a to b: positions and angles in straight lines, turns the short way.
inline CameraPose Mix(const CameraPose& a, const CameraPose& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
          a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t};
}

}  // namespace ps
