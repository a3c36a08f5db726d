#pragma once
// Medians and percentiles of timings, which on a shared machine say more than means.
#include <algorithm>
#include <cmath>
#include <vector>

namespace ps::bench {

// The value below which `fraction` (0..1) of the values lie, by the nearest rank; 0 for none.
inline double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = std::ceil(fraction * static_cast<double>(values.size()));
  const auto index = static_cast<size_t>(std::clamp(rank, 1.0, static_cast<double>(values.size()))) - 1;
  return values[index];
}

inline double Median(const std::vector<double>& values) { return Percentile(values, 0.5); }

inline double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double v : values) sum += v;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

}  // namespace ps::bench
