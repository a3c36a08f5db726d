#pragma once
// The level table of a sushi belt: each row is a belt speed and the room of its two sinks (plates and dishes).
// Row i holds level i; row 0's price is never paid. The street's card of the sushi bar reads it as well as the
// belt itself.
#include <optional>
#include <string>
#include <vector>

#include "floor/price.h"
#include "framework/stat_base.h"

namespace ps {

struct SushiConveyorUpgradeData {
  Price price2;
  float beltSpeed = 1;        // world units per second along the dishes' path
  int32_t sinkCapacity = 10;  // room of the plate sink and of the food sink each
};

// Only the level and the price left to pay: {"currentUpgradeLevel", "currentPrice"}.
struct SushiConveyorSavedData : PricedUpgradeSavedData {};

class SushiConveyorStats : public StatPricedBase<SushiConveyorSavedData> {
 public:
  std::vector<SushiConveyorUpgradeData> upgradeData;

  // Loads the saved record, then resolves the rows' prices.
  void Initialize();
  float GetBeltSpeed() const;
  int32_t GetSinkCapacity() const;

  // The belt never had another save format.
  std::optional<SushiConveyorSavedData> LoadLegacy() override { return std::nullopt; }
  std::string SerializeData() override;
  SushiConveyorSavedData DeSerializeData(const std::string* text) override;
  std::vector<Price> GetInitializedPrices() override;

 private:
  // The row of the saved level (the last row for a level beyond the table); nullptr for an empty table.
  const SushiConveyorUpgradeData* CurrentRow() const;
};

}  // namespace ps
