/*
 * Turns the saved upgrade level into a row of the level table and reads belt speed and sink
 * capacity from it. Both getters go through CurrentRow and give 0 for an empty table, while saving
 * and loading carry just the level and the price left.
 */
#include "floor/sushi_conveyor_stats.h"

#include <algorithm>

#include "framework/serializable_json.h"

namespace ps {

void SushiConveyorStats::Initialize() {
  savedData = LoadData();
  InitializePrices();
}

const SushiConveyorUpgradeData* SushiConveyorStats::CurrentRow() const {
  if (upgradeData.empty()) return nullptr;
  // Negative levels are raised to 0 before the cast, which would otherwise wrap them to a huge
  // index. With four rows, level -2 reads row 0 and level 7 reads row 3.
  const auto level = static_cast<size_t>(std::max(savedData.currentUpgradeLevel, 0));
  return &upgradeData[std::min(level, upgradeData.size() - 1)];
}

float SushiConveyorStats::GetBeltSpeed() const { return CurrentRow() ? CurrentRow()->beltSpeed : 0.0f; }

int32_t SushiConveyorStats::GetSinkCapacity() const { return CurrentRow() ? CurrentRow()->sinkCapacity : 0; }

std::string SushiConveyorStats::SerializeData() {
  Json j;
  j["currentUpgradeLevel"] = savedData.currentUpgradeLevel;
  j["currentPrice"] = savedData.currentPrice;
  return j.dump();
}

SushiConveyorSavedData SushiConveyorStats::DeSerializeData(const std::string* text) {
  SushiConveyorSavedData s;
  const std::optional<Json> j = ReadObject(text);
  if (!j) return s;
  ReadInt(*j, "currentUpgradeLevel", s.currentUpgradeLevel);
  ReadLong(*j, "currentPrice", s.currentPrice);
  return s;
}

std::vector<Price> SushiConveyorStats::GetInitializedPrices() {
  std::vector<Price> prices;
  prices.reserve(upgradeData.size());
  for (SushiConveyorUpgradeData& row : upgradeData) prices.push_back(row.price2.Init());
  return prices;
}

}  // namespace ps
