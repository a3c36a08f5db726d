#pragma once
// Local avoidance among walkers on the ground plane (x, z). Who gives way is decided by priority:
//  - a walker never gives way to one with a higher priority number (less important);
//  - equals share the avoiding half and half;
//  - a standing walker is walked around by whoever moves; an obstacle by everyone, except that a walker unjamming
//    itself may pass one that yields (someone standing still with their agent off);
//  - a walker unjamming itself wins against its equals (and, between two such, the earlier created), and
//    nudges the standing aside.
// The velocity is picked by sampling: each candidate costs its departure from the wanted velocity plus how
// soon it would run into someone this walker has to avoid.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace ps {

struct AvoidanceBody {
  Vec2 position{0};        // m, on the ground plane (world x, z)
  Vec2 velocity{0};        // m/s, current
  float radius = 0.35f;    // m, > 0
  int priority = 50;       // 0..99, lower is more important
  bool standing = false;   // not walking anywhere: arrived, stopped, or waiting in a line
  bool obstacle = false;   // a moving obstacle, not a walker: never gives way, never pushed
  bool unjamming = false;  // jammed for a while and pushing through its equals
  bool yields = false;     // an obstacle that a walker unjamming itself may pass
  uint64_t order = 0;      // creation order, the final tie-break
};

// How much of avoiding `other` falls on `self`: 1 all, 0.5 half, 0 none.
float AvoidanceShare(const AvoidanceBody& self, const AvoidanceBody& other);

struct AvoidanceParams {
  float maxSpeed = 3.5f;  // m/s, fastest candidate
  float horizon = 0.75f;  // s, collisions later than this cost nothing; > 0
};

// The velocity `self` should take to go as near `desired` as it can without running into the neighbours it
// has to avoid.
Vec2 ChooseVelocity(const AvoidanceBody& self, Vec2 desired, std::span<const AvoidanceBody> neighbours,
                    const AvoidanceParams& params);

// Moves overlapping bodies apart, each pair by the shares above. Returns each body's displacement.
std::vector<Vec2> SeparateOverlaps(std::span<const AvoidanceBody> bodies);

}  // namespace ps
