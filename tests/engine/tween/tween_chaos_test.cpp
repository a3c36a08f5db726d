/*
 * A stress test that makes tweens of several kinds on a small pool of objects for 300 frames,
 * while their callbacks kill, complete, destroy and create at random. Two lambdas feed each other:
 * make builds a tween whose callbacks call mayWreak, and mayWreak may call make again. Both draw
 * on the same lists of references, whose dead entries are replaced or swept out between uses. At
 * the end everything is killed, and neither an active tween nor a logged error may be left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace ps {
namespace {

class Ball : public Component {
 public:
  Vec3 offset{0};
};

// Callbacks that kill, complete, create and destroy at random, frame after frame. Every setter writes through
// a raw pointer to a component, so a tween that touched a destroyed object would be a use after free.
TEST(TweenChaosTest, RandomCallbacksKeepEveryPromise) {
  Log::ResetCounts();
  World world;
  Tweens& tweens = world.Get<Tweens>();
  // The seed is fixed, so the draws start from the same state in each run.
  Random dice(7);
  std::vector<Ref<GameObject>> objects;
  std::vector<TweenRef> made;
  int budget = 0;  // tweens that may still be made this frame, so that callbacks cannot multiply for ever

  const auto anyObject = [&]() -> GameObject& {
    Ref<GameObject>& slot = objects[static_cast<size_t>(dice.Range(0, static_cast<int>(objects.size())))];
    // A slot that is empty, dead or about to be destroyed is filled anew, so the caller gets a
    // standing object that was given a Ball, and make can use the Ball pointer unchecked.
    if (!slot || slot->IsDestroyPending()) {
      slot = world.CreateObject("ball");
      slot->AddComponent<Ball>();
    }
    return *slot;
  };
  // Declared before make, whose callbacks hold it by reference, and assigned after it, because it
  // calls make in turn. It must be assigned before the first frame runs a callback.
  std::function<void()> mayWreak;
  const auto make = [&]() {
    if (budget-- <= 0) return;
    GameObject& g = anyObject();
    Ball* ball = g.GetComponent<Ball>();
    Tween* t = nullptr;
    switch (dice.Range(0, 4)) {
      case 0:
        t = &tweens.To([ball] { return ball->offset; }, [ball](Vec3 v) { ball->offset = v; }, Vec3{1}, 0.3f).SetLink(g);
        break;
      case 1:
        t = &tweens.PunchScale(g.transform(), Vec3{0.2f}, 0.25f);
        break;
      case 2:
        t = &tweens.LocalMove(g.transform(), Vec3{dice.Range(-1.0f, 1.0f)}, 0.2f).SetLoops(3, LoopType::Yoyo);
        break;
      default: {
        Sequence& s = tweens.NewSequence();
        s.Append(tweens.Scale(g.transform(), 2, 0.1f))
            .AppendCallback([&] { mayWreak(); })
            .Join(tweens.To([ball] { return ball->offset.x; }, [ball](float x) { ball->offset.x = x; }, 3.0f, 0.2f)
                      .SetTarget(*ball));
        t = &s;
      }
    }
    t->OnUpdate([&] { mayWreak(); }).OnComplete([&] { mayWreak(); });
    made.emplace_back(*t);
  };
  mayWreak = [&] {
    // A roll below 8 that meets a dead victim falls through to the third branch and destroys an
    // object, so destruction becomes more frequent as dead references gather during a frame.
    const int roll = dice.Range(0, 100);
    // A copy, not a reference into made: killing or completing can run callbacks that add to made
    // and move its elements. The list must not be empty here, or the index would have no valid
    // value.
    TweenRef victim = made[static_cast<size_t>(dice.Range(0, static_cast<int>(made.size())))];
    if (roll < 5 && victim)
      victim->Kill(dice.Range(0, 2) == 1);
    else if (roll < 8 && victim)
      victim->Complete();
    else if (roll < 11)
      world.Destroy(anyObject());
    else if (roll < 13)
      tweens.Kill(anyObject().transform());
    else if (roll < 18)
      make();
  };

  // The slots begin empty and get their objects the first time they are drawn.
  for (int i = 0; i < 12; ++i) objects.emplace_back(nullptr);
  for (int frame = 0; frame < 300; ++frame) {
    budget = 40;
    for (int i = 0; i < 8; ++i) make();
    world.Frame(1.0 / 30);
    // Sweeping happens between frames, when no callback is drawing from the list.
    std::erase_if(made, [](const TweenRef& r) { return !r; });
    // The empty entry keeps the list drawable; as a victim it counts as dead.
    if (made.empty()) made.emplace_back(nullptr);
  }
  EXPECT_GT(tweens.ActiveCount(), 0);
  tweens.KillAll();
  world.Frame(1.0 / 30);
  EXPECT_EQ(tweens.ActiveCount(), 0);
  EXPECT_EQ(Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace ps
