#pragma once
// The two vibrating motions: a punch (a damped swing along one direction) and a shake (a jitter through
// pseudo-random points). Both are offsets from the start value that are exactly zero at t = 1, so a
// punched or shaken value always comes to rest where it began.
#include <cstdint>

#include "engine/core/math.h"

namespace ps {

struct PunchShape {
  Vec3 punch{0};         // the first swing's full offset, in the value's units
  int swings = 2;        // full back-and-forth swings over the whole tween, 1..; fewer than 1 counts as 1
  float elasticity = 1;  // 0..1: how far the swings reach back past the start, as a share of the forward swing
};

struct ShakeShape {
  Vec3 strength{1};       // the largest offset on each axis, in the value's units; 0 keeps an axis still
  int points = 5;         // points the shake passes through over the whole tween, 1..
  float randomness = 90;  // 0..180 degrees: how far each point's direction strays from straight back
  bool fadeOut = true;    // points shrink towards the end
  uint64_t seed = 0;      // picks the points; one seed gives one shake
};

// A tween's vibrato is given per second; this is how many swings or points it makes of it.
int VibrationCount(int vibratoPerSecond, float durationSeconds);

// Offsets at t (0..1 of the tween's time).
Vec3 PunchOffset(const PunchShape& shape, float t);
Vec3 ShakeOffset(const ShakeShape& shape, float t);

}  // namespace ps
