/*
 * Samples the punch and shake curves directly, then runs tweens built on such motion through a
 * World frame by frame. The curve tests call PunchOffset and ShakeOffset with a time share from 0
 * to 1 and need no world. The fixture tests check that a target lands on its starting value, both
 * when time runs out and when the tween is completed early.
 */
#include "engine/tween/vibration.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/tween/tweens.h"

namespace ps {
namespace {

TEST(VibrationTest, PunchSwingsWithinItsStrengthAndElasticityLimitsTheSwingBack) {
  struct Case {
    float elasticity;
    float deepestBack;  // the most negative share of the punch reached
  };
  const Case cases[] = {{0, 0}, {0.2f, -0.2f}, {1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elasticity);
    const PunchShape shape{Vec3{0, 2, 0}, 10, c.elasticity};
    float lowest = 0;
    float highest = 0;
    for (int i = 0; i <= 1000; ++i) {
      const Vec3 o = PunchOffset(shape, static_cast<float>(i) / 1000);
      EXPECT_EQ(o.x, 0);
      // Dividing by the punch strength of 2 turns the offset into a share of the punch, comparable
      // with deepestBack.
      lowest = std::min(lowest, o.y / 2);
      highest = std::max(highest, o.y / 2);
    }
    EXPECT_GT(highest, 0.9f);  // the first swing comes close to the full punch
    EXPECT_LE(highest, 1);
    EXPECT_GE(lowest, c.deepestBack);
    // The swing back must also come near its limit: for elasticity 0.2 the lowest share lies
    // between -0.2 and -0.16. For 0 both bounds are 0, so no swing back is allowed.
    EXPECT_LE(lowest, c.deepestBack * 0.8f);
    EXPECT_EQ(PunchOffset(shape, 1), Vec3{0});
  }
}

TEST(VibrationTest, ShakeStaysWithinItsStrengthAndRepeatsForOneSeed) {
  const ShakeShape shape{Vec3{5, 5, 0}, 10, 90, false, 1234};
  ShakeShape other = shape;
  other.seed = 99;
  bool differs = false;
  float reach = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000;
    const Vec3 o = ShakeOffset(shape, t);
    EXPECT_EQ(o.z, 0);  // an axis of strength 0 stays still
    EXPECT_LE(std::fabs(o.x), 5.0001f);
    EXPECT_LE(std::fabs(o.y), 5.0001f);
    EXPECT_EQ(o, ShakeOffset(shape, t));
    differs |= glm::distance(o, ShakeOffset(other, t)) > 0.1f;
    reach = std::max(reach, glm::length(o));
  }
  EXPECT_TRUE(differs);
  // Keeps a shake that barely moves from passing on the upper limits alone.
  EXPECT_GT(reach, 2);
  EXPECT_EQ(ShakeOffset(shape, 1), Vec3{0});
}

TEST(VibrationTest, FadingShakeShrinksTowardsTheEnd) {
  const ShakeShape shape{Vec3{1, 1, 1}, 20, 90, true, 7};
  float early = 0;
  float late = 0;
  for (int i = 0; i < 500; ++i) {
    // early covers the first quarter of the shake (0 to 0.2495) and late the last one (0.75 to
    // 0.9995).
    early = std::max(early, glm::length(ShakeOffset(shape, i / 2000.0f)));
    late = std::max(late, glm::length(ShakeOffset(shape, 0.75f + i / 2000.0f)));
  }
  EXPECT_GT(early, 2 * late);
}

class VibrationTweenTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.02);
  }
  // Declared before tweens, because members are initialised in this order and the reference is
  // taken from world.
  World world;
  Tweens& tweens = world.Get<Tweens>();
};

TEST_F(VibrationTweenTest, EveryPunchAndShakeEndsExactlyWhereItBegan) {
  using Make = std::function<Tween&(Transform&)>;
  struct Case {
    const char* name;
    Make make;
  };
  const Case cases[] = {
      // The item's model punch: a quarter of its scale, 0.2 s, vibrato 10, elasticity 0.2.
      {"punch scale",
       [&](Transform& t) -> Tween& { return tweens.PunchScale(t, t.localScale() * 0.25f, 0.2f, 10, 0.2f); }},
      {"punch position",
       [&](Transform& t) -> Tween& {
         return tweens.PunchPosition(t, Vec3{0, 1, 0}, 0.3f);
       }},
      {"punch rotation",
       [&](Transform& t) -> Tween& {
         return tweens.PunchRotation(t, Vec3{0, 0, 20}, 0.25f);
       }},
      {"shake position",
       [&](Transform& t) -> Tween& {
         return tweens.ShakePosition(t, 0.5f, Vec3{5, 5, 0});
       }},
      {"shake rotation", [&](Transform& t) -> Tween& { return tweens.ShakeRotation(t, 0.4f, Vec3{10}); }},
      {"shake scale", [&](Transform& t) -> Tween& { return tweens.ShakeScale(t, 0.35f, Vec3{0.1f}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = world.CreateObject(c.name).transform();
    // None of the starting values is zero or identity, so a tween that ended on a default instead
    // of the start would fail.
    t.SetLocalPosition(Vec3{1, 2, 3});
    t.SetLocalScale(Vec3{0.8f});
    t.SetLocalRotation(EulerDegrees(0, 30, 0));
    const Vec3 position = t.localPosition();
    const Vec3 scale = t.localScale();
    const Quat rotation = t.localRotation();
    TweenRef tween = c.make(t);
    float moved = 0;
    // 30 frames of 0.02 s make 0.6 s, longer than the longest tween here at 0.5 s.
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      moved = std::max({moved, glm::distance(t.localPosition(), position), glm::distance(t.localScale(), scale),
                        glm::angle(t.localRotation() * glm::inverse(rotation))});
    }
    EXPECT_GT(moved, 0.02f);
    EXPECT_FALSE(tween);
    EXPECT_EQ(t.localPosition(), position);
    EXPECT_EQ(t.localScale(), scale);
    EXPECT_NEAR(glm::angle(t.localRotation() * glm::inverse(rotation)), 0, 1e-4);
  }
}

TEST_F(VibrationTweenTest, CompletingARunningShakeReturnsAtOnce) {
  Vec3 display{100, 50, 0};
  TweenRef shake =
      tweens.Shake([&] { return display; }, [&](Vec3 v) { display = v; }, 0.5f, Vec3{5, 5, 0}, 10, 90, true);
  Frames(5);
  EXPECT_NE(display, (Vec3{100, 50, 0}));
  EXPECT_EQ(display.z, 0);
  // No frame runs between this call and the checks, so Complete itself must write the start value
  // back and end the tween.
  shake->Complete();
  EXPECT_EQ(display, (Vec3{100, 50, 0}));
  EXPECT_FALSE(shake);
}

}  // namespace
}  // namespace ps
