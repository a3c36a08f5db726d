#include "ui/money_text.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ps {
namespace {

TEST(MoneyTextTest, WritesTheBandsWithoutRoundingUp) {
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1050, "1K"},
      {1099, "1K"},
      {1100, "1.1K"},
      {1999, "1.9K"},
      {12345, "12.3K"},
      {999999, "999.9K"},
      {1000000, "1M"},
      {2050000, "2M"},
      {1999999999, "1.9B"},
      {1250000000, "1.2B"},
      {1000000000000000LL, "1A"},
      {-5000, "-5000"},
      {INT64_MAX, "9223.3A"},
  };
  for (const auto& [amount, text] : cases) EXPECT_EQ(MoneyToString(amount), text) << amount;
}

TEST(MoneyTextTest, ReadsBackWhatTheTextShows) {
  const std::pair<const char*, int64_t> cases[] = {
      {"1.5K", 1500},
      {"2M", 2000000},
      {"1.2B", 1200000000},
      {" 42 ", 42},
      {"$12.3M", 12300000},
      {"999", 999},
      {"-20", -20},
      // The ends of the range, and a fraction longer than any multiplier reaches.
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
      {"9223.372036854775807A", INT64_MAX},
      {"1.23456789012345678901234567890123456789A", 1234567890123456LL},
  };
  for (const auto& [text, amount] : cases) EXPECT_EQ(MoneyStringToLong(text), amount) << text;
  // Reading back cuts the digits beyond the shown tenth of the band.
  const std::pair<int64_t, int64_t> roundTrips[] = {
      {0, 0}, {7, 7}, {999, 999}, {1999, 1900}, {123456789, 123400000}, {98765432101234LL, 98700000000000LL},
  };
  for (const auto& [amount, back] : roundTrips) EXPECT_EQ(MoneyStringToLong(MoneyToString(amount)), back) << amount;
}

TEST(MoneyTextTest, ABadTextIsZeroWithTwoErrors) {
  Log::SetEnabled(false);
  // Far beyond the range once multiplied, whole or fraction: the product itself must not overflow.
  for (const char* bad : {"", "K", "abc", "1.2.3", "99999999999999999999999999999", "1000000000000000000A00000000",
                          "9223372036854775808", "-9223372036854775809", "10000.5A"}) {
    const int before = Log::ErrorCount();
    EXPECT_EQ(MoneyStringToLong(bad), 0) << bad;
    EXPECT_EQ(Log::ErrorCount() - before, 2) << bad;
  }
  Log::SetEnabled(true);
}

}  // namespace
}  // namespace ps
