#include "progression/mission_item.h"

namespace ps {

namespace {
bool NamesProduct(MissionTargetType t) { return t == MissionTargetType::FoodSource || t == MissionTargetType::Cooker; }
}  // namespace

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

bool MissionItemBase::UseItemType() const {
  if (missionType == MissionType::Collect || missionType == MissionType::Serve) return true;
  return UseTargetType() && NamesProduct(missionTargetType);
}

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
    default:
      return false;
  }
}

bool MissionItem::UseToLevel() const { return !UseAmount(); }

bool MissionItem::IsMoneyMission() const {
  return missionType == MissionType::GetMoney || missionType == MissionType::SpendMoney;
}

bool MissionTracker::IsCompleted() const {
  return missionItem.UseAmount() ? currentValue >= missionItem.amount : currentValue >= missionItem.toLevel;
}

}  // namespace ps
