// Sixty characters animating at once, as on a busy floor: each frame advances every animator, samples up to
// two clips, blends and poses the joints. Also counts heap allocations per frame, which should be none.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/animation/animation_service.h"
#include "engine/animation/animator.h"
#include "engine/animation/test_figure.h"

namespace ps {
namespace {

constexpr int kCharacters = 60;
constexpr double kFrameSeconds = 1.0 / 60;
// Every character changes state this often, so that about one in ten is blending at any time.
constexpr int kFramesBetweenChanges = 90;

void BM_SixtyCharacters(benchmark::State& state) {
  World world(WorldConfig{.assetDir = std::string(PLATESTACK_SOURCE_DIR) + "/assets"});
  const char* const states[] = {"Run", "IdleCarry", "RunCarry", "Idle", "IdleSleep", "Wave", "Dance", "SleepCarry"};
  std::vector<Animator*> animators;
  for (int i = 0; i < kCharacters; ++i) {
    GameObject& figure = fixture::BuildFigure(world, "Figure" + std::to_string(i));
    Animator& a = figure.AddComponent<Animator>();
    a.SetController("worker");
    a.Play(states[i % 8]);
    animators.push_back(&a);
  }
  world.Frame(kFrameSeconds);
  size_t frames = 0, allocations = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    for (int i = 0; i < kCharacters; ++i)
      if ((frames + static_cast<size_t>(i) * 7) % kFramesBetweenChanges == 0)
        animators[static_cast<size_t>(i)]->Play(states[(frames / kFramesBetweenChanges + static_cast<size_t>(i)) % 8]);
    world.Get<AnimationService>().Run(FramePhase::AfterUpdate);
    allocations += AllocationCount() - before;
    ++frames;
  }
#ifdef PLATESTACK_NO_ALLOCATION_COUNT
  (void)allocations;
#else
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
#endif
  state.counters["characters"] = kCharacters;
}
BENCHMARK(BM_SixtyCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ps
