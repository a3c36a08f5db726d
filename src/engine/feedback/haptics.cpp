/*
 * Counts vibrations and passes them to the device callback, or logs them without one; NaN or
 * infinity becomes zero seconds.
 */
#include "engine/feedback/haptics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace ps {

bool Haptics::Vibrate(float seconds) {
  if (!enabled) return false;
  seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 1.0f) : 0.0f;
  ++vibrations_;
  if (device) {
    device(seconds);
  } else {
    LogInfo("haptic: {:.3f} s (no device)", seconds);
  }
  return true;
}

}  // namespace ps
