#pragma once
// The priced level tables of the stations: conveyor and growing sources, transformers (and cookers, dish
// washers, drink fillers), and worker conveyors. Row i holds the values of level i; row 0's price is never paid.
#include <optional>
#include <string>
#include <vector>

#include "floor/price.h"
#include "framework/stat_base.h"

namespace ps {

// A level and price saved under the bare id by older versions: {"Item1": level, "Item2": price}.
std::optional<PricedUpgradeSavedData> LoadLegacyUpgrade(const std::string& id);

struct ConveyorSourceUpgradeData {
  Price price2;
  float itemSpawnDelay = 1;  // seconds between spawns
  int32_t sourceCapacity = 10;
};

struct TransformerUpgradeData {
  Price price2;
  float baseDuration = 1;  // seconds of work per item
  int32_t sourceCapacity = 10;
  std::vector<int32_t> sinkCapacities;  // one per sink
};
using ConveyorTransformerUpgradeData = TransformerUpgradeData;
using WorkerConveyorUpgradeData = TransformerUpgradeData;

struct ConveyorSourceSavedData : PricedUpgradeSavedData {};
struct ConveyorTransformerSavedData : PricedUpgradeSavedData {};
struct WorkerConveyorSavedData : PricedUpgradeSavedData {
  int32_t workersUnlocked = 0;
};

// What the three assets share: loading, prices from the rows, the record's text.
template <class Saved, class Row>
class StationStats : public StatPricedBase<Saved> {
 public:
  std::vector<Row> upgradeData;

  void Initialize() {
    this->savedData = this->LoadData();
    this->InitializePrices();
  }
  std::vector<Price> GetInitializedPrices() override {
    std::vector<Price> prices;
    prices.reserve(upgradeData.size());
    for (Row& row : upgradeData) prices.push_back(row.price2.Init());
    return prices;
  }
  std::optional<Saved> LoadLegacy() override {
    const std::optional<PricedUpgradeSavedData> legacy = LoadLegacyUpgrade(this->saveDataId);
    if (!legacy) return std::nullopt;
    Saved s;
    s.currentUpgradeLevel = legacy->currentUpgradeLevel;
    s.currentPrice = legacy->currentPrice;
    return s;
  }
  std::string SerializeData() override;
  Saved DeSerializeData(const std::string* text) override;

 protected:
  // The row of the current level (the last row when the saved level is beyond the table).
  const Row* CurrentRow() const {
    if (upgradeData.empty()) return nullptr;
    const size_t level = static_cast<size_t>(std::max(this->savedData.currentUpgradeLevel, 0));
    return &upgradeData[std::min(level, upgradeData.size() - 1)];
  }
};

class ConveyorSourceStats : public StationStats<ConveyorSourceSavedData, ConveyorSourceUpgradeData> {
 public:
  float GetSpawnDelay() const { return CurrentRow() ? CurrentRow()->itemSpawnDelay : 1.0f; }
  int32_t GetSourceCapacity() const { return CurrentRow() ? CurrentRow()->sourceCapacity : 0; }
};

template <class Saved>
class TransformerStats : public StationStats<Saved, TransformerUpgradeData> {
 public:
  float GetBaseDuration() const { return this->CurrentRow() ? this->CurrentRow()->baseDuration : 1.0f; }
  int32_t GetSourceCapacity() const { return this->CurrentRow() ? this->CurrentRow()->sourceCapacity : 0; }
  std::vector<int32_t> GetSinkCapacities() const {
    return this->CurrentRow() ? this->CurrentRow()->sinkCapacities : std::vector<int32_t>{};
  }
};

class ConveyorTransformerStats : public TransformerStats<ConveyorTransformerSavedData> {};

class WorkerConveyorStats : public TransformerStats<WorkerConveyorSavedData> {
 public:
  void SetWorkerCount(int32_t count) {
    savedData.workersUnlocked = count;
    SaveData();
  }
  int32_t GetWorkerCount() const { return savedData.workersUnlocked; }
};

}  // namespace ps
