// The level stats' authoring switches: inside the authoring program a restaurant with useFakeData starts
// from fakedData and leaves the saves alone; the game itself always plays from the saves.
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "floor/common_level_stats.h"
#include "framework/game_saver.h"
#include "support/floor_world.h"

namespace ps {
namespace {

// The faked record and the saved one differ in the fields the tests read, such as 2350 against 30
// experience, so a result shows which source was used.
class LevelStatsFakeDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saver = &floor.world.CreateObject("saver").AddComponent<GameSaver>();
    // Set before SlotId() is asked for, because the saved record below has to lie under the slot
    // these stats will read.
    stats.saveDataId = "DinerLevels";
    stats.ParseFakeData(R"({"priceModifier": 30, "useFakeData": true,
                           "fakedData": {"experience": 2350, "tutorialStepIndex": 4, "idleIncomeMultiplierLevel": 2}})",
                        "diner_levels.json");
    saver->SetData(stats.SlotId(), R"({"firstOpen":false,"level":1,"title":"Cook","experience":30,)"
                                   R"("tutorialStepIndex":9,"idleIncomeMultiplierLevel":0})");
  }
  // The switch is static and outlives the fixture, so it is put back for the tests that follow.
  void TearDown() override { CommonLevelStats::SetInsideAuthoringTool(false); }

  FloorWorld floor;
  GameSaver* saver = nullptr;
  CommonLevelStats stats;
};

TEST_F(LevelStatsFakeDataTest, TheGameIgnoresTheSwitch) {
  stats.Initialize();
  EXPECT_EQ(stats.GetExperience(), 30);
  EXPECT_EQ(stats.GetTutorialStepIndex(), 9);
}

TEST_F(LevelStatsFakeDataTest, TheAuthoringProgramStartsFromTheFakedRecordAndNeverSavesIt) {
  CommonLevelStats::SetInsideAuthoringTool(true);
  stats.Initialize();
  EXPECT_EQ(stats.GetExperience(), 2350);
  EXPECT_EQ(stats.GetTutorialStepIndex(), 4);
  EXPECT_EQ(stats.GetIdleIncomeMultiplierLevel(), 2);
  // Fields that fakedData leaves out do not come from the save either, which holds level 1 and
  // firstOpen false.
  EXPECT_TRUE(stats.IsFirstOpen());  // the rest is a new record's
  EXPECT_EQ(stats.GetLevel(), 0);
  // Copied before the change, to compare the slot's text with it afterwards.
  const std::string saved = *saver->GetData(stats.SlotId());
  stats.SetExperience(2400, 8, "Host");
  EXPECT_EQ(*saver->GetData(stats.SlotId()), saved);
}

TEST_F(LevelStatsFakeDataTest, WithoutTheSwitchTheAuthoringProgramReadsTheSaves) {
  CommonLevelStats::SetInsideAuthoringTool(true);
  // Parsing again without useFakeData turns off the switch set in SetUp, so the 99 here is
  // ignored.
  stats.ParseFakeData(R"({"fakedData": {"experience": 99}})", "diner_levels.json");
  stats.Initialize();
  EXPECT_EQ(stats.GetExperience(), 30);
  // A switch of the wrong type throws and is not read as false.
  EXPECT_THROW(stats.ParseFakeData(R"({"useFakeData": "yes"})", "diner_levels.json"), std::runtime_error);
}

}  // namespace
}  // namespace ps
