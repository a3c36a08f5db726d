#pragma once
// The one money text of the game: "999", "1.9K", "12.3M", "1B". Digits beyond the shown tenth are dropped,
// never rounded up, and reading a text back keeps only what it shows. The decimal separator is always ".".
#include <cstdint>
#include <string>
#include <string_view>

namespace ps {

std::string MoneyToString(int64_t amount);
// The amount a money text stands for; 0 (with two logged errors) for anything that is not one.
int64_t MoneyStringToLong(std::string_view text);

}  // namespace ps
