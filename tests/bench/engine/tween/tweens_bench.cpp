// The cost of a frame of tweens: thousands of spinning money pieces, plain value tweens, and tweens made and
// killed every frame. Each case also reports the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/tween/tweens.h"

namespace ps {
namespace {

constexpr double kFrame = 1.0 / 60;

// Runs frames while timing, and reports the allocations per frame.
void RunFrames(benchmark::State& state, World& world) {
  world.Frame(kFrame);  // the first step adopts the new tweens
  const long long before = AllocationCount();
  long long frames = 0;
  for (auto _ : state) {
    world.Frame(kFrame);
    ++frames;
  }
  state.counters["allocations/frame"] = static_cast<double>(AllocationCount() - before) / static_cast<double>(frames);
}

void SpinningMoneyPieces(benchmark::State& state) {
  World world;
  Tweens& tweens = world.Get<Tweens>();
  tweens.SetCapacity(4000, 1000);
  for (int64_t i = 0; i < state.range(0); ++i) {
    GameObject& piece = world.CreateObject("money");
    piece.transform().SetPosition(Vec3{static_cast<float>(i % 64), 0, static_cast<float>(i / 64)});
    tweens.Rotate(piece.transform(), Vec3{0, 360, 0}, 2, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  }
  RunFrames(state, world);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SpinningMoneyPieces)->Arg(1000)->Arg(4000);

void FloatTweens(benchmark::State& state) {
  World world;
  Tweens& tweens = world.Get<Tweens>();
  tweens.SetCapacity(4000, 1000);
  std::vector<float> values(static_cast<size_t>(state.range(0)));
  for (float& v : values) tweens.To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1).SetLoops(-1, LoopType::Yoyo);
  RunFrames(state, world);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FloatTweens)->Arg(4000);

// Items punched on pick-up: a burst of short tweens made and killed every frame, reusing pooled slots.
void PunchBursts(benchmark::State& state) {
  World world;
  Tweens& tweens = world.Get<Tweens>();
  tweens.SetCapacity(4000, 1000);
  std::vector<GameObject*> items;
  for (int i = 0; i < 200; ++i) items.push_back(&world.CreateObject("item"));
  world.Frame(kFrame);
  for (auto _ : state) {
    for (GameObject* item : items) {
      tweens.Kill(item->transform());
      tweens.PunchScale(item->transform(), Vec3{0.25f}, 0.2f, 10, 0.2f);
    }
    world.Frame(kFrame);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(PunchBursts);

}  // namespace
}  // namespace ps
