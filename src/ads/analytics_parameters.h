#pragma once
// The parameters of an analytics event: text keys with boxed values, kept in the order they were added so
// that a report reads the way its sender built it.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ps {

using AnalyticsValue = std::variant<int32_t, int64_t, float, bool, std::string>;

class AnalyticsParameters {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;

  // Sets the key, replacing an earlier value in its place.
  void Set(const std::string& key, AnalyticsValue value);
  const AnalyticsValue* Find(const std::string& key) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  // "key=value, ..." for the log.
  std::string ToString() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace ps
