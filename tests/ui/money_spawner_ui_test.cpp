/*
 * Drives payouts through the spawner and checks that the stored money comes out right whether the
 * pieces land, overlap or are cut short. A test calls SpawnMoney with a piece count and a value,
 * lets frames or seconds pass, then compares Money() with the running totals collected in
 * moneyEvents. The money starts at 500, so a fixed total such as 1500 means 500 plus the amount
 * credited.
 */
#include "ui/money_spawner_ui.h"

#include <gtest/gtest.h>

#include "ui/hud_fixture.h"

namespace ps::test {
namespace {

class MoneySpawnerTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // Must follow the base SetUp, because spawner() dereferences the instance without a null
    // check.
    spawner().moneyTemplate = {"Money", [](GameObject&) {}};
  }
  MoneySpawnerUI& spawner() { return *MoneySpawnerUI::Instance(); }
  // The rise of each MoneyChange over the total before it.
  std::vector<int64_t> Rises(int64_t from) const {
    std::vector<int64_t> out;
    for (int64_t total : moneyEvents) {
      out.push_back(total - from);
      from = total;
    }
    return out;
  }
};

TEST_F(MoneySpawnerTest, EachPieceCreditsItsShareOnArrivalAndTheLastCarriesTheRemainder) {
  struct Case {
    int64_t value;
    int64_t share, last;
  };
  // 1005 over 20 pieces gives 50 each, and the last takes 1005 - 19 * 50 = 55. With 7 the share
  // rounds down to 0, yet twenty changes are still expected, nineteen of them rises of 0.
  for (const Case& c : {Case{1005, 50, 55}, Case{7, 0, 7}, Case{20, 1, 1}}) {
    SCOPED_TRACE(c.value);
    moneyEvents.clear();
    const int64_t before = Money();
    spawner().SpawnMoney(20, c.value);
    Frames(1);
    EXPECT_TRUE(moneyEvents.empty()) << "nothing is credited before a piece arrives";
    Seconds(2);
    std::vector<int64_t> rises = Rises(before);
    ASSERT_EQ(rises.size(), 20u);
    std::sort(rises.begin(), rises.end());
    EXPECT_EQ(rises.front(), std::min(c.share, c.last));
    EXPECT_EQ(std::count(rises.begin(), rises.end(), c.share), c.share == c.last ? 20 : 19);
    EXPECT_EQ(Money(), before + c.value);
  }
}

TEST_F(MoneySpawnerTest, TheLayerShowsUntilTheLastOverlappingPayoutHasEnded) {
  spawner().SpawnMoney(20, 100);
  Frames(1);
  EXPECT_TRUE(El("MoneySpawner").displayed());
  Seconds(0.5);
  // The second payout starts about 0.5 s after the first, so 0.8 s later they are about 1.3 s and
  // 0.8 s old.
  spawner().SpawnMoney(20, 100);
  Seconds(0.8);  // the first has ended, the second still lingers
  EXPECT_EQ(spawner().spawningHappening(), 1);
  EXPECT_TRUE(El("MoneySpawner").displayed());
  Seconds(0.6);
  EXPECT_EQ(spawner().spawningHappening(), 0);
  Frames(1);
  EXPECT_FALSE(El("MoneySpawner").displayed());
  EXPECT_EQ(Money(), 700);
}

TEST_F(MoneySpawnerTest, NoPiecesCreditNothingButTheLayerStillShowsAWhile) {
  spawner().SpawnMoney(0, 300);
  Frames(2);
  EXPECT_EQ(spawner().spawningHappening(), 1);
  Seconds(1.3);
  EXPECT_EQ(spawner().spawningHappening(), 0);
  EXPECT_TRUE(moneyEvents.empty());
  EXPECT_EQ(Money(), 500);
}

TEST_F(MoneySpawnerTest, APayoutInFlightAtASceneChangeIsCreditedOnceIntoTheLastSave) {
  world.RegisterScene("Next", [](World&) {});
  spawner().SpawnMoney(20, 1000);
  Seconds(1.02);  // pieces arrive 0.95 to 1.15 s after they set off: some have, some still fly
  const int64_t arrived = Money() - 500;
  ASSERT_GT(arrived, 0);
  ASSERT_LT(arrived, 1000);
  world.LoadScene("Next");
  Frames(2);
  // The old scene saved as it went; a fresh store reads what was written.
  World next{WorldConfig{.dataDir = dir.path(), .assetDir = PLATESTACK_SOURCE_DIR "/assets"}};
  next.BeginBatch();
  next.CreateObject("hub").AddComponent<Hub>();
  next.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(next);
  next.EndBatch();
  // 500 + 1000: the pieces still flying were neither lost nor credited twice.
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), 1500);
}

TEST_F(MoneySpawnerTest, ASaveMidFlightCreditsTheRestAndLaterArrivalsAddNothing) {
  spawner().SpawnMoney(20, 1000);
  Seconds(1.02);
  const int64_t arrived = Money() - 500;
  ASSERT_GT(arrived, 0);
  ASSERT_LT(arrived, 1000);
  GameHandler::Instance()->SaveData();
  EXPECT_EQ(Money(), 1500);
  // Longer than the slowest flight of 1.15 s, so a piece that could still pay would have done so
  // by now.
  Seconds(2);
  EXPECT_EQ(Money(), 1500);
}

}  // namespace
}  // namespace ps::test
