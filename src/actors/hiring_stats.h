#pragma once
// What a hiring desk keeps: its three price tables (hire, capacity, speed) and the saved record of how many staff
// were hired and which levels were bought, under the desk's save id.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "floor/button_state_data.h"
#include "framework/stat_base.h"

namespace ps {

struct HiringSavedData {
  int32_t staffHired = 0;
  int32_t speedUpgrades = 0;
  int32_t capacityUpgrades = 0;
  int32_t lastVisitedInLevel = 0;
};

class HiringStats : public StatBase<HiringSavedData> {
 public:
  std::vector<UpgradeLevelData> hiringData;  // its length is the most staff the desk can hire
  std::vector<UpgradeLevelData> capacityData;
  std::vector<UpgradeLevelData> speedData;
  HiringSavedData savedData;

  // Resolves every step's price against the restaurant's modifier, then loads the saved record.
  void Initialize();
  std::optional<HiringSavedData> LoadLegacy() override;
  std::string SerializeData() override;
  HiringSavedData DeSerializeData(const std::string* text) override;

  int32_t GetStaffHired() const { return savedData.staffHired; }
  int32_t GetSpeedUpgrades() const { return savedData.speedUpgrades; }
  int32_t GetCapacityUpgrades() const { return savedData.capacityUpgrades; }
  int32_t GetLastVisitedInLevel() const { return savedData.lastVisitedInLevel; }
  // Each setter stores the value and saves at once.
  void SetStaffHired(int32_t value);
  void SetSpeedUpgrades(int32_t value);
  void SetCapacityUpgrades(int32_t value);
  void SetLastVisitedInLevel(int32_t value);
  const std::vector<UpgradeLevelData>& GetHiringDatas() const { return hiringData; }
  const std::vector<UpgradeLevelData>& GetCapacityDatas() const { return capacityData; }
  const std::vector<UpgradeLevelData>& GetSpeedDatas() const { return speedData; }
};

}  // namespace ps
