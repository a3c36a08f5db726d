/*
 * Tests Timer and the priced upgrade stats, both of which keep their state as texts in GameSaver.
 * The fixture owns a tick counter that the fixed clock reads, so Advance moves time without
 * waiting. Open rebuilds the world on the same folder and the same counter, which acts as quitting
 * and coming back later.
 */
#include "framework/timer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "framework/stat_base.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

constexpr int64_t kTicksPerSecond = 10'000'000;

class TimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    Open();
  }
  void Open() {
    world = std::make_unique<World>(WorldConfig{.clock = WallClock::Fixed(ticks), .dataDir = dir.path()});
    world->BeginBatch();
    world->CreateObject("hub").AddComponent<Hub>();
    world->CreateObject("data").AddComponent<DataHandler>();
    world->CreateObject("saver").AddComponent<GameSaver>();
    world->EndBatch();
  }
  void Advance(int64_t seconds) { *ticks += seconds * kTicksPerSecond; }
  TempDir dir;
  std::shared_ptr<int64_t> ticks = std::make_shared<int64_t>(639000000000LL * kTicksPerSecond);
  std::unique_ptr<World> world;
};

TEST_F(TimerTest, ARunningTimerCountsTheTimeAwayAndAPausedOneDoesNot) {
  Timer running(*world, "a", true);
  Timer paused(*world, "b", true);
  running.MoveTime(100);
  Advance(20);
  paused.Pause();
  running.Save();
  paused.Save();
  // Timer::Save only hands the text to the GameSaver. This call writes it to disk, which must
  // happen before Open replaces the world.
  GameSaver::Instance()->SaveState();
  Advance(50);
  Open();
  Timer again(*world, "a", true);
  Timer pausedAgain(*world, "b", true);
  // The running timer has 100 moved, 20 counted and 50 away, which makes 170. The paused one
  // stopped at 20 and gains nothing from the 50 seconds away.
  EXPECT_EQ(again.GetElapsedSeconds(), 170);
  EXPECT_EQ(pausedAgain.GetElapsedSeconds(), 20);
  EXPECT_TRUE(again.IsExisting());
}

TEST_F(TimerTest, CountdownsNeverGoNegativeAndAClockSetBackRestartsTheCount) {
  Timer t(*world, "c", true);
  t.SetCountdown(30);
  Advance(10);
  EXPECT_EQ(t.GetCountdownRemaining(), 20);
  Advance(100);
  EXPECT_EQ(t.GetCountdownRemaining(), 0);
  EXPECT_TRUE(t.IsCountdownFinished());
  // The clock now stands at 10 + 100 - 500 = -390 seconds from the start. RefreshTime lets the
  // negative count show in the saved data, and Resume then begins again from 0.
  Advance(-500);
  t.RefreshTime();
  EXPECT_LT(t.savedData().elapsed, 0);
  t.Resume();
  EXPECT_EQ(t.GetElapsedSeconds(), 0);
  // Hours do not wrap at a day, so 90000 seconds give 25. Minutes and seconds are what remains:
  // 3725 is 1 hour, 2 minutes and 5 seconds.
  EXPECT_EQ(Timer::GetHours(86400 + 3600), 25);
  EXPECT_EQ(Timer::GetMinutes(3725), 2);
  EXPECT_EQ(Timer::GetSeconds(3725), 5);
}

struct Record : PricedUpgradeSavedData {};
class FiveRowStat : public StatPricedBase<Record> {
 public:
  std::optional<Record> LoadLegacy() override { return std::nullopt; }
  std::string SerializeData() override {
    return std::to_string(savedData.currentUpgradeLevel) + "," + std::to_string(savedData.currentPrice);
  }
  Record DeSerializeData(const std::string* text) override {
    Record r;
    // The stored form is the level, a comma and the price, as SerializeData writes it. Without a
    // text the record keeps its defaults.
    if (text) std::sscanf(text->c_str(), "%d,%ld", &r.currentUpgradeLevel, &r.currentPrice);
    return r;
  }
  std::vector<Price> GetInitializedPrices() override {
    std::vector<Price> p;
    // Row n is the price of reaching level n, so five rows allow levels 0 to 4 and the first row
    // is never bought.
    for (int64_t v : {0, 10, 20, 30, 40}) p.push_back(Price::Absolute(v));
    return p;
  }
};

TEST_F(TimerTest, PricedStatsWalkTheirTableAndClampASavedLevelOutsideIt) {
  FiveRowStat stat;
  stat.saveDataId = "five";
  stat.SaveData();  // never loaded: writes nothing
  EXPECT_EQ(GameSaver::Instance()->GetData("v3-five"), nullptr);
  stat.savedData = stat.LoadData();
  stat.InitializePrices();
  EXPECT_EQ(stat.GetCurrentPrice(), 10);
  // Three upgrades lead from level 0 to 3, where the next row costs 40. The fourth reaches level
  // 4, the last row, and with nothing left to buy the price reads 0.
  for (int i = 0; i < 3; ++i) stat.Upgrade();
  EXPECT_EQ(stat.GetCurrentOriginalPrice(), 40);
  stat.Upgrade();
  EXPECT_TRUE(stat.IsMaxed());
  EXPECT_EQ(stat.GetCurrentPrice(), 0);
  EXPECT_EQ(stat.GetMaxUpgradeLevel(), 4);

  // A record of an older, longer table: the level is brought inside and the stale price goes with it.
  GameSaver::Instance()->SetData("v3-five", "9,700");
  FiveRowStat older;
  older.saveDataId = "five";
  older.savedData = older.LoadData();
  older.InitializePrices();
  EXPECT_EQ(older.GetCurrentUpgradeLevel(), 4);
  EXPECT_EQ(older.GetCurrentPrice(), 0);
  // Level -2 is raised to 0 and the stored 700 is dropped, so the price comes from the table
  // again: 10 for level 1.
  GameSaver::Instance()->SetData("v3-five", "-2,700");
  FiveRowStat below;
  below.saveDataId = "five";
  below.savedData = below.LoadData();
  below.InitializePrices();
  EXPECT_EQ(below.GetCurrentUpgradeLevel(), 0);
  EXPECT_EQ(below.GetCurrentPrice(), 10);
}

}  // namespace
}  // namespace ps
