#pragma once
// Balance assets that keep the player's progress through a table of levels. The record is saved in the
// per-object store under "v3-<saveDataId>". An asset that was never loaded never writes, so a table that a
// scene does not use cannot overwrite its saved progress with defaults.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "floor/price.h"
#include "framework/game_saver.h"

namespace ps {

template <class T>
class StatBase {
 public:
  static constexpr const char* DATA_VERSION = "v3";

  StatBase() = default;
  StatBase(const StatBase&) = default;
  StatBase& operator=(const StatBase&) = default;
  virtual ~StatBase() = default;

  std::string saveDataId;

  // A record from an older save, or nothing.
  virtual std::optional<T> LoadLegacy() = 0;
  virtual std::string SerializeData() = 0;
  // The record of a saved text; a default record for no text or a text that is not one.
  virtual T DeSerializeData(const std::string* text) = 0;

  const std::string& GetSaveDataId() const { return saveDataId; }
  std::string SlotId() const { return std::string(DATA_VERSION) + "-" + saveDataId; }
  bool loaded() const { return loaded_; }

  void SaveData() {
    if (!loaded_) return;
    if (GameSaver* saver = GameSaver::Instance()) saver->SetData(SlotId(), SerializeData());
  }

  T LoadData() {
    loaded_ = true;
    const GameSaver* saver = GameSaver::Instance();
    const std::string* text = saver ? saver->GetData(SlotId()) : nullptr;
    if (!text)
      if (std::optional<T> legacy = LoadLegacy()) return *legacy;
    return DeSerializeData(text);
  }

 private:
  bool loaded_ = false;
};

struct PricedUpgradeSavedData {
  int32_t currentUpgradeLevel = 0;
  int64_t currentPrice = 0;  // of the next level, fixed when the current one was reached; 0 at the last
};

template <class T>
class StatPricedBase : public StatBase<T> {
 public:
  T savedData;
  std::vector<Price> prices;  // row i is the price of reaching level i; row 0 is never charged

  virtual std::vector<Price> GetInitializedPrices() = 0;

  void InitializePrices() {
    prices = GetInitializedPrices();
    // A saved level outside the table (an older, longer table) is brought back inside it.
    // Its saved price belonged to a row that no longer follows it, so the price is taken from the table again.
    const int32_t max = GetMaxUpgradeLevel();
    const int32_t level = std::clamp(savedData.currentUpgradeLevel, 0, std::max(max, 0));
    if (level != savedData.currentUpgradeLevel) {
      savedData.currentUpgradeLevel = level;
      savedData.currentPrice = 0;
    }
    if (savedData.currentPrice == 0) savedData.currentPrice = GetCurrentOriginalPrice();
  }
  int32_t GetCurrentUpgradeLevel() const { return savedData.currentUpgradeLevel; }
  int32_t GetMaxUpgradeLevel() const { return static_cast<int32_t>(prices.size()) - 1; }
  int64_t GetCurrentPrice() const { return savedData.currentPrice; }
  void SetCurrentPrice(int64_t price) { savedData.currentPrice = price; }
  virtual bool IsMaxed() const { return savedData.currentUpgradeLevel >= static_cast<int32_t>(prices.size()) - 1; }
  int64_t GetCurrentOriginalPrice() const {
    if (IsMaxed()) return 0;
    return prices[static_cast<size_t>(savedData.currentUpgradeLevel) + 1].resolvedValue;
  }
  void Upgrade() {
    if (IsMaxed()) {
      LogError("Trying to upgrade maxed stat");
      return;
    }
    ++savedData.currentUpgradeLevel;
    savedData.currentPrice = GetCurrentOriginalPrice();
    this->SaveData();
  }
};

}  // namespace ps
