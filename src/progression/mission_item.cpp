/*
 * Holds the rules for which fields of a mission count, along with the names of its enum values.
 * The mission type decides whether a target, an item, an amount or a level matters, and SameKind
 * and IsCompleted build on those answers, so fields that don't apply are ignored and may hold
 * anything. A new mission type therefore needs a name here and a decision in each switch, whose
 * defaults answer false.
 */
#include "progression/mission_item.h"

namespace ps {

namespace {
// Indexed by the enum's value, so the order must follow MissionType; a swapped pair would give
// wrong names in both directions.
constexpr const char* kMissionTypeNames[kMissionTypeCount] = {"Collect",
                                                              "Serve",
                                                              "GetMoney",
                                                              "SpendMoney",
                                                              "Unlock",
                                                              "Upgrade",
                                                              "Promote",
                                                              "Hire",
                                                              "UpgradeSpeed",
                                                              "UpgradeStackSize",
                                                              "UpgradeStackingSpeed",
                                                              "UpgradeStaffSpeed",
                                                              "UpgradeStaffStackSize"};
// Must keep the order of MissionTargetType, for the same reason.
constexpr const char* kMissionTargetTypeNames[kMissionTargetTypeCount] = {
    "Dishwasher",         "FoodSource", "Cooker",    "DrinkFiller", "DrinkFiller2", "Table",        "BarTable",
    "PlateStaff",         "TableStaff", "CookStaff", "ServerStaff", "DrinkStaff",   "CookerWorker", "SushiConveyor",
    "SushiConveyorPiece", "AnyStaff"};

template <class E, size_t N>
const char* NameOf(E value, const char* const (&names)[N]) {
  const auto i = static_cast<int32_t>(value);
  // The sign is tested before the cast to size_t, and values outside the table give "Unknown"
  // instead of reading past it.
  return i >= 0 && static_cast<size_t>(i) < N ? names[i] : "Unknown";
}

// The match is exact, including upper and lower case. "Unknown" is in neither table, so it does
// not convert back to a value.
template <class E, size_t N>
std::optional<E> FromName(std::string_view name, const char* const (&names)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

bool NamesProduct(MissionTargetType t) { return t == MissionTargetType::FoodSource || t == MissionTargetType::Cooker; }
}  // namespace

const char* MissionTypeName(MissionType type) { return NameOf(type, kMissionTypeNames); }
const char* MissionTargetTypeName(MissionTargetType type) { return NameOf(type, kMissionTargetTypeNames); }
std::optional<MissionType> MissionTypeFromName(std::string_view name) {
  return FromName<MissionType>(name, kMissionTypeNames);
}
std::optional<MissionTargetType> MissionTargetTypeFromName(std::string_view name) {
  return FromName<MissionTargetType>(name, kMissionTargetTypeNames);
}

bool MissionItemBase::UseTargetType() const {
  switch (missionType) {
    case MissionType::Unlock:
    case MissionType::Upgrade:
    case MissionType::Hire:
    case MissionType::UpgradeStaffSpeed:
    case MissionType::UpgradeStaffStackSize:
      return true;
    default:
      return false;
  }
}

// Collect and Serve always name an item. Otherwise the target decides: Unlock with FoodSource uses
// the item, Unlock with Table does not, and GetMoney never does, whatever its target field holds.
bool MissionItemBase::UseItemType() const {
  if (missionType == MissionType::Collect || missionType == MissionType::Serve) return true;
  return UseTargetType() && NamesProduct(missionTargetType);
}

// Compares only the fields in use: two GetMoney missions match whatever their targets, while two
// Hire missions need the same target. Amounts and levels play no part. With type and target
// settled, this item's answer from UseItemType holds for the other too.
bool MissionItemBase::SameKind(const MissionItemBase& other) const {
  if (missionType != other.missionType) return false;
  if (UseTargetType() && missionTargetType != other.missionTargetType) return false;
  return !UseItemType() || itemType == other.itemType;
}

bool MissionItem::UseAmount() const {
  switch (missionType) {
    case MissionType::Collect:
    case MissionType::Serve:
    case MissionType::GetMoney:
    case MissionType::SpendMoney:
    case MissionType::Unlock:
    case MissionType::Hire:
      return true;
    // Every type not listed, Upgrade and Promote among them, is measured by the level reached, as
    // UseToLevel is the plain opposite.
    default:
      return false;
  }
}

bool MissionItem::UseToLevel() const { return !UseAmount(); }

bool MissionItem::IsMoneyMission() const {
  return missionType == MissionType::GetMoney || missionType == MissionType::SpendMoney;
}

// Reaching the goal is enough: with an amount of 5, a currentValue of 5 completes the mission, and
// so does anything above. For level missions currentValue is compared as a level, not as a count
// of upgrades.
bool MissionTracker::IsCompleted() const {
  return missionItem.UseAmount() ? currentValue >= missionItem.amount : currentValue >= missionItem.toLevel;
}

}  // namespace ps
