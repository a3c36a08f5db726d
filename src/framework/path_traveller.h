#pragma once
// Samples a polyline by its normalised arc length: 0 is the first point, 1 the last.
#include <vector>

#include "engine/core/math.h"

namespace ps {

class PathTraveller {
 public:
  PathTraveller() = default;
  explicit PathTraveller(std::vector<Vec3> path) { SetPath(std::move(path)); }

  void SetPath(std::vector<Vec3> path);
  // Searches on from the last query when p did not go back, so walking along the path costs little.
  Vec3 GetPosition(float p);
  float totalLength() const { return pathTotalLength_; }

 private:
  std::vector<Vec3> path_;
  std::vector<float> pathPositions_;  // normalised arc length at the start of each segment
  float pathTotalLength_ = 0;
  float lastQueryPosition_ = 0;
  size_t lastQueryIndex_ = 0;
  Vec3 lastReturnedPosition_{0};
};

}  // namespace ps
