/*
 * Reads attributes by type: a missing name gives the fallback, while a present value that does not
 * parse throws UiLoadError.
 */
#include "engine/ui/ui_attributes.h"

#include "engine/ui/style.h"

namespace ps {

std::string UiAttributes::String(std::string_view name, std::string fallback) const {
  auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

float UiAttributes::Float(std::string_view name, float fallback) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  auto v = ParseNumber(it->second);
  if (!v) throw UiLoadError("attribute '" + std::string(name) + "': not a number '" + it->second + "'");
  return *v;
}

int UiAttributes::Int(std::string_view name, int fallback) const {
  auto it = values_.find(name);
  if (it == values_.end()) return fallback;
  auto v = ParseNumber(it->second);
  // A fraction is refused, not rounded: 2.5 throws.
  if (!v || *v != std::floor(*v))
    throw UiLoadError("attribute '" + std::string(name) + "': not a whole number '" + it->second + "'");
  return SaturateToInt32(*v);
}

bool UiAttributes::Bool(std::string_view name, bool fallback) const {
  // The match is exact, so "True" or "1" throws.
  return Enum(name, fallback, {{"true", true}, {"false", false}});
}

}  // namespace ps
