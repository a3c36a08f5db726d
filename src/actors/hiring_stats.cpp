/*
 * Holds a hiring desk's prices and its saved progress. Initialize must run before the counts are
 * used: it prepares the prices, loads the record and bounds it by the lengths of the price tables.
 * The getters then read that record from memory, and each setter changes one field and saves the
 * whole record. SerializeData and DeSerializeData turn the record into JSON text and back under
 * the same four key names.
 */
#include "actors/hiring_stats.h"

#include <algorithm>

#include "actors/hiring_manager.h"
#include "framework/serializable_json.h"

namespace ps {

void HiringStats::Initialize() {
  for (auto* rows : {&hiringData, &capacityData, &speedData})
    for (UpgradeLevelData& row : *rows) row.price2.Init();
  // Loading comes before the clamp, which needs both the counts and the table sizes. With three
  // hire steps, a stored 5 becomes 3 and a stored -1 becomes 0; an empty table forces 0.
  // lastVisitedInLevel has no table and stays as loaded.
  savedData = LoadData();
  // A damaged or hand-edited record (either slot) never spawns more staff, or grants more levels, than the
  // desk sells.
  auto bound = [](int32_t count, const std::vector<UpgradeLevelData>& steps) {
    return std::clamp(count, 0, static_cast<int32_t>(steps.size()));
  };
  savedData.staffHired = bound(savedData.staffHired, hiringData);
  savedData.capacityUpgrades = bound(savedData.capacityUpgrades, capacityData);
  savedData.speedUpgrades = bound(savedData.speedUpgrades, speedData);
}

std::optional<HiringSavedData> HiringStats::LoadLegacy() { return HiringManager::LoadLegacy(saveDataId); }

std::string HiringStats::SerializeData() {
  // The keys stand in the order they are set: staffHired, speedUpgrades, capacityUpgrades, lastVisitedInLevel.
  Json j;
  j["staffHired"] = savedData.staffHired;
  j["speedUpgrades"] = savedData.speedUpgrades;
  j["capacityUpgrades"] = savedData.capacityUpgrades;
  j["lastVisitedInLevel"] = savedData.lastVisitedInLevel;
  return j.dump();
}

HiringSavedData HiringStats::DeSerializeData(const std::string* text) {
  HiringSavedData s;
  const std::optional<Json> j = ReadObject(text);
  // Without a readable object the result is a fresh record with all four fields at zero.
  if (!j) return s;
  ReadInt(*j, "staffHired", s.staffHired);
  ReadInt(*j, "speedUpgrades", s.speedUpgrades);
  ReadInt(*j, "capacityUpgrades", s.capacityUpgrades);
  ReadInt(*j, "lastVisitedInLevel", s.lastVisitedInLevel);
  return s;
}

void HiringStats::SetStaffHired(int32_t value) {
  savedData.staffHired = value;
  SaveData();
}
void HiringStats::SetSpeedUpgrades(int32_t value) {
  savedData.speedUpgrades = value;
  SaveData();
}
void HiringStats::SetCapacityUpgrades(int32_t value) {
  savedData.capacityUpgrades = value;
  SaveData();
}
void HiringStats::SetLastVisitedInLevel(int32_t value) {
  savedData.lastVisitedInLevel = value;
  SaveData();
}

}  // namespace ps
