#include "engine/navigation/way_round.h"

#include <gtest/gtest.h>

#include <vector>

namespace ps {
namespace {

AvoidanceBody StandingAt(Vec2 p) {
  AvoidanceBody b;
  b.position = p;
  b.standing = true;
  return b;
}

// A walker at the origin heading along +x to (6, 0); a queue across its line at x = 3.
TEST(WaysRound, AQueueAcrossTheLineIsGoneRoundByItsNearerEnd) {
  AvoidanceBody me;
  std::vector<AvoidanceBody> queue;
  for (int i = 0; i < 5; ++i) queue.push_back(StandingAt({3, -2.0f + 0.75f * static_cast<float>(i)}));  // z -2..1
  const std::vector<WayRound> ways = WaysRound(me, {6, 0}, 5, queue);
  ASSERT_EQ(ways.size(), 2u);
  EXPECT_EQ(ways[0].side, 1);  // the line ends nearer on the left (+z)
  EXPECT_NEAR(ways[0].point.y, 1 + 2 * 0.35f + 0.1f, 1e-4f);
  EXPECT_NEAR(ways[1].point.y, -2 - 2 * 0.35f - 0.1f, 1e-4f);

  // Spaced wide enough to slip between, only the one on the line itself is gone round, by itself...
  std::vector<AvoidanceBody> loose;
  for (int i = 0; i < 5; ++i) loose.push_back(StandingAt({3, -2.0f + 1.6f * static_cast<float>(i)}));
  const std::vector<WayRound> single = WaysRound(me, {6, 0}, 5, loose);
  ASSERT_EQ(single.size(), 2u);
  EXPECT_NEAR(single[0].point.y, -0.4f + 0.8f, 1e-4f);
  // ...and once it steps aside the line is clear.
  loose[1].position.y = -0.9f;
  EXPECT_TRUE(WaysRound(me, {6, 0}, 5, loose).empty());

  // Beyond the target or the lookahead, or walking rather than standing, nobody blocks.
  EXPECT_TRUE(WaysRound(me, {2, 0}, 5, queue).empty());
  EXPECT_TRUE(WaysRound(me, {6, 0}, 2, queue).empty());
  for (AvoidanceBody& b : queue) b.standing = false;
  EXPECT_TRUE(WaysRound(me, {6, 0}, 5, queue).empty());
}

}  // namespace
}  // namespace ps
