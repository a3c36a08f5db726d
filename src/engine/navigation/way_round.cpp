#include "engine/navigation/way_round.h"

#include <algorithm>

namespace ps {
namespace {

constexpr float kClearance = 0.1f;  // m kept between the walker and the group's end as it passes

// Standers that block a way: those standing, and obstacles that stand still.
bool Stands(const AvoidanceBody& b) { return b.standing && glm::length(b.velocity) < 0.05f; }

// Every stander linked to `first` through gaps too narrow for a body of `radius`.
std::vector<size_t> Group(std::span<const AvoidanceBody> bodies, size_t first, float radius) {
  std::vector<size_t> group{first};
  std::vector<bool> taken(bodies.size(), false);
  taken[first] = true;
  for (size_t k = 0; k < group.size(); ++k) {
    const AvoidanceBody& a = bodies[group[k]];
    for (size_t j = 0; j < bodies.size(); ++j) {
      if (taken[j] || !Stands(bodies[j])) continue;
      const float gap = glm::distance(a.position, bodies[j].position) - a.radius - bodies[j].radius;
      if (gap < 2 * radius + kClearance) taken[j] = true, group.push_back(j);
    }
  }
  return group;
}

}  // namespace

std::vector<WayRound> WaysRound(const AvoidanceBody& self, Vec2 target, float lookahead,
                                std::span<const AvoidanceBody> bodies) {
  const Vec2 line = target - self.position;
  const float length = std::min(glm::length(line), lookahead);
  if (length < 1e-3f) return {};
  const Vec2 forward = line / glm::length(line);
  const Vec2 left{-forward.y, forward.x};
  // The first stander across the line.
  size_t first = bodies.size();
  float nearest = length;
  for (size_t j = 0; j < bodies.size(); ++j) {
    const AvoidanceBody& b = bodies[j];
    const Vec2 d = b.position - self.position;
    const float along = glm::dot(d, forward);
    if (!Stands(b) || along <= 0 || along - b.radius > nearest) continue;
    if (std::fabs(glm::dot(d, left)) < b.radius + self.radius) nearest = along, first = j;
  }
  if (first == bodies.size()) return {};
  // The group's outermost members on each side of the line, and the points just past them.
  float leftMost = -1e9f, rightMost = 1e9f;
  WayRound byLeft{{0, 0}, 1}, byRight{{0, 0}, -1};
  for (size_t j : Group(bodies, first, self.radius)) {
    const AvoidanceBody& b = bodies[j];
    const float lateral = glm::dot(b.position - self.position, left);
    const float reach = b.radius + self.radius + kClearance;
    if (lateral + reach > leftMost) leftMost = lateral + reach, byLeft.point = b.position + left * reach;
    if (lateral - reach < rightMost) rightMost = lateral - reach, byRight.point = b.position - left * reach;
  }
  if (leftMost <= -rightMost) return {byLeft, byRight};
  return {byRight, byLeft};
}

}  // namespace ps
