#include "engine/render/turntable.h"

#include <algorithm>
#include <cmath>

namespace ps {

void Turntable::Run(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  clock_ += world().time().delta;
  // Whole turns are left out, so that after hours of play the turn is as precise as at the start.
  const double turns = clock_ / std::max(secondsPerTurn, 1e-3f);
  turn_ = YawDegrees(static_cast<float>((turns - std::floor(turns)) * 360.0));
  turnMatrix_ = glm::mat4_cast(turn_);
}

Mat4 Turntable::Apply(const Mat4& m) const {
  Mat4 turned = turnMatrix_ * m;
  turned[3] = m[3];
  return turned;
}

}  // namespace ps
