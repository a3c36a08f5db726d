#pragma once
// A restaurant's economy factors and idle-income table, and the player's saved progress there.
#include <optional>
#include <string>
#include <vector>

#include "floor/price.h"
#include "framework/stat_base.h"

namespace ps {

struct CommonLevelStatsData {
  double priceModifier = 30;   // money per unit of a relative price
  double rewardModifier = 30;  // money per unit of a relative reward; scales experience and payment pace too
  double idleIncomeMultiplierModifier = static_cast<double>(1.1f);  // growth per idle-income level
  double idleIncomePriceBase = 500;
  double idleIncomeMultiplierMax = 50;
  std::vector<float> incomePerMinute;    // authoring source of incomePerMinute2
  std::vector<Reward> incomePerMinute2;  // idle income per minute, row i for level i
  bool lastRestaurantInGame = false;

  // Authoring: rebuilds incomePerMinute2 from incomePerMinute, row i relative value incomePerMinute[i] / 300.
  void ConvertIdleIncome();
};

struct CommonLevelSavedData {
  bool firstOpen = true;
  int32_t level = 0;
  std::string title;
  int32_t experience = 0;
  int32_t tutorialStepIndex = 0;
  int32_t idleIncomeMultiplierLevel = 0;
};

class CommonLevelStats : public StatBase<CommonLevelSavedData> {
 public:
  CommonLevelStatsData statsData;
  CommonLevelSavedData savedData;
  // Authoring: inside the authoring program the restaurant starts from fakedData's experience, tutorial step
  // and idle-income level instead of the saves, to look at it at any stage. The game ignores both.
  bool useFakeData = false;
  CommonLevelSavedData fakedData;

  // Whether the game runs inside the authoring program; set once by that program.
  static void SetInsideAuthoringTool(bool inside);

  void Initialize();
  double GetPriceModifier() const { return statsData.priceModifier; }
  double GetRewardModifier() const { return statsData.rewardModifier; }
  const std::vector<Reward>& GetIncomePerMinute() const { return statsData.incomePerMinute2; }
  int32_t GetExperience() const { return savedData.experience; }
  int32_t GetLevel() const { return savedData.level; }
  const std::string& GetPromotionTitle() const { return savedData.title; }
  int32_t GetTutorialStepIndex() const { return savedData.tutorialStepIndex; }
  bool IsFirstOpen() const { return savedData.firstOpen; }
  int64_t GetIdleIncomeMultiplierLevel() const { return savedData.idleIncomeMultiplierLevel; }
  bool IsLastRestaurantInGame() const { return statsData.lastRestaurantInGame; }
  double GetIdleIncomeMultiplierMax() const { return statsData.idleIncomeMultiplierMax; }

  // Stores the experience with the level and title the experience table gives for it, and saves.
  void SetExperience(int32_t experience, int32_t level, std::string title);
  void SetTutorialStepIndex(int32_t index);
  void SetFirstOpen(bool firstOpen);
  void UpgradeIdleIncome();
  float GetIdleIncomeMultiplier() const;
  float GetMult(int32_t x) const;
  int64_t GetIdleIncomeUpgradePrice() const;

  std::optional<CommonLevelSavedData> LoadLegacy() override;
  std::string SerializeData() override;
  CommonLevelSavedData DeSerializeData(const std::string* text) override;

  // Reads the designer values of a level-stats asset (assets/balance/...); errors name the file and the key.
  static CommonLevelStatsData ParseData(const std::string& text, const std::string& fileName);
  // Reads the authoring switches of the same file: "useFakeData" and "fakedData" with "experience",
  // "tutorialStepIndex" and "idleIncomeMultiplierLevel".
  void ParseFakeData(const std::string& text, const std::string& fileName);
};

}  // namespace ps
