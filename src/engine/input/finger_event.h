#pragma once
// One finger's news for one frame, as the input service hands it to listeners.
#include "engine/core/math.h"

namespace ps {

enum class FingerPhase { Down, Move, Up };

struct FingerEvent {
  FingerPhase phase = FingerPhase::Down;
  int finger = 0;        // 0..Input::kMaxFingers-1; the mouse is finger 0
  Vec2 position{0};      // screen pixels, y from the bottom of the screen
  Vec2 delta{0};         // pixels moved since this finger's previous event (zero for Down)
  float frameDelta = 0;  // this frame's game time, in seconds
};

}  // namespace ps
