#pragma once
// The attributes of one element in a template, read with a type. A bad value throws UiLoadError naming the
// attribute; the template loader adds the file and line.
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace ps {

class UiLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class UiAttributes {
 public:
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
  std::string String(std::string_view name, std::string fallback = {}) const;
  float Float(std::string_view name, float fallback) const;
  int Int(std::string_view name, int fallback) const;
  bool Bool(std::string_view name, bool fallback) const;
  template <class E>
  E Enum(std::string_view name, E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    for (const auto& [text, value] : names)
      if (text == it->second) return value;
    throw UiLoadError("attribute '" + std::string(name) + "': unknown value '" + it->second + "'");
  }
  const std::map<std::string, std::string, std::less<>>& all() const { return values_; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace ps
