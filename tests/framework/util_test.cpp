/*
 * Checks the Util helpers: delayed calls, curve and vector maths, curved flights and the clock.
 * The timing tests drive a World by hand, one Frame after another, so elapsed time is the frame
 * count times the step, with no real waiting. The maths tests need no world, and the clock test
 * fixes the world's time instead of running frames.
 */
#include "framework/util.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace ps {
namespace {

struct Owner : Component {};

TEST(UtilTest, ScheduledCallsWaitAFrameStopWithTheirObjectAndFreezeAtTimeScaleZero) {
  World world;
  GameObject& g = world.CreateObject("o");
  Owner& owner = g.AddComponent<Owner>();
  int ran = 0;
  // Starting the routine does not run the call, even with a delay of 0; it waits for the next
  // frame.
  owner.StartRoutine(Util::Schedule([&] { ++ran; }, 0));
  EXPECT_EQ(ran, 0);
  world.Frame(0.016);
  EXPECT_EQ(ran, 1);

  owner.StartRoutine(Util::Schedule(0.5f, [&] { ++ran; }));
  // Switching the object off drops the pending call for good, and switching it on again does not
  // revive it. The 60 frames cover 1.2 s, well past the 0.5 s delay.
  g.SetActive(false);
  g.SetActive(true);
  for (int i = 0; i < 60; ++i) world.Frame(0.02);
  EXPECT_EQ(ran, 1);

  world.SetTimeScale(0);
  owner.StartRoutine(Util::Schedule(1, [&] { ++ran; }));
  owner.StartRoutine(Util::ScheduleUnscaled(1, [&] { ran += 10; }));
  // Two seconds pass, but only the unscaled call sees them: 1 + 10 = 11.
  for (int i = 0; i < 100; ++i) world.Frame(0.02);
  EXPECT_EQ(ran, 11);

  owner.StartRoutine(Util::WaitUntil([] { return true; }, [&] { ran += 100; }));
  EXPECT_EQ(ran, 111);  // a condition that already holds runs at once
}

TEST(UtilTest, CurvesAndVectors) {
  const Vec3 s{1, 0, 0}, t{0, 0, 4}, d{0, 2, 0};
  EXPECT_EQ(Util::GetBezierPosition(s, t, d, 0), s);
  EXPECT_EQ(Util::GetBezierPosition(s, t, d, 1), t);
  const Vec3 mid = Util::GetBezierPosition(s, t, d, 0.5f);
  // These are the weights of a cubic curve at its midpoint, 1/8, 3/8, 3/8 and 1/8, with both
  // control points at s + d: s gets 1/8 + 6/8 = 0.875. The result is (0.875, 1.5, 0.5).
  const Vec3 expected = 0.875f * s + 0.75f * d + 0.125f * t;
  EXPECT_NEAR(glm::distance(mid, expected), 0, 1e-5);
  const Vec2 r = Util::RotateVector2({1, 0}, kPi / 2);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  // The sign comes from the first argument and the size is at least the second. Both zeros count
  // as positive.
  EXPECT_FLOAT_EQ(Util::SignedMax(-0.2f, 0.5f), -0.5f);
  EXPECT_FLOAT_EQ(Util::SignedMax(3, 0.5f), 3);
  EXPECT_FLOAT_EQ(Util::SignedMax(0, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Util::SignedMax(-0.0f, 0.5f), 0.5f);
}

TEST(UtilTest, ACurvedFlightEndsOnItsTargetAndAZeroLengthOneLandsAtOnce) {
  World world;
  Transform& a = world.CreateObject("a").transform();
  Transform& b = world.CreateObject("b").transform();
  Util::BezierTo(a, {4, 0, 2}, {0, 2, 0}, 0.5f, Ease::Linear);
  Util::BezierTo(b, {-3, 1, 0}, {0, 2, 0}, 0, Ease::Linear);
  world.Frame(0.02);
  EXPECT_NEAR(glm::distance(b.position(), Vec3(-3, 1, 0)), 0, 1e-5);
  world.Frame(0.02);
  EXPECT_GT(a.position().y, 0.1f);  // raised by the control points on the way
  for (int i = 0; i < 30; ++i) world.Frame(0.02);
  EXPECT_NEAR(glm::distance(a.position(), Vec3(4, 0, 2)), 0, 1e-5);
}

TEST(UtilTest, ClockCountsWholeSecondsFromTheYearOne) {
  // 2026-12-29T00:00:00Z.
  auto ticks = std::make_shared<int64_t>(621355968000000000LL + 1798502400LL * 10'000'000LL + 9'999'999);
  // The last 9,999,999 ticks are one short of a further second, so rounding up would fail here.
  World world({.clock = WallClock::Fixed(ticks)});
  EXPECT_EQ(Util::GetTimeInSeconds(world), 62135596800LL + 1798502400LL);
}

}  // namespace
}  // namespace ps
