/*
 * Stores where each segment starts as a fraction of the whole length, then finds the segment that
 * holds a query and interpolates inside it. GetPosition remembers its last segment and result, so
 * even a query changes state.
 */
#include "framework/path_traveller.h"

#include "engine/core/log.h"

namespace ps {

void PathTraveller::SetPath(std::vector<Vec3> path) {
  path_ = std::move(path);
  pathPositions_.clear();
  float length = 0;
  for (size_t i = 0; i + 1 < path_.size(); ++i) {
    pathPositions_.push_back(length);
    length += glm::distance(path_[i], path_[i + 1]);
  }
  pathTotalLength_ = length;
  // Segments of length 1 and 3 start at 0 and 0.25; a path without length keeps its zeros instead
  // of dividing by zero.
  if (length > 0)
    for (float& p : pathPositions_) p /= length;
  // Zero can mean no earlier query, because GetPosition answers p <= 0 before comparing with the
  // last one.
  lastQueryPosition_ = 0;
  lastQueryIndex_ = 0;
}

Vec3 PathTraveller::GetPosition(float p) {
  if (path_.empty()) return Vec3{0};
  if (p <= 0) return path_.front();
  if (p == lastQueryPosition_) return lastReturnedPosition_;
  if (p > 1) return path_.back();
  const size_t first = p >= lastQueryPosition_ ? lastQueryIndex_ : 0;
  size_t found = lastQueryIndex_;
  bool matched = false;
  for (size_t i = first; i < pathPositions_.size(); ++i) {
    const bool last = i + 1 == pathPositions_.size();
    // The last segment has no upper bound here, so p = 1 still matches it.
    if (pathPositions_[i] > p || (!last && pathPositions_[i + 1] <= p)) continue;
    const float start = pathPositions_[i];
    const float end = last ? 1.0f : pathPositions_[i + 1];
    // With starts 0 and 0.25, p = 0.625 lies in the second segment at t = 0.5.
    const float t = end > start ? Clamp01((p - start) / (end - start)) : 0.0f;
    lastReturnedPosition_ = glm::mix(path_[i], path_[i + 1], t);
    found = i;
    matched = true;
    break;
  }
  if (matched && glm::length(lastReturnedPosition_) < 0.1f) {
    LogError("Could not find position between points");
    LogError("Position: {}", p);
  }
  lastQueryPosition_ = p;
  lastQueryIndex_ = found;
  return lastReturnedPosition_;
}

}  // namespace ps
