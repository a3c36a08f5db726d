#pragma once
// Amounts of money in the balance tables, written once for every restaurant and resolved when their owner
// starts: absolute, relative to the restaurant's price or reward modifier, or (rewards) in units of the idle
// income of ten seconds. Resolved amounts are rounded down to a step that grows with their size.
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

class Price {
 public:
  float relativeValue = 0;  // in units of the price modifier; 0 makes the price absolute
  int64_t value = 0;        // the absolute amount
  int64_t resolvedValue = 0;

  Price() = default;
  explicit Price(float relative) : relativeValue(relative) {}
  static Price Absolute(int64_t amount) {
    Price p;
    p.value = amount;
    p.resolvedValue = amount;
    return p;
  }

  // Resolves with the scene's price modifier (1 without a game object) and returns a copy.
  Price Init();
  Price Init(double modifier);
  static int64_t RoundValue(double x);
  static int64_t GetDivider(double x);
  static Price Parse(std::string_view valueStr);
  std::string ToString() const;
  operator int64_t() const { return resolvedValue; }  // NOLINT(google-explicit-constructor)
  friend bool operator==(const Price& a, const Price& b) { return a.resolvedValue == b.resolvedValue; }
  friend auto operator<=>(const Price& a, const Price& b) { return a.resolvedValue <=> b.resolvedValue; }
  friend bool operator==(const Price& a, int64_t b) { return a.resolvedValue == b; }
  friend auto operator<=>(const Price& a, int64_t b) { return a.resolvedValue <=> b; }
};

class Reward {
 public:
  float relativeValue = 0;  // in units of the reward modifier; 0: not relative
  int32_t incomeValue = 0;  // in units of the idle income of ten seconds; 0: not income-based
  int64_t value = 0;        // the absolute amount, when both above are 0
  int64_t resolvedValue = -1;

  Reward() = default;
  explicit Reward(float relative) : relativeValue(relative) {}
  static Reward Absolute(int64_t amount) {
    Reward r;
    r.value = amount;
    r.resolvedValue = amount;
    return r;
  }

  Reward Init();
  // One factor for both the relative and the income-based case; an absolute amount is scaled, unrounded.
  Reward Init(double modifier);
  // An income-based reward follows the current idle income; others stay as resolved.
  void RefreshValue();
  static Reward Parse(std::string_view valueStr);
  std::string ToString() const;
  // The converted copy is refreshed; the stored reward keeps its amount.
  operator int64_t() const {  // NOLINT(google-explicit-constructor)
    Reward copy = *this;
    copy.RefreshValue();
    return copy.resolvedValue;
  }
  // Comparisons read the resolved amount and never refresh.
  friend bool operator==(const Reward& a, const Reward& b) { return a.resolvedValue == b.resolvedValue; }
  friend auto operator<=>(const Reward& a, const Reward& b) { return a.resolvedValue <=> b.resolvedValue; }
  friend bool operator==(const Reward& a, int64_t b) { return a.resolvedValue == b; }
  friend auto operator<=>(const Reward& a, int64_t b) { return a.resolvedValue <=> b; }
};

// Long-left division and remainder by a price or reward, on its resolved amount as it stands (a reward is not
// refreshed); by 0 they give 0 and the left operand.
template <class P>
int64_t DivideBy(int64_t v, const P& p) {
  const int64_t d = p.resolvedValue;
  return d == 0 || (d == -1 && v == INT64_MIN) ? 0 : v / d;
}
template <class P>
int64_t RemainderBy(int64_t v, const P& p) {
  const int64_t d = p.resolvedValue;
  return d == 0 ? v : d == -1 ? 0 : v % d;
}

}  // namespace ps
