/*
 * Plays sequences of tweens frame by frame and checks where their items fall in time, how they
 * loop, rewind and nest, and what killing, target lookup and refused items do to them. The fixture
 * sets a linear default ease and steps the world by 0.1 s, so expected values follow from counting
 * frames. Tweens are built first and then handed to a sequence, which plays them from then on;
 * those it refuses go on by themselves. References of type TweenRef or SequenceRef turn empty when
 * their tween is gone, and the tests use them to see that end.
 */
#include "engine/tween/sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace ps {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tweens.defaultEase = Ease::Linear;
    // The error counts are static and shared between tests, so they start from zero here.
    Log::ResetCounts();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Frame(0.1);
  }
  // The lambdas hold a reference to value, so the variable must live as long as the tween is
  // played.
  Tween& Track(float& value, float to, float duration) {
    return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, to, duration);
  }
  World world;
  // Declared after world because its initializer asks world for the service.
  Tweens& tweens = world.Get<Tweens>();
};

TEST_F(SequenceTest, AppendedTweensRunInTurnAndReadTheirStartWhenReached) {
  GameObject& g = world.CreateObject("box");
  float side = 0;
  Sequence& s = tweens.NewSequence();
  s.Append(tweens.LocalMove(g.transform(), Vec3{1, 0, 0}, 1))
      .Append(tweens.LocalMove(g.transform(), Vec3{1, 2, 0}, 1))
      .Join(Track(side, 4, 0.5f))
      .AppendInterval(0.5f);
  // Two moves of 1 s and the closing 0.5 s. The joined tween starts with the second move at 1 s
  // and ends at 1.5 s, so it adds nothing.
  EXPECT_EQ(s.Duration(), 2.5f);
  Frames(5);
  EXPECT_NEAR(g.transform().localPosition().x, 0.5f, 1e-5);
  EXPECT_EQ(side, 0);  // not reached yet
  // Now at 1.5 s: the second move is half way from y 0 to 2, and the joined tween has just ended.
  Frames(10);
  // The second move started from where the first ended, not from where the box was at the beginning.
  EXPECT_NEAR(g.transform().localPosition().x, 1, 1e-5);
  EXPECT_NEAR(g.transform().localPosition().y, 1, 1e-5);
  EXPECT_EQ(side, 4);
  TweenRef ref = s;
  // At 2.4 s no tween is left to run, but the interval still keeps the sequence alive until 2.5 s.
  Frames(9);
  EXPECT_TRUE(ref);  // in its closing interval
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(SequenceTest, InsertPrependAndCallbacksFallAtTheirTimes) {
  std::vector<std::string> trace;
  float a = 0;
  float b = 0;
  const auto mark = [&](std::string what) { return [&trace, what] { trace.push_back(what); }; };
  Sequence& s = tweens.NewSequence();
  // Prepending pushes back what is already there. First a starts at 0, then b takes 0 to 0.5, then
  // the interval moves b to 0.5 and a to 1, which ends the timeline at 2. The inserted callback
  // counts from the final start, so it falls inside b.
  s.Append(Track(a, 1, 1).OnComplete(mark("a")))
      .Prepend(Track(b, 1, 0.5f).OnComplete(mark("b")))
      .PrependInterval(0.5f)
      .InsertCallback(0.75f, mark("call at 0.75"))
      .AppendCallback(mark("last"))
      .OnComplete(mark("done"));
  EXPECT_EQ(s.Duration(), 2.0f);
  Frames(7);  // 0.5 s interval, then b
  // At 0.7 s b has run for 0.2 of its 0.5 s.
  EXPECT_NEAR(b, 0.4f, 1e-5);
  EXPECT_TRUE(trace.empty());
  Frames(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"call at 0.75"}));
  Frames(2);
  EXPECT_EQ(trace, (std::vector<std::string>{"call at 0.75", "b"}));
  EXPECT_EQ(a, 0);
  Frames(11);
  EXPECT_EQ(a, 1);
  // The callback appended at 2 s shares its time with the end of a, so the order in the trace
  // shows that a completes first and the sequence itself last.
  EXPECT_EQ(trace, (std::vector<std::string>{"call at 0.75", "b", "a", "last", "done"}));
}

