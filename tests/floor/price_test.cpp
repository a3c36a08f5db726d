/*
 * Pins the arithmetic of Price and Reward, from rounding and markers for unresolved amounts to
 * conversion, and the growth of the idle income multiplier and its price.
 */
#include "floor/price.h"

#include <gtest/gtest.h>

#include "floor/common_level_stats.h"

namespace ps {
namespace {

// Rounding cuts towards zero, so -5.7 gives -5, and a value too large for 64 bits is held at the
// limit and then cut to its step. In the last check 12.34 * 30 is 370.2, which becomes 350.
TEST(PriceTest, RoundsDownToAStepThatGrowsWithTheAmount) {
  const std::pair<double, int64_t> cases[] = {
      {1234.5, 1200}, {1000, 1000}, {1000.5, 1000},     {301.9, 300},        {300, 300}, {150, 150},
      {100.5, 100},   {99.99, 99},  {1000001, 1000000}, {2.5e9, 2500000000}, {-5.7, -5}, {1e30, 9223372036800000000LL},
  };
  for (const auto& [x, expected] : cases) EXPECT_EQ(Price::RoundValue(x), expected) << x;
  EXPECT_EQ(Price(12.34f).Init(30).resolvedValue, 350);
}

// An unresolved price is 0, so division by it has to answer 0 and the remainder the whole amount.
TEST(PriceTest, AbsoluteAmountsStayExactAndUnresolvedOnesReadAsTheirMarkers) {
  EXPECT_EQ(Price::Absolute(1234).Init(30).resolvedValue, 1234);
  EXPECT_EQ(Reward::Absolute(1234).Init().resolvedValue, 1234);
  EXPECT_EQ(Reward::Absolute(1234).Init(2).resolvedValue, 2468);
  EXPECT_EQ(Price(3.0f).resolvedValue, 0);
  EXPECT_EQ(Reward(3.0f).resolvedValue, -1);
  EXPECT_EQ(DivideBy(10, Price()), 0);
  EXPECT_EQ(RemainderBy(10, Price()), 10);
  EXPECT_TRUE(Price::Absolute(5) < Price::Absolute(6));
}

// The relative value resolves to 2 * 30 = 60, and 600 / 60 gives 10; dividing by the income of 7
// would give 85.
TEST(PriceTest, ARewardWithARelativeAndAnIncomeValueFollowsTheIncomeOnlyWhenConverted) {
  Reward both(2.0f);
  both.incomeValue = 7;
  both.Init(30);
  EXPECT_EQ(both.resolvedValue, 60) << "resolved from the relative value";
  EXPECT_EQ(static_cast<int64_t>(both), 7) << "converted from the income of ten seconds (1 without a scene)";
  EXPECT_EQ(both.resolvedValue, 60) << "the stored reward keeps its amount";
  EXPECT_EQ(DivideBy(600, both), 10) << "arithmetic reads the stored amount";
  EXPECT_EQ(RemainderBy(65, both), 5);
  EXPECT_TRUE(both == int64_t{60});
}

TEST(PriceTest, ParsedTextsBecomeRelativeAmounts) {
  EXPECT_FLOAT_EQ(Price::Parse("1.5K").relativeValue, 1500);
  EXPECT_EQ(Reward::Parse("2M").resolvedValue, -1);
}

TEST(CommonLevelStatsTest, IdleIncomeMultiplierAndUpgradePrice) {
  CommonLevelStats stats;
  // The multiplier is 1.1 to the power of the level, capped at 50: level 42 would be about 54.8.
  const std::pair<int, float> multipliers[] = {{0, 1.0f}, {10, 2.5937f}, {41, 49.785f}, {42, 50.0f}, {90, 50.0f}};
  for (const auto& [level, m] : multipliers) {
    stats.savedData.idleIncomeMultiplierLevel = level;
    EXPECT_NEAR(stats.GetIdleIncomeMultiplier(), m, 0.01f) << level;
  }
  // The price is 500 * 1.1^level cut down to tens: level 3 gives 665.5, so 660.
  const std::pair<int, int64_t> prices[] = {{0, 500}, {1, 550}, {3, 660}, {10, 1290}};
  for (const auto& [level, p] : prices) {
    stats.savedData.idleIncomeMultiplierLevel = level;
    EXPECT_EQ(stats.GetIdleIncomeUpgradePrice(), p) << level;
  }
}

}  // namespace
}  // namespace ps
