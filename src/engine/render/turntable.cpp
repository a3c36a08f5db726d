#include "engine/render/turntable.h"

#include <algorithm>
#include <cmath>

namespace ps {

void Turntable::Run(FramePhase phase) {
  if (phase == FramePhase::AfterUpdate) clock_ += world().time().delta;
}

Quat Turntable::Turn() const {
  // Whole turns are left out, so that after hours of play the turn is as precise as at the start.
  const double turns = clock_ / std::max(secondsPerTurn, 1e-3f);
  return YawDegrees(static_cast<float>((turns - std::floor(turns)) * 360.0));
}

Mat4 Turntable::Apply(const Mat4& m) const {
  Mat4 turned = glm::mat4_cast(Turn()) * m;
  turned[3] = m[3];
  return turned;
}

}  // namespace ps
