/*
 * Turns table amounts into the money the game charges or pays. Init picks the relative,
 * income-based or absolute case, multiplies by the matching modifier and passes the product
 * through RoundValue, which takes its step from GetDivider. Until Init has run, a relative amount
 * has no usable resolvedValue.
 */
#include "floor/price.h"

#include "framework/game_handler.h"
#include "ui/money_text.h"

namespace ps {

// The bounds are exclusive: exactly 1000 still gets step 50, while 1001 gets 100.
int64_t Price::GetDivider(double x) {
  if (x > 1'000'000'000.0) return 100'000'000;
  if (x > 1'000'000.0) return 100'000;
  if (x > 1'000.0) return 100;
  if (x > 300.0) return 50;
  if (x > 100.0) return 10;
  return 1;
}

// Integer division drops the remainder: 1234 has step 100 and becomes 1200; 340 has step 50 and
// becomes 300.
int64_t Price::RoundValue(double x) {
  const int64_t step = GetDivider(x);
  const int64_t t = SaturateToInt64(x);
  return t / step * step;
}

Price Price::Init() { return Init(GameHandler::GetPriceModifier()); }

Price Price::Init(double modifier) {
  resolvedValue = relativeValue == 0 ? value : RoundValue(modifier * static_cast<double>(relativeValue));
  return *this;
}

// The parsed number becomes a relative value, so the result needs Init before it is read.
Price Price::Parse(std::string_view valueStr) { return Price(static_cast<float>(MoneyStringToLong(valueStr))); }

std::string Price::ToString() const { return MoneyToString(resolvedValue); }

// A relative value wins over an income value, and the absolute amount is the last resort.
Reward Reward::Init() {
  if (relativeValue != 0)
    resolvedValue = Price::RoundValue(GameHandler::GetRewardModifier() * static_cast<double>(relativeValue));
  else if (incomeValue != 0)
    resolvedValue = Price::RoundValue(GameHandler::GetIncomeMultiplier() * static_cast<double>(incomeValue));
  else
    resolvedValue = value;
  return *this;
}

Reward Reward::Init(double modifier) {
  if (relativeValue != 0)
    resolvedValue = Price::RoundValue(modifier * static_cast<double>(relativeValue));
  else if (incomeValue != 0)
    resolvedValue = Price::RoundValue(modifier * static_cast<double>(incomeValue));
  else
    resolvedValue = SaturateToInt64(static_cast<double>(value) * modifier);
  return *this;
}

void Reward::RefreshValue() {
  if (incomeValue != 0)
    resolvedValue = Price::RoundValue(GameHandler::GetIncomeMultiplier() * static_cast<double>(incomeValue));
}

Reward Reward::Parse(std::string_view valueStr) { return Reward(static_cast<float>(MoneyStringToLong(valueStr))); }

std::string Reward::ToString() const { return MoneyToString(resolvedValue); }

}  // namespace ps
