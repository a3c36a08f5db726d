/*
 * Keeps one process-wide list in which a name's index is its layer number, so new numbers follow
 * the order of the Define calls.
 */
#include "engine/scene/layers.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace ps {

namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
  const auto& names = LayerNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (!names[i].empty() && names[i] == name) return static_cast<int>(i);
  return -1;
}

int Layers::Define(std::string_view name) {
  if (const int existing = NameToLayer(name); existing >= 0) return existing;
  auto& names = LayerNames();
  // A mask has 32 bits, so 31 is the last usable index; a further name is logged and gets 0, the
  // number of Default.
  if (names.size() >= 32) {
    LogError("Layers: no room for layer {}", name);
    return 0;
  }
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  // An unknown name adds no bit. "Water" and "UI" give 1 << 4 | 1 << 5, which is 48.
  for (std::string_view n : names)
    if (const int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
  return mask;
}

}  // namespace ps
