// Objects destroyed in the middle of everything that can still reach them: their routines, their tweens and
// the callbacks of others. Run under the sanitizers, a use after free here is a failure.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/routines/routine.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {
namespace {

struct Victim : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Walks a ring of objects: each step may destroy a random one, including its own owner.
Routine Reaper(World* world, std::vector<Ref<GameObject>>* ring, int* kills) {
  for (;;) {
    co_await Seconds(world->random().Range(0.0f, 0.05f));
    Ref<GameObject>& r = (*ring)[static_cast<size_t>(world->random().Range(0, static_cast<int>(ring->size())))];
    if (GameObject* g = r.Get()) {
      world->Destroy(*g);
      ++*kills;
    }
  }
}

Routine Toucher(Ref<Transform> self, World* world) {
  for (;;) {
    co_await NextFrame();
    self->Translate({0, 0.01f, 0});  // throws once its object is gone; the routine must already have stopped
    world->Get<Tweens>().PunchScale(*self, {0.2f, 0.2f, 0.2f}, 0.2f);
  }
}

TEST(LifetimeTest, ObjectsDieInTheMiddleOfTheirRoutinesTweensAndOthersCallbacks) {
  World world({.seed = 7});
  Tweens& tweens = world.Get<Tweens>();
  std::vector<Ref<GameObject>> ring;
  int kills = 0;
  for (int i = 0; i < 200; ++i) {
    GameObject& g = world.CreateObject("victim");
    auto& v = g.AddComponent<Victim>();
    ring.emplace_back(g);
    v.StartRoutine(Toucher(Ref<Transform>(g.transform()), &world));
    if (i % 3 == 0) v.StartRoutine(Reaper(&world, &ring, &kills));
    Ref<GameObject> self(g);
    tweens.Move(g.transform(), {1, 0, 1}, 0.3f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&world, self, &ring] {
      // A tween's callback destroys another object, and sometimes its own.
      Ref<GameObject>& other = ring[static_cast<size_t>(world.random().Range(0, static_cast<int>(ring.size())))];
      if (GameObject* o = other.Get()) world.Destroy(*o);
      if (world.random().Value01() < 0.2f && self) world.Destroy(*self.Get());
    });
  }
  const int errorsBefore = Log::ErrorCount();
  for (int frame = 0; frame < 600; ++frame) world.Frame(1.0 / 60);
  EXPECT_GT(kills, 50);
  int alive = 0;
  for (const auto& r : ring) alive += r ? 1 : 0;
  EXPECT_LT(alive, 200);
  EXPECT_EQ(world.routines().RunningCount() > 0, alive > 0);
  // No routine ever touched a dead transform: that would have been logged as an error.
  EXPECT_EQ(Log::ErrorCount(), errorsBefore);
}

}  // namespace
}  // namespace ps
