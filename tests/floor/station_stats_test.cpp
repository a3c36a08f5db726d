/*
 * Checks how station level tables count levels, give prices and keep their state through
 * GameSaver. The fixture builds a hub, a data handler and a saver over a temporary folder. A test
 * gives its table an id and rows before Initialize, which looks up the saved record by that id.
 */
#include "floor/station_stats.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class StationStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder has to exist before the saver wakes.
    std::filesystem::create_directories(dir.path());
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>();
    saver = &world.CreateObject("saver").AddComponent<GameSaver>();
    world.EndBatch();
  }
  template <class Stats>
  void FiveRows(Stats& stats) {
    for (int64_t price : {0, 100, 200, 300, 400}) {
      // The row type is taken from the table, so one helper serves tables with different rows.
      typename decltype(stats.upgradeData)::value_type row;
      row.price2 = Price::Absolute(price);
      stats.upgradeData.push_back(row);
    }
  }
  // Declared before the world, which reads its path while being built and is destroyed before it.
  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path()}};
  GameSaver* saver = nullptr;
};

TEST_F(StationStatsTest, FiveRowsAreLevelsZeroToFourAndTheLastHasNothingToBuy) {
  WorkerConveyorStats stats;
  stats.saveDataId = "grill";
  FiveRows(stats);
  stats.Initialize();
  // A row's price is the cost of reaching it: at level 0 the next step costs row 1's 100, and
  // after four steps there is no row left, so 0.
  EXPECT_EQ(stats.GetCurrentPrice(), 100);
  for (int i = 0; i < 4; ++i) stats.Upgrade();
  EXPECT_EQ(stats.GetCurrentUpgradeLevel(), 4);
  EXPECT_EQ(stats.GetCurrentOriginalPrice(), 0);
  stats.SetWorkerCount(2);
  EXPECT_EQ(*saver->GetData("v3-grill"), R"({"currentUpgradeLevel":4,"currentPrice":0,"workersUnlocked":2})");
}

TEST_F(StationStatsTest, AnOlderPairUnderTheBareIdGivesTheLevelAndPrice) {
  saver->SetData("juicer", R"({"Item1":3,"Item2":120})");
  ConveyorSourceStats stats;
  stats.saveDataId = "juicer";
  FiveRows(stats);
  stats.Initialize();
  EXPECT_EQ(stats.GetCurrentUpgradeLevel(), 3);
  // The saved 120 is kept, although the table asks 400 for the step from level 3.
  EXPECT_EQ(stats.GetCurrentPrice(), 120);

  // Text that does not parse counts as no record: level 0 and the table's first price.
  saver->SetData("broken", "{Item1:");
  ConveyorTransformerStats fresh;
  fresh.saveDataId = "broken";
  FiveRows(fresh);
  fresh.Initialize();
  EXPECT_EQ(fresh.GetCurrentUpgradeLevel(), 0);
  EXPECT_EQ(fresh.GetCurrentPrice(), 100);
}

}  // namespace
}  // namespace ps
