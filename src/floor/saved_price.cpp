/*
 * Converts a price to decimal text and back, accepting only text that is a number from start to
 * end.
 */
#include "floor/saved_price.h"

#include <charconv>
#include <limits>

namespace ps {

std::optional<int64_t> ParseSavedPrice(const std::string* text) {
  if (!text || text->empty()) return std::nullopt;
  const char* first = text->data();
  const char* last = first + text->size();
  // from_chars takes a minus sign but not a plus.
  if (*first == '+') ++first;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  // Rejects trailing characters, as in "12x". An overflowing number still has all its digits
  // consumed, so it reaches the next check.
  if (end != last || end == first) return std::nullopt;
  if (error == std::errc::result_out_of_range)
    return *first == '-' ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  if (error != std::errc{}) return std::nullopt;
  return value;
}

std::string SavedPriceText(int64_t price) { return std::to_string(price); }

}  // namespace ps
