// The crane of a restaurant still being built: it waits a moment, then turns its top to and fro about the top's
// own z axis, never more than 45 degrees from where it stood, each turn the longer the further it goes.
#include "progression/future_restaurant.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr double kFrame = 1.0 / 30;

float DegreesBetween(const Quat& a, const Quat& b) {
  return glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(a, b)), 1.0f)));
}

TEST(FutureRestaurantTest, ATurnTakesTwoSecondsAndOneMoreForEveryFifteenDegrees) {
  const Quat rest = EulerDegrees(-90, 30, 0);
  EXPECT_NEAR(FutureRestaurant::TurnSeconds(rest, rest, 30), 4, 1e-3f);
  EXPECT_NEAR(FutureRestaurant::TurnSeconds(rest, rest, -45), 5, 1e-3f);
  // From a top turned 45 one way to 15 the other: 60 degrees.
  EXPECT_NEAR(FutureRestaurant::TurnSeconds(rest * EulerDegrees(0, 0, 45), rest, -15), 6, 1e-2f);
  EXPECT_NEAR(FutureRestaurant::TurnSeconds(rest, rest, 0), 2, 1e-3f);
}

TEST(FutureRestaurantTest, TheCraneTopTurnsAboutItsOwnZAxisWithinFortyFiveDegrees) {
  World world(WorldConfig{.seed = 9});
  world.BeginBatch();
  GameObject& site = world.CreateObject("Site");
  GameObject& top = world.CreateObject("CraneTop", &site.transform());
  const Quat rest = EulerDegrees(-90, 20, 0);
  top.transform().SetLocalRotation(rest);
  site.AddComponent<FutureRestaurant>().craneTop = top.transform();
  world.EndBatch();

  const Vec3 axis = rest * Vec3{0, 0, 1};
  float furthest = 0;
  double firstMove = -1;
  for (int i = 0; i < 60 * 30; ++i) {
    world.Frame(kFrame);
    const Quat now = top.transform().localRotation();
    const float away = DegreesBetween(now, rest);
    if (away > 0.01f && firstMove < 0) firstMove = world.time().time;
    furthest = std::max(furthest, away);
    EXPECT_LT(glm::length(now * Vec3{0, 0, 1} - axis), 1e-3f) << "the z axis stays put: the top turns about it";
  }
  EXPECT_GE(firstMove, 1 - kFrame) << "a moment's rest before the first turn";
  EXPECT_LE(firstMove, 3 + 2 * kFrame);
  EXPECT_GT(furthest, 5) << "it turned";
  EXPECT_LE(furthest, 45.01f);
}

}  // namespace
}  // namespace ps
