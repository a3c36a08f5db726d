/*
 * Checks single tweens: the value types they move, delays, loops, callbacks, manual controls, and
 * their end when a target dies. The fixture owns a World, takes its tween service and sets a
 * linear default ease. Tests make tweens through the service, step the world in frames of 0.1 s
 * and compare the written values with what that many frames should give. Most tweens read and
 * write through lambdas that refer to locals of the test, and a TweenRef tells whether a tween is
 * still there.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace ps {
namespace {

// Frames of 0.1 s, the longest the world allows, so that times in the tests are whole frames.
constexpr double kFrame = 0.1;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a linear ease the value after n frames is simply n tenths of a 1 s tween, which the
    // expected numbers count on.
    tweens.defaultEase = Ease::Linear;
    Log::ResetCounts();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(kFrame);
  }
  World world;
  // Must follow world, from which it is taken.
  Tweens& tweens = world.Get<Tweens>();
};

TEST_F(TweenTest, ValueTypesMoveFromTheirStartToTheirEnd) {
  float f = 2;
  double d = 1e9;
  int whole = 0;
  int64_t money = 1900;
  Vec2 v2{0, 0};
  Vec3 v3{1, 2, 3};
  Color c{0, 0, 0, 0};
  Quat q{1, 0, 0, 0};
  tweens.To([&] { return f; }, [&](float x) { f = x; }, 4.0f, 1);
  tweens.To([&] { return d; }, [&](double x) { d = x; }, 1e9 + 1, 1);
  std::vector<int> seen;
  // Records each write as well as the value, so the number of writes can be checked later.
  tweens.To([&] { return whole; }, [&](int x) { seen.push_back(whole = x); }, 360, 1.5f);
  tweens.To([&] { return money; }, [&](int64_t x) { money = x; }, int64_t{3800}, 1);
  tweens.To([&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{10, -10}, 1);
  tweens.To([&] { return v3; }, [&](Vec3 x) { v3 = x; }, Vec3{3, 2, 1}, 1);
  tweens.To([&] { return c; }, [&](Color x) { c = x; }, Color{1, 0.5f, 0, 1}, 1);
  tweens.To([&] { return q; }, [&](Quat x) { q = x; }, YawDegrees(90), 1);
  Frames(5);
  EXPECT_NEAR(f, 3, 1e-5);
  EXPECT_NEAR(d, 1e9 + 0.5, 1e-6);  // double keeps the fraction a float would lose
  // 0.5 of 1.5 s is a third of the way to 360.
  EXPECT_EQ(whole, 120);
  EXPECT_EQ(money, 2850);
  EXPECT_NEAR(v2.x, 5, 1e-5);
  EXPECT_NEAR(v3.z, 2, 1e-5);
  EXPECT_NEAR(c.g, 0.25f, 1e-5);
  EXPECT_NEAR(ToEulerDegrees(q).y, 45, 1e-3);
  Frames(11);
  EXPECT_EQ(f, 4);
  EXPECT_EQ(whole, 360);
  EXPECT_EQ(money, 3800);
  EXPECT_EQ(v3, (Vec3{3, 2, 1}));
  EXPECT_NEAR(ToEulerDegrees(q).y, 90, 1e-3);
  // Sixteen frames have run, but the tween lasts fifteen, and nothing is written after its end.
  EXPECT_EQ(seen.size(), 15u);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, KeyframedCurveShapesTheWholeWay) {
  // There and back: up to the end value half way, home again at the end.
  auto curve = std::make_shared<EaseCurve>(std::vector<EaseCurve::Key>{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  float x = 0;
  tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1).SetEase(curve);
  Frames(5);
  EXPECT_NEAR(x, 10, 1e-4);
  Frames(6);
  // The last value is the one the curve ends on, not the end value of 10 given to the tween.
  EXPECT_EQ(x, 0);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
  float x = 0;
  float y = 5;
  tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1).SetDelay(0.5f);
  // A getter that always reads 0 always starts from 0.
  tweens.To([] { return 0.0f; }, [&](float v) { y = v; }, 10.0f, 1);
  Frames(3);
  x = 6;  // moved by someone else before the delay is over
  Frames(2);
  EXPECT_NEAR(x, 6, 1e-4);
  // Half way from 0 to 10. Had the tween started from the variable's own 5, it would show 7.5.
  EXPECT_NEAR(y, 5, 1e-4);
  Frames(5);
  // Half way from the 6 that was found when the delay ended; a start read at creation would give
  // 5.
  EXPECT_NEAR(x, 8, 1e-4);
}

TEST_F(TweenTest, NewTweenStepsAtTheNextUpdateAndZeroDurationCompletesThere) {
  float a = 0;
  float b = 0;
  float c = 0;
  int completions = 0;
  TweenRef instant = tweens.To([&] { return c; }, [&](float v) { c = v; }, 7.0f, 0).OnComplete([&] { ++completions; });
  tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1).OnComplete([&] {
    // Made inside the pass: it waits for the next update.
    tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1);
  });
  // Making a tween writes nothing, not even one of zero duration.
  EXPECT_EQ(c, 0);
  Frames(1);
  EXPECT_EQ(c, 7);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(instant);
  Frames(9);
  EXPECT_EQ(a, 1);
  // The tween for b was made in the tenth frame, by the completion of a, and has taken no step in
  // that frame.
  EXPECT_EQ(b, 0);
  Frames(1);
  EXPECT_NEAR(b, 0.1f, 1e-5);
}

TEST_F(TweenTest, LoopTypesRepeatAsTheySay) {
  struct Case {
    LoopType type;
    float atEnd;
  };
  const Case cases[] = {{LoopType::Restart, 10}, {LoopType::Yoyo, 0}, {LoopType::Incremental, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float x = 0;
    int steps = 0;
    int completes = 0;
    tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1)
        .SetLoops(2, c.type)
        .SetEase(Ease::InQuad)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // The way back of a yoyo retraces the way out: 0.2 s into it shows the value 0.2 s before the turn.
    Frames(2);
    // Eased in by the square: 10 * 0.2 * 0.2.
    EXPECT_NEAR(x, 0.4f, 1e-4);
    Frames(10);
    // At 1.2 s the second loop is 0.2 s old. A restart shows 0.4 again, a yoyo shows the value for
    // 0.8 s, 10 * 0.64 = 6.4, and incremental loops add 0.4 to the 10 already reached.
    const float expected = c.type == LoopType::Restart ? 0.4f : c.type == LoopType::Yoyo ? 6.4f : 10.4f;
    EXPECT_NEAR(x, expected, 1e-4);
    EXPECT_EQ(steps, 1);
    Frames(9);
    EXPECT_EQ(x, c.atEnd);
    EXPECT_EQ(steps, 2);
    // Two steps but one completion: OnStepComplete runs at the end of each loop, OnComplete at the
    // end of the last.
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, MoneyPieceSpinsAboutTheWorldAxisForEver) {
  GameObject& piece = world.CreateObject("money");
  piece.transform().SetRotation(EulerDegrees(10, 0, 0));  // tilted, so that the world axis matters
  TweenRef spin = tweens.Rotate(piece.transform(), Vec3{0, 360, 0}, 2, RotateMode::WorldAxisAdd)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Incremental);
  // A vector turned by the rotation is compared rather than the quaternion itself, whose two signs
  // stand for the same rotation.
  const Vec3 tip = Vec3{0, 0, 1};
  const Vec3 start = piece.transform().rotation() * tip;
  Frames(5);  // a quarter turn about world y
  const Vec3 quarter = piece.transform().rotation() * tip;
  EXPECT_NEAR(quarter.y, start.y, 1e-4);  // the tilt is kept: the turn is about the world vertical
  // The height is left out, and a zero dot product of what remains means a right angle.
  EXPECT_NEAR(glm::dot(Vec3{quarter.x, 0, quarter.z}, Vec3{start.x, 0, start.z}), 0, 1e-3);
  // 1000 frames are 100 s, or 50 turns of 2 s, so the piece must point where it did before. Errors
  // that added up from turn to turn would show here.
  Frames(1000);  // fifty turns later
  const Vec3 later = piece.transform().rotation() * tip;
  EXPECT_NEAR(glm::distance(later, quarter), 0, 1e-3);
  EXPECT_TRUE(spin && spin->IsPlaying());
  EXPECT_EQ(spin->CompletedLoops(), 50);
  EXPECT_TRUE(std::isinf(spin->Duration(true)));
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  float scaled = 0;
  float unscaled = 0;
  tweens.To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1);
  tweens.To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1).SetUpdate(true);
  // Set before the first frame, so the scaled tween never gets a step of any length.
  world.SetTimeScale(0);
  Frames(5);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5);
}

class Probe : public Component {
 public:
  float value = 0;
};

// Three ways to tie a tween to an object are tried: a component as target, a link, and the
// transform that Move works on.
TEST_F(TweenTest, TweenNeverTouchesADeadTargetOrLink) {
  GameObject& a = world.CreateObject("a");
  GameObject& b = world.CreateObject("b");
  GameObject& c = world.CreateObject("c");
  Probe* pa = &a.AddComponent<Probe>();
  Probe* pb = &b.AddComponent<Probe>();
  int callbacks = 0;
  // The setters hold raw pointers: touching them after the objects die is a use after free.
  TweenRef byTarget = tweens.To([pa] { return pa->value; }, [pa](float v) { pa->value = v; }, 1.0f, 1)
                          .SetTarget(*pa)
                          .OnKill([&] { ++callbacks; })
                          .OnComplete([&] { ++callbacks; });
  TweenRef byLink =
      tweens.To([pb] { return pb->value; }, [pb](float v) { pb->value = v; }, 1.0f, 1).SetLink(b).OnKill([&] {
        ++callbacks;
      });
  TweenRef byTransform = tweens.Move(c.transform(), Vec3{5, 0, 0}, 1);
  byTransform->Pause();  // a paused tween is dropped too
  // Lets the first two tweens write a few times, so that they are under way when their objects go.
  Frames(2);
  world.Destroy(a);
  world.Destroy(b);
  world.Destroy(c);
  Frames(3);
  EXPECT_FALSE(byTarget);
  EXPECT_FALSE(byLink);
  EXPECT_FALSE(byTransform);
  // Dropping a tween because its object died runs neither OnKill nor OnComplete, since a callback
  // could reach for the same dead object.
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CallbackMayDestroyItsTargetsObject) {
  GameObject& coin = world.CreateObject("coin");
  Probe* probe = &coin.AddComponent<Probe>();
  int updates = 0;
  TweenRef t = tweens.To([probe] { return probe->value; }, [probe](float v) { probe->value = v; }, 1.0f, 1)
                   .SetTarget(coin)
                   .OnUpdate([&] {
                     ++updates;
                     // Destroy marks the object in the third update. The tween must be gone before
                     // a fourth, or the setter would write through a dangling pointer.
                     if (updates == 3) world.Destroy(coin);
                   });
  Frames(6);
  // The object stands until the end of its frame; after that the tween neither writes nor calls back.
  EXPECT_EQ(updates, 3);
  EXPECT_FALSE(t);
}

TEST_F(TweenTest, CallbacksMayKillCreateAndThrowWithoutHarmingOthers) {
  float a = 0;
  float b = 0;
  float c = 0;
  int kills = 0;
  // Declared ahead of the callback that captures it and filled in further down, before the first
  // frame.
  TweenRef later;
  TweenRef self = tweens.To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1);
  self->OnUpdate([&] {
    if (a >= 0.2f) self->Kill();
  });
  // Kills a tween further down the same pass: that one must not take its step.
  tweens.To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1).OnUpdate([&] {
    if (later) later->Kill();
    throw std::runtime_error("a faulty callback");
  });
  later = tweens.To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1).OnKill([&] { ++kills; });
  Frames(5);
  EXPECT_NEAR(a, 0.2f, 1e-5);
  EXPECT_FALSE(self);
  EXPECT_NEAR(b, 0.5f, 1e-5);  // it goes on despite its callback throwing every frame
  // Killed in the first frame by a tween made earlier, before its own first step.
  EXPECT_EQ(c, 0);
  // The reference is empty from then on, so the callback does not kill it again in the four frames
  // that follow.
  EXPECT_EQ(kills, 1);
  // One error for each of the five frames in which the callback threw.
  EXPECT_EQ(Log::ErrorCount(), 5);
}

TEST_F(TweenTest, ThrowingSetterKillsOnlyItsOwnTween) {
  float x = 0;
  TweenRef bad = tweens.To([] { return 0.0f; }, [](float) { throw std::runtime_error("broken setter"); }, 1.0f, 1);
  tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1);
  Frames(3);
  EXPECT_FALSE(bad);
  EXPECT_NEAR(x, 0.3f, 1e-5);
  // One error for three frames: a tween whose setter throws is killed at once, unlike one whose
  // callback throws.
  EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(TweenTest, ControlsKillCompletePauseRestartAndGoto) {
  std::vector<std::string> trace;
  float x = 0;
  TweenRef t = tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1)
                   .SetAutoKill(false)
                   .OnStart([&] { trace.push_back("start"); })
                   .OnComplete([&] { trace.push_back("complete"); })
                   .OnKill([&] { trace.push_back("kill"); });
  Frames(2);
  // While paused the value stays at 2, but Goto still moves it, and writes it without waiting for
  // a frame.
  t->Pause();
  Frames(3);
  EXPECT_NEAR(x, 2, 1e-4);
  EXPECT_FALSE(t->IsPlaying());
  t->Goto(0.75f);
  EXPECT_NEAR(x, 7.5f, 1e-4);
  EXPECT_NEAR(t->Elapsed(), 0.75f, 1e-6);
  t->Complete();
  EXPECT_EQ(x, 10);
  EXPECT_TRUE(t);  // auto-kill is off: it stays to be restarted
  t->Restart();
  EXPECT_EQ(x, 0);
  // Restart also sets the finished tween going again, so three frames bring it to 3.
  Frames(3);
  EXPECT_NEAR(x, 3, 1e-4);
  t->Kill(true);
  EXPECT_EQ(x, 10);
  EXPECT_FALSE(t);
  // The second "complete" comes from Kill(true), which finishes the tween before killing it. There
  // is no second "start", so Restart does not run OnStart again.
  EXPECT_EQ(trace, (std::vector<std::string>{"start", "complete", "complete", "kill"}));
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsItsCurrentLoop) {
  float x = 0;
  int completes = 0;
  TweenRef t = tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1)
                   .SetLoops(-1, LoopType::Incremental)
                   .OnComplete([&] { ++completes; });
  Frames(15);
  t->Complete();
  // At 1.5 s the tween is in its second loop, from 10 to 20, and completing takes it to the end of
  // that loop. An endless tween has no last loop to go to.
  EXPECT_NEAR(x, 20, 1e-4);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t);
}

TEST_F(TweenTest, FromAndRelativeTurnTheEndValueAround) {
  struct Case {
    bool from, relative;
    float atStart, atEnd;
  };
  // With a current value of 4 and a given 10: plain goes 4 to 10, relative 4 to 4 + 10 = 14, and
  // From swaps the two ends of either.
  const Case cases[] = {{false, false, 4, 10}, {false, true, 4, 14}, {true, false, 10, 4}, {true, true, 14, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << c.relative);
    float x = 4;
    Tween& t = tweens.To([&] { return x; }, [&](float v) { x = v; }, 10.0f, 1).SetRelative(c.relative);
    // Called after SetRelative, so the last case turns a relative end value around.
    if (c.from) t.From();
    Frames(1);
    // One frame is a tenth of the way, for example 14 - 1 = 13 in the last case.
    EXPECT_NEAR(x, c.atStart + (c.atEnd - c.atStart) * 0.1f, 1e-4);
    Frames(10);
    EXPECT_EQ(x, c.atEnd);
  }
}

TEST_F(TweenTest, StartAtReplacesTheStartValueOfItsOwnTypeOnly) {
  GameObject& display = world.CreateObject("money display");
  Color label{1, 1, 1, 1};
  // A pop: from 1.5 times the size back to normal; a flash: from red back to the label's colour.
  tweens.Scale(display.transform(), 1, 1).StartAt(Vec3{1.5f});
  tweens.To([&] { return label; }, [&](Color c) { label = c; }, Color{1, 1, 1, 1}, 1).StartAt(Color{1, 0, 0, 1});
  float x = 3;
  tweens.To([&] { return x; }, [&](float v) { x = v; }, 5.0f, 1).StartAt(1);  // an int: not the tween's type
  Frames(5);
  EXPECT_NEAR(display.transform().localScale().y, 1.25f, 1e-5);
  EXPECT_NEAR(label.g, 0.5f, 1e-5);
  // The refused start value leaves the tween running from 3 to 5, so the middle is 4. Starting
  // from 1 it would be 3.
  EXPECT_NEAR(x, 4, 1e-5);
  EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(TweenTest, ServiceKillsCompletesAndCountsByTarget) {
  GameObject& spinner = world.CreateObject("spinner");
  GameObject& other = world.CreateObject("other");
  Vec3 moved{0};
  int completes = 0;
  tweens.LocalMove(spinner.transform(), Vec3{1, 0, 0}, 1).OnComplete([&] { ++completes; });
  tweens.Scale(spinner.transform(), 2, 1).OnComplete([&] { ++completes; });
  tweens.To([&] { return moved; }, [&](Vec3 v) { moved = v; }, Vec3{1}, 1).SetTarget(spinner);
  tweens.LocalMove(other.transform(), Vec3{3, 0, 0}, 1);
  // The object and its transform are different targets: a tween set on one is not found through
  // the other.
  EXPECT_EQ(tweens.CountOf(spinner.transform()), 2);
  EXPECT_EQ(tweens.CountOf(spinner), 1);
  Frames(1);
  EXPECT_EQ(tweens.Complete(spinner.transform()), 2);
  EXPECT_EQ(spinner.transform().localPosition(), (Vec3{1, 0, 0}));
  EXPECT_EQ(spinner.transform().localScale(), (Vec3{2}));
  EXPECT_EQ(completes, 2);
  // The second argument brings the tween to its end value before it is killed, as the next check
  // shows.
  EXPECT_EQ(tweens.Kill(spinner, true), 1);
  EXPECT_EQ(moved, Vec3{1});
  EXPECT_EQ(tweens.CountOf(spinner), 0);
  // Just the tween on the other object is left by now; the rest were completed or killed by
  // target.
  EXPECT_EQ(tweens.KillAll(), 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  Frames(1);
  EXPECT_NEAR(other.transform().localPosition().x, 0.3f, 1e-5);  // killed after one step, moved no further
}

TEST_F(TweenTest, TransformConveniencesMoveScaleAndTurn) {
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition(Vec3{10, 0, 0});
  parent.transform().SetLocalScale(Vec3{2});
  GameObject& child = world.CreateObject("child", &parent.transform());
  GameObject& box = world.CreateObject("box");
  tweens.Move(child.transform(), Vec3{0, 0, 0}, 1);  // world position, through the scaled parent
  tweens.Scale(box.transform(), Vec3{1, 3, 1}, 1);
  tweens.Rotate(box.transform(), Vec3{0, 270, 0}, 1);  // the short way: -90
  tweens.Float(2, 4, 1, [&](float v) { child.SetName(std::to_string(static_cast<int>(v * 10))); });
  Frames(5);
  EXPECT_NEAR(child.transform().position().x, 5, 1e-4);
  // The child starts at world x 10, where its parent stands, and is now at 5. Seen from a parent
  // scaled by 2 that is (5 - 10) / 2 = -2.5.
  EXPECT_NEAR(child.transform().localPosition().x, -2.5f, 1e-4);
  EXPECT_NEAR(box.transform().localScale().y, 2, 1e-5);
  // 270 degrees is reached as a turn of -90, so half way the angle is 45 rather than 135.
  EXPECT_NEAR(glm::angle(box.transform().rotation()) * kRadToDeg, 45, 1e-2);
  EXPECT_LT((box.transform().rotation() * Vec3{0, 0, 1}).x, 0);  // turned towards -x, not +x
  EXPECT_EQ(child.name(), "30");
}

}  // namespace
}  // namespace ps
