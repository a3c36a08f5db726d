#pragma once
// A pose: what each animated joint does on top of its rest pose. Clips and blends work in these offsets, so a
// joint that a clip leaves alone stands at rest, and blending towards such a clip brings the joint home.
#include <span>

#include "engine/core/math.h"

namespace ps {

struct JointPose {
  Quat rotation{1, 0, 0, 0};  // turns after the rest rotation: local = rest * rotation
  Vec3 position{0};           // units, added to the rest position in the parent's space
  Vec3 scale{1};              // factors on the rest scale
};

// out = a where weight is 0, b where it is 1 (0..1). out may alias a or b.
void BlendPoses(std::span<const JointPose> a, std::span<const JointPose> b, float weight, std::span<JointPose> out);

// The rest pose, every joint at rest.
void ResetPose(std::span<JointPose> pose);

}  // namespace ps
