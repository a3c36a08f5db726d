/*
 * Pins down who gives way when two bodies meet and how that becomes motion. AvoidanceShare tells
 * how much of the avoiding falls to its first argument: 0 none, 0.5 half, 1 all of it.
 * ChooseVelocity and SeparateOverlaps are then held to the same ranking, one by swerving and the
 * other by pushing bodies apart. Positions are on the ground plane, so y is the second ground axis
 * and not height.
 */
#include "engine/navigation/local_avoidance.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

// A lower number ranks higher. The order settles a tie between two unjamming bodies, where the
// smaller one wins.
AvoidanceBody Walker(int priority, uint64_t order = 0) {
  AvoidanceBody b;
  b.priority = priority;
  b.order = order;
  return b;
}

AvoidanceBody Standing(int priority) {
  AvoidanceBody b = Walker(priority);
  b.standing = true;
  return b;
}

AvoidanceBody Unjamming(int priority, uint64_t order) {
  AvoidanceBody b = Walker(priority, order);
  b.unjamming = true;
  return b;
}

// Its priority of 0 is not what decides: an unjamming body has share 0 against someone standing
// but 1 against an obstacle.
AvoidanceBody Obstacle() {
  AvoidanceBody b = Standing(0);
  b.obstacle = true;
  return b;
}

// Someone standing with their agent off.
AvoidanceBody Yielding() {
  AvoidanceBody b = Obstacle();
  b.yields = true;
  return b;
}

TEST(AvoidanceShare, FollowsPriorityStandingAndUnjamming) {
  struct Case {
    const char* what;
    AvoidanceBody self, other;
    float share;
  };
  const Case cases[] = {
      {"gives way to a lower number", Walker(60), Walker(20), 1},
      {"never to a higher number", Walker(20), Walker(60), 0},
      {"equals share", Walker(50), Walker(50), 0.5f},
      {"walks round the standing, whatever their number", Walker(0), Standing(99), 1},
      {"the standing leave it to the walker", Standing(0), Walker(99), 0},
      {"two standing share", Standing(10), Standing(90), 0.5f},
      {"unjamming beats its equals", Unjamming(50, 2), Walker(50), 0},
      {"but not a lower number", Unjamming(50, 2), Walker(40), 1},
      {"between two unjamming the earlier wins", Unjamming(50, 2), Unjamming(50, 1), 1},
      {"unjamming nudges the standing", Unjamming(50, 2), Standing(10), 0},
      {"the standing make way for it", Standing(10), Unjamming(50, 2), 1},
      {"everyone walks round an obstacle", Walker(0), Obstacle(), 1},
      {"even unjamming", Unjamming(0, 1), Obstacle(), 1},
      {"but unjamming passes one that yields", Unjamming(0, 1), Yielding(), 0},
      {"which others still walk round", Walker(0), Yielding(), 1},
      {"an obstacle never moves", Obstacle(), Walker(99), 0},
  };
  // 0, 0.5 and 1 are exact as floats, so plain equality will do.
  for (const Case& c : cases) EXPECT_EQ(AvoidanceShare(c.self, c.other), c.share) << c.what;
}

// Two walkers closing head on along x, 2 m apart.
TEST(ChooseVelocity, OnlyTheOneWhoGivesWaySwerves) {
  const AvoidanceParams params{2.0f, 0.75f};
  AvoidanceBody west = Walker(10), east = Walker(90);
  west.position = {-1, 0};
  west.velocity = {2, 0};
  east.position = {1, 0};
  east.velocity = {-2, 0};
  const Vec2 westWants{2, 0}, eastWants{-2, 0};

  // Priority 10 against 90 gives west a share of 0, so its wanted velocity must come back
  // unchanged, hence the exact comparison.
  EXPECT_EQ(ChooseVelocity(west, westWants, std::span(&east, 1), params), westWants);
  const Vec2 swerve = ChooseVelocity(east, eastWants, std::span(&west, 1), params);
  // Either side will do for the swerve, so only its size counts.
  EXPECT_GT(std::fabs(swerve.y), 0.3f);
  EXPECT_LE(glm::length(swerve), params.maxSpeed + 1e-4f);

  // Nobody to avoid: the wanted velocity stands.
  EXPECT_EQ(ChooseVelocity(east, eastWants, {}, params), eastWants);
}

TEST(ChooseVelocity, ASpotInTheWayIsPassedAtItsSideNotWaitedAt) {
  const AvoidanceParams params{2.0f, 0.75f};
  AvoidanceBody me = Walker(50);
  me.velocity = {2, 0};
  const AvoidanceBody blocker = [] {
    AvoidanceBody b = Standing(50);
    // Just 0.05 off the line of travel, so the meeting is almost head on. As the blocker stands,
    // the walker has the full share despite equal priorities.
    b.position = {1.0f, 0.05f};
    return b;
  }();
  const Vec2 v = ChooseVelocity(me, {2, 0}, std::span(&blocker, 1), params);
  EXPECT_GT(v.x, 0.5f);             // still making way
  EXPECT_GT(std::fabs(v.y), 0.3f);  // round it
}

TEST(SeparateOverlaps, PushesByShare) {
  AvoidanceBody a = Walker(10), b = Walker(90), c = Walker(50);
  a.position = {0, 0};
  b.position = {0.5f, 0};  // overlapping a by 0.2 m
  c.position = {5, 0};
  const AvoidanceBody bodies[] = {a, b, c};
  const std::vector<Vec2> moves = SeparateOverlaps(bodies);
  // The two radii add up to 0.7, so 0.5 between the centres leaves an overlap of 0.2. a outranks b
  // and stays, b moves the full 0.2, and c is out of reach of both.
  EXPECT_EQ(moves[0], Vec2(0));
  EXPECT_NEAR(moves[1].x, 0.2f, 1e-5f);
  EXPECT_EQ(moves[2], Vec2(0));

  // On one spot they part along x, each by half.
  const AvoidanceBody same[] = {Walker(50, 1), Walker(50, 2)};
  // A distance of 0 gives no direction to push in, so a fixed axis is needed. The overlap is the
  // full 0.7, and equal shares make it 0.35 each.
  const std::vector<Vec2> parted = SeparateOverlaps(same);
  EXPECT_NEAR(parted[0].x, -0.35f, 1e-5f);
  EXPECT_NEAR(parted[1].x, 0.35f, 1e-5f);
}

}  // namespace
}  // namespace ps
