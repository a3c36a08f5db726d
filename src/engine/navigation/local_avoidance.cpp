#include "engine/navigation/local_avoidance.h"

#include <array>
#include <cassert>
#include <tuple>

namespace ps {
namespace {

// Sampling pattern: rings of candidates round the wanted direction, then a few rounds of finer samples round
// the best so far, so that a gap a few degrees off the wanted line is still found.
constexpr int kRingDirections = 16;
constexpr float kRingSpeeds[] = {1.0f, 0.66f, 0.33f};  // fractions of the top speed
constexpr int kRefineRounds = 3;
// Costs, in units of "a full top speed away from the wanted velocity".
// Lost progress along the wanted direction costs more than a swerve of the same size, so that a walker
// facing someone standing in its way walks round rather than waits.
constexpr float kProgressWeight = 2.0f;
constexpr float kDeviationWeight = 0.5f;
constexpr float kCurrentWeight = 0.75f;  // keep to the current velocity, so that choices do not flicker
constexpr float kSideWeight = 0.5f;      // everyone swerves the same way, so that head-on pairs part
constexpr float kImpactWeight = 4.0f;    // a collision now; one at the horizon costs nothing
constexpr float kOverlapWeight = 5.0f;   // pressing further into someone already touched

// Lower sorts first and wins; equals share.
auto Rank(const AvoidanceBody& b) {
  return std::tuple(b.priority, b.unjamming ? 0 : 1, b.unjamming ? b.order : uint64_t{0});
}

// Seconds until two circles closing at relative velocity v from offset p first touch; `limit` when never.
float TimeToContact(Vec2 p, Vec2 v, float reach, float limit) {
  const float a = glm::dot(v, v);
  if (a < 1e-8f) return limit;
  const float b = glm::dot(p, v);
  const float disc = b * b - a * (glm::dot(p, p) - reach * reach);
  if (disc < 0) return limit;
  const float t = (b - std::sqrt(disc)) / a;
  return t < 0 ? limit : std::min(t, limit);
}

// A neighbour with what every candidate's cost needs of it worked out once.
struct Neighbour {
  const AvoidanceBody* body;
  float share;
  Vec2 ownCarry;  // the part of self's velocity the share leaves unchanged (reciprocal avoidance)
  Vec2 offset;    // from self to it
  float dist;
  float reach;  // both radii
};

// What a candidate costs before any neighbour is weighed; the neighbours only add to it.
float OwnCost(const AvoidanceBody& self, Vec2 candidate, Vec2 desired, Vec2 left, const AvoidanceParams& params) {
  const float inv = 1.0f / std::max(params.maxSpeed, 1e-3f);
  const float wanted = glm::length(desired);
  const float progress = wanted > 1e-4f ? glm::dot(candidate, desired) / wanted : 0;
  return kProgressWeight * std::max(0.0f, wanted - progress) * inv +
         kDeviationWeight * glm::length(candidate - desired) * inv +
         kCurrentWeight * glm::length(candidate - self.velocity) * inv +
         kSideWeight * std::max(0.0f, glm::dot(candidate, left) * inv);
}

// A candidate's whole cost: its own and how soon it would run into a neighbour.
float NeighbourCost(float own, Vec2 candidate, std::span<const Neighbour> near, const AvoidanceParams& params) {
  const float inv = 1.0f / std::max(params.maxSpeed, 1e-3f);
  float cost = own;
  float first = params.horizon;
  for (const Neighbour& n : near) {
    // A half share assumes the other takes the other half of the change (reciprocal avoidance).
    const Vec2 closing = candidate / n.share - n.ownCarry - n.body->velocity;
    if (n.dist < n.reach) {
      if (n.dist > 1e-5f) cost += kOverlapWeight * std::max(0.0f, glm::dot(closing, n.offset / n.dist)) * inv;
      continue;
    }
    first = std::min(first, TimeToContact(n.offset, closing, n.reach, params.horizon));
  }
  return cost + kImpactWeight * (1 - first / params.horizon);
}

// The unit directions of the sampling rings, relative to the wanted direction: (cos, sin) of each angle.
const std::array<Vec2, kRingDirections>& RingTurns() {
  static const std::array<Vec2, kRingDirections> turns = [] {
    std::array<Vec2, kRingDirections> t{};
    for (int i = 0; i < kRingDirections; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / kRingDirections;
      t[static_cast<size_t>(i)] = {std::cos(a), std::sin(a)};
    }
    return t;
  }();
  return turns;
}

// (cos, sin) of each refining round's turn: half the ring's spacing, then half of that, and so on.
const std::array<Vec2, kRefineRounds>& RefineTurns() {
  static const std::array<Vec2, kRefineRounds> turns = [] {
    std::array<Vec2, kRefineRounds> t{};
    float turn = kPi / kRingDirections;
    for (int i = 0; i < kRefineRounds; ++i, turn *= 0.5f) t[static_cast<size_t>(i)] = {std::cos(turn), std::sin(turn)};
    return t;
  }();
  return turns;
}

}  // namespace

float AvoidanceShare(const AvoidanceBody& self, const AvoidanceBody& other) {
  if (self.obstacle) return 0;
  if (other.obstacle) return self.unjamming && other.yields ? 0.0f : 1.0f;
  // Someone standing has nowhere to be, so an unjamming walker may nudge them aside.
  if (self.standing) return other.standing ? 0.5f : (other.unjamming ? 1.0f : 0.0f);
  if (other.standing) return self.unjamming ? 0.0f : 1.0f;
  const auto mine = Rank(self), theirs = Rank(other);
  if (theirs < mine) return 1;
  return theirs == mine ? 0.5f : 0;
}

Vec2 ChooseVelocity(const AvoidanceBody& self, Vec2 desired, std::span<const AvoidanceBody> neighbours,
                    const AvoidanceParams& params) {
  assert(params.horizon > 0);
  std::vector<Neighbour> near;
  for (const AvoidanceBody& n : neighbours)
    if (const float share = AvoidanceShare(self, n); share > 0) {
      const Vec2 offset = n.position - self.position;
      near.push_back(
          {&n, share, (1.0f / share - 1.0f) * self.velocity, offset, glm::length(offset), self.radius + n.radius});
    }
  if (near.empty()) return desired;
  const float wanted = glm::length(desired);
  const Vec2 forward = wanted > 1e-4f ? desired / wanted : Vec2{1, 0};
  const Vec2 left{-forward.y, forward.x};
  Vec2 best = desired;
  float bestCost = NeighbourCost(OwnCost(self, desired, desired, left, params), desired, near, params);
  // The neighbours only add to a candidate's own cost, so one whose own cost is no better is passed over.
  auto consider = [&](Vec2 candidate) {
    const float own = OwnCost(self, candidate, desired, left, params);
    if (own >= bestCost) return;
    const float c = NeighbourCost(own, candidate, near, params);
    if (c < bestCost) bestCost = c, best = candidate;
  };
  consider(Vec2{0});
  for (float ring : kRingSpeeds)
    for (const Vec2 turn : RingTurns()) consider((forward * turn.x + left * turn.y) * ring * params.maxSpeed);
  float step = params.maxSpeed * (kRingSpeeds[0] - kRingSpeeds[1]) * 0.5f;
  for (const Vec2 turn : RefineTurns()) {
    const Vec2 centre = glm::length(best) > 1e-4f ? best : desired;
    const float len = glm::length(centre);
    if (len < 1e-4f) break;
    const Vec2 dir = centre / len;
    for (const float sin : {-turn.y, turn.y}) {
      const Vec2 turned{dir.x * turn.x - dir.y * sin, dir.x * sin + dir.y * turn.x};
      consider(turned * len);
      consider(turned * std::min(len + step, params.maxSpeed));
      consider(turned * std::max(len - step, 0.0f));
    }
    consider(dir * std::min(len + step, params.maxSpeed));
    consider(dir * std::max(len - step, 0.0f));
    step *= 0.5f;
  }
  return best;
}

std::vector<Vec2> SeparateOverlaps(std::span<const AvoidanceBody> bodies) {
  std::vector<Vec2> moves(bodies.size(), Vec2{0});
  for (size_t i = 0; i < bodies.size(); ++i) {
    for (size_t j = i + 1; j < bodies.size(); ++j) {
      const AvoidanceBody& a = bodies[i];
      const AvoidanceBody& b = bodies[j];
      const Vec2 offset = a.position - b.position;
      const float dist = glm::length(offset);
      const float overlap = a.radius + b.radius - dist;
      if (overlap <= 0) continue;
      // Two bodies on one spot part along a fixed axis, the earlier created one towards -x.
      const Vec2 dir = dist > 1e-5f ? offset / dist : (a.order < b.order ? Vec2{-1, 0} : Vec2{1, 0});
      moves[i] += dir * overlap * AvoidanceShare(a, b);
      moves[j] -= dir * overlap * AvoidanceShare(b, a);
    }
  }
  return moves;
}

}  // namespace ps
