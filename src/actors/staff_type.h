#pragma once
// The kinds of staff bot. The area prioritizer keeps one list of bots per kind.
#include <cstdint>

namespace ps {

enum class StaffType : int32_t {
  PlatesFiller = 0,
  TableCleaner = 1,
  CookerFiller = 2,
  BuffetFiller = 3,
  DrinkFiller = 4,
  MoneyCollector = 5,
};

inline constexpr int kStaffTypeCount = 6;

}  // namespace ps
