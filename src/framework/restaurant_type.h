#pragma once
// Which restaurant a scene is; part of many save ids, by name.
#include <cstdint>

namespace ps {

enum class RestaurantType : int32_t { Buffet = 0, Sushi = 1, Bakery = 2, Mexican = 3, Tutorial = 4 };

inline const char* RestaurantTypeName(RestaurantType t) {
  switch (t) {
    case RestaurantType::Buffet:
      return "Buffet";
    case RestaurantType::Sushi:
      return "Sushi";
    case RestaurantType::Bakery:
      return "Bakery";
    case RestaurantType::Mexican:
      return "Mexican";
    case RestaurantType::Tutorial:
      return "Tutorial";
  }
  return "Unknown";
}

}  // namespace ps
