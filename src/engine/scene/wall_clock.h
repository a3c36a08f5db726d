#pragma once
// The wall clock, injected into the world: UTC in 100-ns ticks since 0001-01-01 and the local time zone's
// offset. Game time runs on frames; this is the calendar the saves, the daily missions and the time away read.
#include <cstdint>
#include <functional>
#include <memory>

namespace ps {

struct WallClock {
  std::function<int64_t()> utcTicks;
  std::function<int32_t()> localOffsetSeconds;
  static WallClock System();
  // A clock that stands at a fixed moment until moved; tests and the autoplayer use it.
  static WallClock Fixed(const std::shared_ptr<int64_t>& ticks, int32_t offsetSeconds = 0);
};

}  // namespace ps
