#pragma once
// Short vibrations. A phone's host sets `device`; on the desktop there is none and a vibration is only
// logged. The game's settings switch haptics off for the whole game here.
#include <functional>

#include "engine/scene/world.h"

namespace ps {

class Haptics final : public WorldService {
 public:
  explicit Haptics(World& world) : WorldService(world) {}
  bool enabled = true;
  std::function<void(float seconds)> device;  // empty on the desktop

  // Returns whether the vibration was sent on (switch on); seconds are clamped to 0..1.
  bool Vibrate(float seconds);
  int vibrations() const { return vibrations_; }  // sent since start, device or not

 private:
  int vibrations_ = 0;
};

}  // namespace ps
