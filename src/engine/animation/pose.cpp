#include "engine/animation/pose.h"

#include <cassert>

namespace ps {

namespace {

// Normalised lerp along the shorter arc: cheaper than slerp and as smooth over the few degrees a frame moves.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
  const Quat near = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1 - t) + near * t);
}

}  // namespace

void BlendPoses(std::span<const JointPose> a, std::span<const JointPose> b, float weight, std::span<JointPose> out) {
  assert(a.size() == b.size() && a.size() == out.size());
  const float t = Clamp01(weight);
  for (size_t i = 0; i < out.size(); ++i) {
    const JointPose& pa = a[i];
    const JointPose& pb = b[i];
    out[i] = {Nlerp(pa.rotation, pb.rotation, t), pa.position + (pb.position - pa.position) * t,
              pa.scale + (pb.scale - pa.scale) * t};
  }
}

void ResetPose(std::span<JointPose> pose) {
  for (JointPose& p : pose) p = JointPose{};
}

}  // namespace ps
