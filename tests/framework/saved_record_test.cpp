// The saved records of a desk, of the player's upgrades and of a restaurant's level: what each makes of a
// stored text that is missing, damaged or hand-edited, and that what each writes reads back the same.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "actors/hiring_stats.h"
#include "floor/common_level_stats.h"
#include "floor/player_upgrade_manager.h"

namespace ps {
namespace {

TEST(SavedRecordTest, TextThatIsNoObjectGivesEveryRecordItsDefaults) {
  const std::optional<std::string> texts[] = {std::nullopt,        "", "not a record", "[1,2]", "7", "\"staffHired\"",
                                              R"({"staffHired":3)"};
  for (const std::optional<std::string>& text : texts) {
    const std::string* stored = text ? &*text : nullptr;
    const std::string label = text ? *text : "(none)";
    const HiringSavedData hiring = HiringStats{}.DeSerializeData(stored);
    EXPECT_EQ(hiring.staffHired, 0) << label;
    EXPECT_EQ(hiring.speedUpgrades, 0) << label;
    const PlayerUpgradesSavedData upgrades = PlayerUpgradeStats{}.DeSerializeData(stored);
    EXPECT_EQ(upgrades.stackSizeUpgrades, 0) << label;
    const CommonLevelSavedData level = CommonLevelStats{}.DeSerializeData(stored);
    EXPECT_TRUE(level.firstOpen) << label;
    EXPECT_EQ(level.experience, 0) << label;
  }
}

TEST(SavedRecordTest, AFieldOfTheWrongKindKeepsItsDefaultAndCostsNoOther) {
  const std::string levelText = R"({"firstOpen":"no","level":4,"title":7,"experience":1e12,"tutorialStepIndex":true,)"
                                R"("idleIncomeMultiplierLevel":2.9})";
  const CommonLevelSavedData level = CommonLevelStats{}.DeSerializeData(&levelText);
  EXPECT_TRUE(level.firstOpen);
  EXPECT_EQ(level.level, 4);
  EXPECT_EQ(level.title, "");
  EXPECT_EQ(level.experience, INT32_MAX);  // a number too large saturates
  EXPECT_EQ(level.tutorialStepIndex, 0);
  EXPECT_EQ(level.idleIncomeMultiplierLevel, 2);

  const std::string hiringText = R"({"staffHired":"2","speedUpgrades":null,"capacityUpgrades":-4})";
  const HiringSavedData hiring = HiringStats{}.DeSerializeData(&hiringText);
  EXPECT_EQ(hiring.staffHired, 0);
  EXPECT_EQ(hiring.speedUpgrades, 0);
  EXPECT_EQ(hiring.capacityUpgrades, -4);  // the desk bounds it against its tables when it loads
}

TEST(SavedRecordTest, WhatARecordWritesItReadsBack) {
  HiringStats hiring;
  hiring.savedData = {.staffHired = 3, .speedUpgrades = 1, .capacityUpgrades = 2, .lastVisitedInLevel = 5};
  const std::string hiringText = hiring.SerializeData();
  // Stored desks are read by older builds too: the keys keep this order.
  EXPECT_EQ(hiringText, R"({"staffHired":3,"speedUpgrades":1,"capacityUpgrades":2,"lastVisitedInLevel":5})");
  const HiringSavedData hiringBack = hiring.DeSerializeData(&hiringText);
  EXPECT_EQ(hiringBack.capacityUpgrades, 2);
  EXPECT_EQ(hiringBack.lastVisitedInLevel, 5);

  PlayerUpgradeStats upgrades;
  upgrades.savedData = {.speedUpgrades = 2, .stackSizeUpgrades = 4, .stackingSpeedUpgrades = 1};
  const std::string upgradesText = upgrades.SerializeData();
  const PlayerUpgradesSavedData upgradesBack = upgrades.DeSerializeData(&upgradesText);
  EXPECT_EQ(upgradesBack.speedUpgrades, 2);
  EXPECT_EQ(upgradesBack.stackSizeUpgrades, 4);
  EXPECT_EQ(upgradesBack.stackingSpeedUpgrades, 1);

  CommonLevelStats level;
  level.savedData = {.firstOpen = false, .level = 6, .title = "Head cook", .experience = 1200};
  const std::string levelText = level.SerializeData();
  const CommonLevelSavedData levelBack = level.DeSerializeData(&levelText);
  EXPECT_FALSE(levelBack.firstOpen);
  EXPECT_EQ(levelBack.level, 6);
  EXPECT_EQ(levelBack.title, "Head cook");
  EXPECT_EQ(levelBack.experience, 1200);
}

}  // namespace
}  // namespace ps
