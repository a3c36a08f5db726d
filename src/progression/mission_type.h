#pragma once
// What a daily mission counts and what it names; stored and saved as their numbers.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ps {

enum class MissionType : int32_t {
  Collect = 0,
  Serve = 1,
  GetMoney = 2,
  SpendMoney = 3,
  Unlock = 4,
  Upgrade = 5,
  Promote = 6,
  Hire = 7,
  UpgradeSpeed = 8,
  UpgradeStackSize = 9,
  UpgradeStackingSpeed = 10,
  UpgradeStaffSpeed = 11,
  UpgradeStaffStackSize = 12,
};

enum class MissionTargetType : int32_t {
  Dishwasher = 0,
  FoodSource = 1,
  Cooker = 2,
  DrinkFiller = 3,
  DrinkFiller2 = 4,
  Table = 5,
  BarTable = 6,
  PlateStaff = 7,
  TableStaff = 8,
  CookStaff = 9,
  ServerStaff = 10,
  DrinkStaff = 11,
  CookerWorker = 12,
  SushiConveyor = 13,
  SushiConveyorPiece = 14,
  AnyStaff = 15,
};

inline constexpr int32_t kMissionTypeCount = 13;
inline constexpr int32_t kMissionTargetTypeCount = 16;

// The enumeration names, "Unknown" outside the range; the balance files name the values this way.
const char* MissionTypeName(MissionType type);
const char* MissionTargetTypeName(MissionTargetType type);
std::optional<MissionType> MissionTypeFromName(std::string_view name);
std::optional<MissionTargetType> MissionTargetTypeFromName(std::string_view name);

}  // namespace ps
