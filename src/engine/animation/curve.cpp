#include "engine/animation/curve.h"

#include <algorithm>
#include <cassert>

namespace ps {

namespace {

// Keys closer to the period than this count as standing on it.
constexpr float kPeriodEpsilon = 1e-4f;

// Cubic Hermite between (ta, va) with slope ma and (tb, vb) with slope mb.
Vec3 Hermite(float t, float ta, const Vec3& va, const Vec3& ma, float tb, const Vec3& vb, const Vec3& mb) {
  const float dt = tb - ta;
  const float s = dt > 0 ? std::clamp((t - ta) / dt, 0.0f, 1.0f) : 0.0f;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  return h00 * va + h10 * dt * ma + h01 * vb + h11 * dt * mb;
}

}  // namespace

Vec3Curve::Vec3Curve(std::vector<CurveKey> keys, float period) : period_(std::max(0.0f, period)) {
  assert(std::is_sorted(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.time < b.time; }));
  assert(period_ <= 0 || keys.empty() || (keys.front().time >= 0 && keys.back().time <= period_ + kPeriodEpsilon));
  if (period_ > 0 && keys.size() > 1 && keys.back().time >= period_ - kPeriodEpsilon) keys.pop_back();
  for (const CurveKey& k : keys) {
    times_.push_back(k.time);
    values_.push_back(k.value);
  }
  ComputeSlopes();
}

float Vec3Curve::TimeAt(int i) const {
  const int n = keyCount();
  if (period_ <= 0) return times_[static_cast<size_t>(std::clamp(i, 0, n - 1))];
  const int wraps = i < 0 ? -1 : i / n;
  return times_[static_cast<size_t>(i - wraps * n)] + static_cast<float>(wraps) * period_;
}

Vec3 Vec3Curve::ValueAt(int i) const {
  const int n = keyCount();
  if (period_ <= 0) return values_[static_cast<size_t>(std::clamp(i, 0, n - 1))];
  return values_[static_cast<size_t>((i % n + n) % n)];
}

void Vec3Curve::ComputeSlopes() {
  const int n = keyCount();
  slopes_.assign(times_.size(), Vec3{0});
  for (int i = 0; i < n; ++i) {
    // The ends of a curve that does not repeat come to rest, so a one-shot motion settles into its pose.
    if (period_ <= 0 && (i == 0 || i == n - 1)) continue;
    const float span = TimeAt(i + 1) - TimeAt(i - 1);
    if (span > 0) slopes_[static_cast<size_t>(i)] = (ValueAt(i + 1) - ValueAt(i - 1)) / span;
  }
}

Vec3 Vec3Curve::Sample(float time) const {
  const int n = keyCount();
  if (n == 0) return Vec3{0};
  if (n == 1) return values_[0];
  if (period_ > 0) {
    time = std::fmod(time, period_);
    if (time < 0) time += period_;
  } else {
    if (time <= times_.front()) return values_.front();
    if (time >= times_.back()) return values_.back();
  }
  // The segment [a, a + 1]; before the first key of a periodic curve it starts at the last key, one period back.
  const int a = static_cast<int>(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
  const auto slope = [&](int i) { return slopes_[static_cast<size_t>((i % n + n) % n)]; };
  return Hermite(time, TimeAt(a), ValueAt(a), slope(a), TimeAt(a + 1), ValueAt(a + 1), slope(a + 1));
}

}  // namespace ps
