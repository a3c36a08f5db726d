#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "floor/sushi_conveyor_stats.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class SushiConveyorStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>();
    saver = &world.CreateObject("saver").AddComponent<GameSaver>();
    world.EndBatch();
    stats.saveDataId = "belt";
    for (auto [price, speed, room] : {std::tuple{0, 1.0f, 6}, {300, 1.5f, 8}, {900, 2.0f, 12}}) {
      SushiConveyorUpgradeData row;
      row.price2 = Price::Absolute(price);
      row.beltSpeed = speed;
      row.sinkCapacity = room;
      stats.upgradeData.push_back(row);
    }
  }
  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path()}};
  GameSaver* saver = nullptr;
  SushiConveyorStats stats;
};

TEST_F(SushiConveyorStatsTest, RowsGiveSpeedAndRoomAndTheRecordHoldsOnlyLevelAndPrice) {
  stats.Initialize();
  EXPECT_EQ(stats.GetBeltSpeed(), 1.0f);
  EXPECT_EQ(stats.GetSinkCapacity(), 6);
  EXPECT_EQ(stats.GetCurrentPrice(), 300);
  stats.Upgrade();
  EXPECT_EQ(stats.GetBeltSpeed(), 1.5f);
  EXPECT_EQ(stats.GetSinkCapacity(), 8);
  EXPECT_EQ(*saver->GetData("v3-belt"), R"({"currentUpgradeLevel":1,"currentPrice":900})");
  stats.Upgrade();
  EXPECT_TRUE(stats.IsMaxed());
  EXPECT_EQ(stats.GetCurrentOriginalPrice(), 0);
}

TEST_F(SushiConveyorStatsTest, ASavedRecordIsRestoredAndABarePairIsNoOlderFormat) {
  saver->SetData("v3-belt", R"({"currentUpgradeLevel":1,"currentPrice":450})");
  stats.Initialize();
  EXPECT_EQ(stats.GetCurrentUpgradeLevel(), 1);
  EXPECT_EQ(stats.GetCurrentPrice(), 450);
  EXPECT_EQ(stats.GetBeltSpeed(), 1.5f);

  SushiConveyorStats other = stats;
  other.saveDataId = "other";
  saver->SetData("other", R"({"Item1":2,"Item2":5})");
  other.Initialize();
  EXPECT_EQ(other.GetCurrentUpgradeLevel(), 0);
  EXPECT_EQ(other.GetCurrentPrice(), 300);
}

}  // namespace
}  // namespace ps
