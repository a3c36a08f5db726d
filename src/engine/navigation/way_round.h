#pragma once
// Finding the way round a group standing in the path: a queue of customers, a knot of staff at the pass.
// Avoidance alone only sees a few metres and a second ahead, so before it a walker whose line is blocked by
// standers packed too tight to slip between aims for the nearer end of the group instead.
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/navigation/local_avoidance.h"

namespace ps {

struct WayRound {
  Vec2 point{0};   // m, just past one end of the group, on the ground plane
  float side = 0;  // +1 round the left of the line, -1 round the right
};

// Both ends of the standing group that blocks `self`'s straight line to `target`, nearer detour first; empty
// when the line is clear. `lookahead` (m) caps how far along the line a blocker counts.
std::vector<WayRound> WaysRound(const AvoidanceBody& self, Vec2 target, float lookahead,
                                std::span<const AvoidanceBody> bodies);

}  // namespace ps
