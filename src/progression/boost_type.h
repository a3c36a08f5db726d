#pragma once
// The timed boosts; stored as their numbers.
#include <cstdint>

namespace ps {

enum class BoostType : int32_t {
  PlayerSpeed = 0,
  PlayerStackingSpeed = 1,
  PlayerStackSize = 2,
  Machines = 3,
  StaffSpeed = 4,
  FoodPrice = 5,
  CustomerSpeed = 6,
};

}  // namespace ps