TEST_F(SequenceTest, LoopingSequenceRewindsItsTweensAndRunsTheirCallbacksEachLoop) {
  struct Case {
    LoopType type;
    float atHalfOfSecondLoop;
    float atEnd;
  };
  const Case cases[] = {{LoopType::Restart, 5, 10}, {LoopType::Yoyo, 5, 0}, {LoopType::Incremental, 15, 20}};
  for (const Case& c : cases) {
    // The same timeline flat, and wrapped in a sequence of its own, which must rewind with its parent.
    for (const bool nested : {false, true}) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.type) << (nested ? " nested" : ""));
      float x = 0;
      int reached = 0;
      int started = 0;
      Sequence& inner = tweens.NewSequence();
      inner.InsertCallback(0, [&] { ++started; }).Append(Track(x, 10, 1)).AppendCallback([&] { ++reached; });
      // When nested, the loops are set on the outer sequence and the inner one has none of its
      // own, so its tween and callbacks repeat only if the parent rewinds it.
      Sequence& s = nested ? tweens.NewSequence().Append(inner) : inner;
      s.SetLoops(2, c.type);
      Frames(15);
      // After 1.5 s the second loop is half done: 5 for a restart, 5 on the way back of a yoyo,
      // and 10 + 5 = 15 when loops add up.
      EXPECT_NEAR(x, c.atHalfOfSecondLoop, 1e-4);
      EXPECT_EQ(reached, 1);
      Frames(6);
      EXPECT_EQ(x, c.atEnd);
      // A yoyo reaches its callbacks going out only; the way back runs no callbacks.
      EXPECT_EQ(reached, c.type == LoopType::Yoyo ? 1 : 2);
      EXPECT_EQ(started, c.type == LoopType::Yoyo ? 1 : 2);
    }
  }
}

TEST_F(SequenceTest, RestartedSequenceShowsItsStartAndRunsItsCallbacksAgain) {
  float x = 0;
  int calls = 0;
  Sequence& s = tweens.NewSequence();
  // With auto-kill off the sequence outlives its end, so s may still be used for Restart and Goto
  // below.
  s.Append(Track(x, 10, 1)).InsertCallback(0.5f, [&] { ++calls; }).SetAutoKill(false);
  Frames(12);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(s.IsComplete());
  s.Restart();
  // The start value is written by Restart itself, before another frame runs.
  EXPECT_EQ(x, 0);
  Frames(12);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(calls, 2);
  // Goes back to before the callback at 0.5 s, so the 0.5 s played next, up to 0.75 s, crosses it
  // a third time.
  s.Goto(0.25f);
  EXPECT_NEAR(x, 2.5f, 1e-4);
  s.Play();
  Frames(5);
  EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, NestedSequenceLoopsWithItsParent) {
  // A swipe figure: x sweeps across and back while a nested sequence wiggles z up, down, up, down and home.
  float x = 0;
  float z = 0;
  Sequence& wiggle = tweens.NewSequence();
  // Lasts 0.2 + 3 * 0.4 + 0.2 = 1.6 s, as long as the sweep of 2 * 0.8 s beside it. With an odd
  // number of yoyo loops the middle part ends at -2.5, and the last tween starts from there.
  wiggle.Append(Track(z, 2.5f, 0.2f).SetEase(Ease::OutSine))
      .Append(Track(z, -2.5f, 0.4f).SetEase(Ease::InOutSine).SetLoops(3, LoopType::Yoyo))
      .Append(Track(z, 0, 0.2f).SetEase(Ease::InSine));
  Sequence& figure = tweens.NewSequence();
  figure.Append(tweens.Float(-6, 6, 0.8f, [&](float v) { x = v; }).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo))
      .Join(wiggle)
      .SetLoops(-1);
  EXPECT_NEAR(figure.Duration(), 1.6f, 1e-6);
  // The part of the 12 unit sweep covered after 0.2 of its 0.8 s: 12 * (1 - cos 45°) / 2, about
  // 1.76. Frame 2 is therefore at -6 + 1.76, and frame 6, at three quarters, at 6 - 1.76.
  const float quarter = 12 * Evaluate(Ease::InOutSine, 0.25f);
  struct Checkpoint {
    int frame;
    float x, z;
  };
  const Checkpoint checkpoints[] = {
      {2, -6 + quarter, 2.5f},  {6, 6 - quarter, -2.5f},   {8, 6, 0},
      {10, 6 - quarter, 2.5f},  {14, -6 + quarter, -2.5f}, {16, -6, 0},
      {18, -6 + quarter, 2.5f},  // the second pass
  };
  int frame = 0;
  for (const Checkpoint& c : checkpoints) {
    SCOPED_TRACE(c.frame);
    Frames(c.frame - frame);
    frame = c.frame;
    EXPECT_NEAR(x, c.x, 1e-4);
    EXPECT_NEAR(z, c.z, 1e-4);
  }
  // Frame 18 is 1.8 s, one full pass of 1.6 s and 0.2 s of the next.
  EXPECT_EQ(figure.CompletedLoops(), 1);
}

