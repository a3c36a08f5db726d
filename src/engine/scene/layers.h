#pragma once
// Layer numbers by name, shared by the whole process. 0 is "Default"; the game defines its own.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace ps {

class Layers {
 public:
  static int NameToLayer(std::string_view name);  // -1 when unknown
  static int Define(std::string_view name);       // the layer's number, defining it when new
  static uint32_t Mask(std::initializer_list<std::string_view> names);
  static constexpr uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace ps
