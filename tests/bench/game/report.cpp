/*
 * Collects figures and detail lines in the order they are added, and formats them only when
 * printed. The table and the JSON object share one rounding, while targets are checked against the
 * unrounded values. Nothing is printed before Print is called, and adding a figure never fails on
 * a missed target.
 */
#include "bench/game/report.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <utility>

namespace ps::bench {
namespace {

// Compares the unrounded value, so 50.04 against at most 50 shows as 50 and still says NO. NaN
// fails both comparisons.
bool Holds(double value, Aim aim, double target) {
  switch (aim) {
    case Aim::AtMost:
      return value <= target;
    case Aim::AtLeast:
      return value >= target;
    case Aim::None:
      return true;
  }
  return true;
}

std::string Target(Aim aim, double target) {
  switch (aim) {
    case Aim::AtMost:
      return fmt::format("<= {:g}", target);
    case Aim::AtLeast:
      return fmt::format(">= {:g}", target);
    case Aim::None:
      return "-";
  }
  return "-";
}

// Three significant figures are all a shared machine's timings carry.
double Rounded(double value) {
  // Zero has no logarithm, and infinities and NaN have no digits to round.
  if (value == 0 || !std::isfinite(value)) return value;
  // For 1234.5 the scale is 0.1, giving 1230; for 0.04567 it is 10000, giving 0.0457.
  const double scale = std::pow(10.0, 2 - std::floor(std::log10(std::abs(value))));
  return std::round(value * scale) / scale;
}

}  // namespace

void Report::Figure(std::string key, double value, Aim aim, double target, std::string how) {
  rows_.push_back({std::move(key), value, aim, target, std::move(how)});
}

void Report::Detail(std::string text) { details_.push_back(std::move(text)); }

void Report::Print() const {
  std::printf("%-16s %12s %12s  %-5s %s\n", "figure", "value", "target", "holds", "how");
  for (const Row& row : rows_)
    std::printf("%-16s %12s %12s  %-5s %s\n", row.key.c_str(), fmt::format("{:g}", Rounded(row.value)).c_str(),
                Target(row.aim, row.target).c_str(), Holds(row.value, row.aim, row.target) ? "yes" : "NO",
                row.how.c_str());
  if (!details_.empty()) std::printf("\n");
  for (const std::string& line : details_) std::printf("  %s\n", line.c_str());
  std::printf("%s\n", Json().c_str());
  std::fflush(stdout);
}

std::string Report::Json() const {
  // Starts as an object so that a report without figures prints {} and not null. A repeated key
  // keeps its last value.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const Row& row : rows_) {
    const double v = Rounded(row.value);
    // Counts stay whole numbers in the JSON.
    if (v == std::trunc(v) && std::abs(v) < 1e15)
      j[row.key] = static_cast<int64_t>(v);
    else
      j[row.key] = v;
  }
  return j.dump();
}

}  // namespace ps::bench
