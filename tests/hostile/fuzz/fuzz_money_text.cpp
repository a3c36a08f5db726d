// Fuzzes the money text reader with any text, and the writer and reader together with any amount: reading a
// text never fails, and a written amount reads back as no more than it was (digits beyond the tenth shown
// are dropped, never rounded up), exactly below a thousand.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/core/log.h"
#include "ui/money_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ps::Log::SetSink([](ps::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  ps::MoneyStringToLong(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size >= sizeof(int64_t)) {
    int64_t amount = 0;
    std::memcpy(&amount, data, sizeof amount);
    const int64_t back = ps::MoneyStringToLong(ps::MoneyToString(amount));
    if (amount >= 0 && (back > amount || (amount < 1000 && back != amount))) std::abort();
  }
  return 0;
}