TEST_F(SequenceTest, KillingInsideASequenceIsSafe) {
  float a = 0;
  float b = 0;
  float c = 0;
  Sequence& s = tweens.NewSequence();
  // References are taken before the chain is built, because its callbacks need something that
  // turns empty once the tween is killed.
  TweenRef second = Track(b, 1, 1);
  TweenRef seq = s;
  s.Append(Track(a, 1, 1).OnUpdate([&] {
     if (a >= 0.5f && second) second->Kill();
   }))
      .Join(*second)
      .Append(Track(c, 1, 1).OnUpdate([&] {
        if (c >= 0.3f) seq->Kill();
      }));
  Frames(8);
  // The first tween steps before its joined neighbour. In the fifth frame it reaches 0.5 and kills
  // the other before that one takes its step, which leaves b at 0.4.
  EXPECT_FALSE(second);
  EXPECT_NEAR(b, 0.4f, 1e-5);  // stopped when its neighbour killed it
  EXPECT_NEAR(a, 0.8f, 1e-5);
  Frames(5);
  EXPECT_EQ(a, 1);
  // The sequence was killed from a callback of its own item, at 1.3 s, in the middle of its
  // update.
  EXPECT_FALSE(seq);
  EXPECT_NEAR(c, 0.3f, 1e-5);
  Frames(3);
  EXPECT_NEAR(c, 0.3f, 1e-5);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, KillByTargetReachesTheWholeSequenceThatMovesIt) {
  // A customer stepping up the queue: any new step stops the last one, move and turn alike.
  GameObject& customer = world.CreateObject("customer");
  GameObject& bystander = world.CreateObject("bystander");
  // Building the step does not stop the one before; the test does that itself through the
  // customer's transform.
  const auto step = [&](float z) -> Sequence& {
    Sequence& s = tweens.NewSequence();
    s.Append(tweens.Move(customer.transform(), Vec3{0, 0, z}, 0.4f))
        .Append(tweens.Rotate(customer.transform(), Vec3{0, 180, 0}, 0.2f));
    return s;
  };
  SequenceRef first = step(1);
  tweens.Move(bystander.transform(), Vec3{5, 0, 0}, 1);
  Frames(2);
  // The sequence counts once, although two of its tweens move this transform.
  EXPECT_EQ(tweens.CountOf(customer.transform()), 1);
  EXPECT_EQ(tweens.Kill(customer.transform()), 1);
  EXPECT_FALSE(first);
  SequenceRef second = step(2);
  // After 0.4 s the move is over and the turn has yet to run, so Complete below has to carry the
  // turn to its end.
  Frames(4);
  EXPECT_NEAR(customer.transform().position().z, 2, 1e-5);
  EXPECT_TRUE(second);
  EXPECT_EQ(tweens.Complete(customer.transform()), 1);
  EXPECT_NEAR(customer.transform().eulerAngles().y, 180, 1e-3);
  EXPECT_EQ(tweens.CountOf(bystander.transform()), 1);
}

TEST_F(SequenceTest, TweenInASequenceSkipsItsDeadTargetAndTheRestPlaysOn) {
  GameObject& doomed = world.CreateObject("doomed");
  float after = 0;
  Sequence& s = tweens.NewSequence();
  s.Append(tweens.LocalMove(doomed.transform(), Vec3{1, 0, 0}, 1)).Append(Track(after, 1, 1));
  Frames(3);
  // Destroyed 0.3 s into its own tween. The 20 frames in all cover both tweens of 1 s, so the
  // second one must end at exactly 1.
  world.Destroy(doomed);
  Frames(17);
  EXPECT_EQ(after, 1);
}

TEST_F(SequenceTest, RefusesItemsItCannotOwn) {
  float x = 0;
  float y = 0;
  Tween& running = Track(x, 1, 1);
  Frames(1);
  Sequence& late = tweens.NewSequence();
  // Gives the sequence a length without giving it an item, so it is still there after the next
  // frame and ItemCount stays 0.
  late.AppendInterval(1);
  late.Append(running);  // already running on its own
  late.Append(late);     // itself
  SequenceRef ref = late;
  Frames(1);
  // An ASSERT, because the next line uses the sequence through a plain reference.
  ASSERT_TRUE(ref);
  late.Append(Track(y, 1, 1));  // the sequence has started
  EXPECT_EQ(late.ItemCount(), 0);
  EXPECT_EQ(Log::ErrorCount(), 3);
  Frames(1);
  // Refused tweens are not lost: they play on their own.
  EXPECT_NEAR(x, 0.3f, 1e-5);
  EXPECT_NEAR(y, 0.1f, 1e-5);
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

// The sequence is made before the tweens it holds, and the world ends without running a frame.
// There is nothing to compare: the test passes if the teardown gets through in whatever order
// these objects are destroyed.
TEST(SequenceTeardownTest, AWorldEndsWithASequenceWhoseTweensCameAfterIt) {
  World world;
  Transform& t = world.CreateObject("moved").transform();
  Tweens& tweens = world.Get<Tweens>();
  Sequence& s = tweens.NewSequence();
  s.Append(tweens.Move(t, {1, 0, 0}, 1));
  s.Append(tweens.Move(t, {2, 0, 0}, 1));
  // The world, and with it the tween engine, ends before the next update adopts them.
}

}  // namespace
}  // namespace ps
