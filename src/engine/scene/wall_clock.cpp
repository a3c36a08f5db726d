/*
 * Builds clocks as pairs of functions that are called anew at each reading, from the system's time
 * or from a value the caller holds.
 */
#include "engine/scene/wall_clock.h"

#include <chrono>
#include <ctime>

namespace ps {

WallClock WallClock::System() {
  WallClock c;
  c.utcTicks = [] {
    using namespace std::chrono;
    // 100-ns ticks from 0001-01-01 to 1970-01-01.
    constexpr int64_t kUnixEpochTicks = 621355968000000000LL;
    const auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    // One second after the 1970 epoch, since is 1000000000 and the result 621355968010000000.
    return kUnixEpochTicks + since / 100;
  };
  c.localOffsetSeconds = [] {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
  };
  return c;
}

WallClock WallClock::Fixed(const std::shared_ptr<int64_t>& ticks, int32_t offsetSeconds) {
  WallClock c;
  // The pointer is shared, not the value: the caller moves the clock by writing through it. It
  // must not be null.
  c.utcTicks = [ticks] { return *ticks; };
  c.localOffsetSeconds = [offsetSeconds] { return offsetSeconds; };
  return c;
}

}  // namespace ps
