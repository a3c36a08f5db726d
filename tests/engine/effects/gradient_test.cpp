/*
 * Checks that Gradient and Curve interpolate linearly between keys and hold their end values.
 */
#include "engine/effects/gradient.h"

#include <gtest/gtest.h>

namespace ps {
namespace {

TEST(Gradient, BlendsBetweenKeysGivenInAnyOrderAndHoldsBeyondTheEnds) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, clear{0, 0, 1, 0};
  const Gradient g{{1, clear}, {0.2f, red}, {0.6f, blue}};
  struct Case {
    float t;
    Color expected;
  };
  // 0.4 is midway between the keys at 0.2 and 0.6, hence half red, half blue; 0.8 is midway from
  // 0.6 to 1, where only alpha changes.
  for (const Case& c : {Case{-1, red}, Case{0, red}, Case{0.2f, red}, Case{0.4f, {0.5f, 0, 0.5f, 1}}, Case{0.6f, blue},
                        Case{0.8f, {0, 0, 1, 0.5f}}, Case{2, clear}}) {
    SCOPED_TRACE(c.t);
    const Color got = g.Evaluate(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
    EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
  }
  const Curve size{{0.5f, 2}, {0, 0}};
  EXPECT_FLOAT_EQ(size.Evaluate(0.25f), 1);
  EXPECT_FLOAT_EQ(size.Evaluate(0.9f), 2);
  EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.3f), 1);  // no keys: leaves the size alone
}

}  // namespace
}  // namespace ps
