#pragma once
// A component seen as one of its classes, as dynamic_cast would give it, with the answer remembered per
// concrete class. Every search for components (GetComponent, FindObjectsOfType) asks this of every component
// it passes, and a failed dynamic_cast walks the class tree comparing type names; the offset of a base within
// a complete object is the same for every object of that concrete class, so it is worked out once per class.
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "engine/scene/component.h"

namespace ps {

template <class T>
T* ComponentAs(Component* c) {
  static_assert(std::is_base_of_v<Component, T> || std::is_polymorphic_v<T>);
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::min();
    // One table per class asked for; the game runs its worlds on one thread.
    static std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* concrete = &typeid(*c);
    auto it = offsets.find(concrete);
    if (it == offsets.end()) {
      T* t = dynamic_cast<T*>(c);
      const std::ptrdiff_t offset =
          t ? reinterpret_cast<const std::byte*>(t) - reinterpret_cast<const std::byte*>(c) : kNotA;
      it = offsets.emplace(concrete, offset).first;
    }
    if (it->second == kNotA) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<std::byte*>(c) + it->second);
  }
}

}  // namespace ps
