#include "progression/mission_manager.h"

#include <algorithm>

#include "engine/core/math.h"

namespace ps {

namespace {
void ChangeFirst(std::vector<MissionTracker>& trackers, const std::function<bool(const MissionItem&)>& match,
                 const std::function<void(int64_t&)>& change) {
  for (MissionTracker& t : trackers)
    if (match(t.missionItem)) {
      change(t.currentValue);
      return;
    }
}

void AddOne(int64_t& v) { v = SaturatingAdd(v, 1); }
}  // namespace

void MissionManager::Apply(const Match& match, const Change& change) {
  ChangeFirst(missionTrackers, match, change);
  ChangeFirst(persistingTrackers, match, change);
}

void MissionManager::AddEvent(MissionType type, MissionTargetType targetType) {
  Apply([&](const MissionItem& m) { return m.missionType == type && m.missionTargetType == targetType; }, AddOne);
}

void MissionManager::AddEvent(MissionType type, MissionTargetType targetType, ItemType itemType) {
  Apply(
      [&](const MissionItem& m) {
        return m.missionType == type && m.missionTargetType == targetType && m.itemType == itemType;
      },
      AddOne);
}

void MissionManager::AddEventWithLevel(MissionType type, MissionTargetType targetType, int32_t newLevel) {
  Apply([&](const MissionItem& m) { return m.missionType == type && m.missionTargetType == targetType; },
        [newLevel](int64_t& v) { v = std::max<int64_t>(v, newLevel); });
}

void MissionManager::AddEventWithLevel(MissionType type, MissionTargetType targetType, ItemType itemType,
                                       int32_t newLevel) {
  Apply(
      [&](const MissionItem& m) {
        return m.missionType == type && m.missionTargetType == targetType && m.itemType == itemType;
      },
      [newLevel](int64_t& v) { v = std::max<int64_t>(v, newLevel); });
}

void MissionManager::AddEventWithLevel(MissionType type, int32_t newLevel) {
  Apply([&](const MissionItem& m) { return m.missionType == type; },
        [newLevel](int64_t& v) { v = std::max<int64_t>(v, newLevel); });
}

void MissionManager::AddSessionEvent(MissionType type, ItemType itemType) {
  Apply([&](const MissionItem& m) { return m.missionType == type && m.itemType == itemType; }, AddOne);
}

void MissionManager::AddSessionEvent(MissionType type, int64_t amount) {
  Apply([&](const MissionItem& m) { return m.missionType == type; },
        [amount](int64_t& v) { v = SaturatingAdd(v, amount); });
}

}  // namespace ps
