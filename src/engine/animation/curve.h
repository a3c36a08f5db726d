#pragma once
// A curve of 3-vectors through keys. Between keys it follows cubic Hermite segments whose slopes come from
// the neighbouring keys (Catmull-Rom), so a motion eases through every key without a corner. A periodic
// curve wraps around: its last key flows into its first, which is what a looping motion needs.
#include <vector>

#include "engine/core/math.h"

namespace ps {

struct CurveKey {
  float time = 0;  // seconds from the start of the clip, >= 0
  Vec3 value{0};
};

class Vec3Curve {
 public:
  Vec3Curve() = default;
  // keys: sorted by time, each time distinct. period > 0 makes the curve repeat every `period` seconds;
  // a key at the period itself is dropped, since the first key stands there. 0 holds the end keys instead.
  Vec3Curve(std::vector<CurveKey> keys, float period);

  bool empty() const { return times_.empty(); }
  int keyCount() const { return static_cast<int>(times_.size()); }
  // Does not allocate. A periodic curve takes any time; another one holds its end values outside its keys.
  Vec3 Sample(float time) const;

 private:
  void ComputeSlopes();
  // The key before `i` and after it, with their times shifted across the period where the curve wraps.
  float TimeAt(int i) const;
  Vec3 ValueAt(int i) const;

  std::vector<float> times_;
  std::vector<Vec3> values_;
  std::vector<Vec3> slopes_;  // value per second at each key
  float period_ = 0;          // seconds; 0 when the curve does not repeat
};

}  // namespace ps
