/*
 * Converts money amounts to short text with a suffix letter and back. Writing picks the largest
 * fitting band and keeps at most one decimal, so it loses digits: 1,250,000 becomes "1.2M", which
 * reads back as 1,200,000. Reading finds the letter, strips it and hands the digits to an exact
 * integer parser, whose exceptions end in the log and a result of 0.
 */
#include "ui/money_text.h"

#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/core/log.h"

namespace ps {

namespace {

// The divisor is a tenth of the band's unit, so the quotient holds one decimal as its last digit.
struct Band {
  int64_t from;
  int64_t divisor;
  char suffix;
};

// Ordered from largest to smallest, because the first band that fits is taken.
constexpr std::array<Band, 5> kBands = {{
    {1'000'000'000'000'000LL, 100'000'000'000'000LL, 'A'},
    {1'000'000'000'000LL, 100'000'000'000LL, 'T'},
    {1'000'000'000LL, 100'000'000LL, 'B'},
    {1'000'000LL, 100'000LL, 'M'},
    {1'000LL, 100LL, 'K'},
}};

// Multipliers when read, in the order the letters are looked for.
constexpr std::array<std::pair<char, int64_t>, 5> kReadOrder = {{
    {'K', 1'000LL},
    {'M', 1'000'000LL},
    {'B', 1'000'000'000LL},
    {'T', 1'000'000'000'000LL},
    {'A', 1'000'000'000'000'000LL},
}};

// Exact decimal: digits, an optional sign and one '.', times the multiplier, truncated toward zero.
int64_t ParseDecimal(std::string_view s, int64_t multiplier) {
  if (s.empty()) throw std::invalid_argument("empty money text");
  bool negative = false;
  size_t i = 0;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    i = 1;
  }
  __int128 whole = 0;
  __int128 fraction = 0;
  __int128 scale = 1;
  bool dot = false;
  bool digits = false;
  // A whole part beyond 2^63 is too large at any multiplier. The multipliers are powers of ten up to 10^15, so
  // fraction digits beyond the 19th never reach the result. Both bounds keep the products below 2^127.
  constexpr __int128 kWholeLimit = static_cast<__int128>(1) << 63;
  constexpr __int128 kScaleLimit = static_cast<__int128>(10'000'000'000'000'000'000ULL);
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '.' && !dot) {
      dot = true;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(c))) throw std::invalid_argument("not a number");
    digits = true;
    if (dot) {
      if (scale < kScaleLimit) {
        fraction = fraction * 10 + (c - '0');
        scale *= 10;
      }
    } else {
      whole = whole * 10 + (c - '0');
      // Exactly 2^63 passes here so that the lowest negative value can be read; as a positive
      // number it fails the range check at the end.
      if (whole > kWholeLimit) throw std::overflow_error("money text too large");
    }
  }
  if (!digits) throw std::invalid_argument("not a number");
  // For "1.5" with multiplier 1000: 1 * 1000 + 5 * 1000 / 10 = 1500.
  __int128 value = whole * multiplier + fraction * multiplier / scale;
  if (negative) value = -value;
  if (value > INT64_MAX || value < INT64_MIN) throw std::overflow_error("money text too large");
  return static_cast<int64_t>(value);
}

}  // namespace

// Digits are cut, not rounded: 999,999 gives "999.9K". Amounts below 1000, negative ones included,
// are printed in full.
std::string MoneyToString(int64_t amount) {
  for (const Band& b : kBands) {
    if (amount < b.from) continue;
    const int64_t q = amount / b.divisor;
    std::string text = std::to_string(q / 10);
    if (q % 10 != 0) text += "." + std::to_string(q % 10);
    return text + b.suffix;
  }
  return std::to_string(amount);
}

int64_t MoneyStringToLong(std::string_view text) {
  try {
    int64_t multiplier = 1;
    for (const auto& [letter, m] : kReadOrder)
      if (text.find(letter) != std::string_view::npos) {
        multiplier = m;
        break;
      }
    std::string rest;
    for (char c : text)
      if (c != '$' && c != 'K' && c != 'M' && c != 'B' && c != 'T' && c != 'A') rest += c;
    const size_t first = rest.find_first_not_of(" \t\r\n");
    const size_t last = rest.find_last_not_of(" \t\r\n");
    // Blank text becomes an empty view, which ParseDecimal rejects.
    const std::string_view trimmed =
        first == std::string::npos ? std::string_view{} : std::string_view(rest).substr(first, last - first + 1);
    return ParseDecimal(trimmed, multiplier);
  } catch (const std::exception& e) {
    LogError("{}", e.what());
    LogError("{}", text);
    // A caller cannot tell this 0 from a text that really says 0.
    return 0;
  }
}

}  // namespace ps
