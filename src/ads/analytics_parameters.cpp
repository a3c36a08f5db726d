/*
 * Holds analytics values under unique keys, in the order in which the keys were first set.
 */
#include "ads/analytics_parameters.h"

#include <fmt/format.h>

namespace ps {

void AnalyticsParameters::Set(const std::string& key, AnalyticsValue value) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      // Replaced in place, so a key set again keeps its position in ToString.
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(key, std::move(value));
}

// The pointer leads into entries_, so a later Set can change what it shows; null means the key was
// not set.
const AnalyticsValue* AnalyticsParameters::Find(const std::string& key) const {
  for (const Entry& e : entries_) {
    if (e.first == key) return &e.second;
  }
  return nullptr;
}

std::string AnalyticsParameters::ToString() const {
  std::string out;
  for (const Entry& e : entries_) {
    if (!out.empty()) out += ", ";
    out += e.first + "=";
    std::visit([&out](const auto& v) { out += fmt::format("{}", v); }, e.second);
  }
  return out;
}

}  // namespace ps
