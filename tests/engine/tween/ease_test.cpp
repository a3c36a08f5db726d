/*
 * Checks the easing curves by sampling them: their ends, their continuity, single values worked
 * out from the formulas, and how far the back and elastic curves overshoot. Keyframed curves are
 * checked apart, between their keys and outside them. The tests share nothing but the list of
 * eases, and Evaluate is a plain call from a time to a value, so no order of calls matters.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/math.h"

namespace ps {
namespace {

// Written by hand, so a new ease is covered by the first test only once it is added here.
// Ease::Curve is left out, as its shape comes from keys; the last test covers it.
constexpr Ease kAllEases[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndStaysContinuous) {
  for (Ease e : kAllEases) {
    // Names the ease by its number in a failure message, since the loop runs the same checks for
    // all of them.
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
    EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
    // No jumps: neighbouring samples stay close (in-out elastic moves fastest, about 55 per unit of time).
    float last = Evaluate(e, 0);
    for (int i = 1; i <= 1000; ++i) {
      const float v = Evaluate(e, static_cast<float>(i) / 1000);
      // Samples lie 0.001 apart, so a slope of 55 gives steps of about 0.055, which the limit of
      // 0.08 lets through. ASSERT ends the whole test at the first jump rather than reporting
      // many.
      ASSERT_LT(std::fabs(v - last), 0.08f) << "at " << i;
      last = v;
    }
  }
}

TEST(EaseTest, ValuesMatchTheirFormulas) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The inputs are chosen so that the results can be worked out by hand. InCirc at 0.6 is 1 -
  // sqrt(1 - 0.36) = 0.2, InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and OutBounce first touches 1
  // at 1 / 2.75.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::OutSine, 0.3f, std::sin(0.3f * kPi / 2)},
      {Ease::InSine, 0.3f, 1 - std::cos(0.3f * kPi / 2)},
      {Ease::InOutSine, 0.25f, (1 - std::cos(0.25f * kPi)) / 2},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::InBack, 0.5f, 2.70158f * 0.125f - 1.70158f * 0.25f},
      {Ease::OutBounce, 1 / 2.75f, 1},
      {Ease::InOutCubic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5);
  }
}

TEST(EaseTest, BackOvershootsByAboutATenthAndElasticRingsPastTheEnd) {
  // Starting from 0 is enough, because InBack dips below its start and the two others rise above
  // 1.
  float lowest = 0;
  float highest = 0;
  float elasticHighest = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000;
    lowest = std::min(lowest, Evaluate(Ease::InBack, t));
    highest = std::max(highest, Evaluate(Ease::OutBack, t));
    elasticHighest = std::max(elasticHighest, Evaluate(Ease::OutElastic, t));
  }
  EXPECT_NEAR(lowest, -0.1002f, 1e-3);
  // OutBack mirrors InBack, so its peak is 1 + 0.1002.
  EXPECT_NEAR(highest, 1.1002f, 1e-3);
  EXPECT_GT(elasticHighest, 1.2f);
}

TEST(EaseTest, KeyframedCurveInterpolatesBetweenKeysAndHoldsOutside) {
  EXPECT_NEAR(EaseCurve::Linear().Evaluate(0.37f), 0.37f, 1e-6);
  // Flat tangents: a smoothstep from 0 to 1, then a hold at 1 and a drop to 0.5.
  const EaseCurve curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0.5f, 0, 0}});
  // Half way along the first stretch a smoothstep gives 3 * 0.25 - 2 * 0.125 = 0.5. At 0.75 the
  // curve is half way from 1 down to 0.5.
  EXPECT_NEAR(curve.Evaluate(0.25f), 0.5f, 1e-6);
  EXPECT_NEAR(curve.Evaluate(0.5f), 1, 1e-6);
  EXPECT_NEAR(curve.Evaluate(0.75f), 0.75f, 1e-6);
  // Outside the keys the value of the nearest key holds: 0 before the first, 0.5 after the last.
  EXPECT_EQ(curve.Evaluate(-1), 0);
  EXPECT_EQ(curve.Evaluate(2), 0.5f);
  // Without keys to go by, Ease::Curve returns the time unchanged.
  EXPECT_EQ(Evaluate(Ease::Curve, 0.4f), 0.4f);
}

}  // namespace
}  // namespace ps
