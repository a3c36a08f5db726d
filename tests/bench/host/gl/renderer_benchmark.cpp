// Frame cost of the renderer on the busiest kind of view: a restaurant floor of about 50,000 triangles with
// the sun's shadows and 4x multisampling, at the phone's portrait size, and the same at the light quality tier.
// Software GL spreads the work over every core; on a shared machine, LP_NUM_THREADS=4 gives steadier numbers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "host/gl/gl.h"
#include "host/gl/gl_window.h"
#include "host/gl/renderer.h"
#include "host/gl/test_shapes.h"

namespace ps {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Processor time of the whole process, the software driver's threads included: what a frame costs when the
// machine is shared and the real time is other programs' as much as ours.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Material& AddMesh(World& world, const Mesh& mesh, Vec3 position, Color color) {
  GameObject& go = world.CreateObject("Mesh");
  go.transform().SetPosition(position);
  Material m;
  m.color = color;
  return go.AddComponent<MeshRenderer>(mesh, m).material;
}

// 24 counters, 64 items of food, 12 characters and a floor: about 40k triangles in view.
void BuildFloor(World& world) {
  world.Get<Screen>().Resize(kWidth, kHeight);
  GameObject& cam = world.CreateObject("Camera");
  cam.transform().SetPositionAndRotation({0, 11, -10}, LookRotation(Vec3{0, -11, 11}));
  cam.AddComponent<Camera>().isMain = true;
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetRotation(LookRotation({-0.45f, -1, -0.55f}));
  sun.AddComponent<Light>();
  AddMesh(world, test::MakePlane(60), {0, 0, 0}, Color::Hex(0xEBCB9E)).castShadows = false;
  const Mesh counter = test::MakeRoundedBox({1.6f, 1, 0.9f}, 0.3f);
  const Mesh food = test::MakeSphere(0.2f, 8);
  const Mesh person = test::MakeRoundedBox({0.6f, 1.1f, 0.5f}, 0.8f);
  for (int i = 0; i < 24; ++i)
    AddMesh(world, counter, {static_cast<float>(i % 4) * 2 - 3, 0.5f, static_cast<float>(i / 4) * 1.8f - 2},
            Color::Hex(0x6FA8DC));
  for (int i = 0; i < 64; ++i)
    AddMesh(world, food, {static_cast<float>(i % 8) * 0.8f - 3, 1.2f, static_cast<float>(i / 8) * 1.2f - 2},
            Color::Hex(0xE39B4B));
  for (int i = 0; i < 12; ++i)
    AddMesh(world, person, {static_cast<float>(i % 6) - 2.5f, 0.55f, static_cast<float>(i / 6) * 3 - 3},
            Color::Hex(0xE76F51));
}

// Renders `world` at the phone's size until the benchmark has its timing, the GPU's work included.
// `samples` 0: the light tier.
void RenderRepeatedly(benchmark::State& state, World& world, int samples) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  GlWindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.hidden = true;
  options.vsync = false;
  auto window = GlWindow::Create(options, &error);
  Renderer renderer;
  renderer.settings().quality = samples > 0 ? RenderQuality::Full : RenderQuality::Light;
  renderer.settings().samples = samples;
  if (!window || !renderer.Init(&error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  // The driver compiles its shader variants during the first frames.
  for (int i = 0; i < 3; ++i) renderer.Render(world, kWidth, kHeight, nullptr);
  glFinish();
  const double start = ProcessSeconds();
  for (auto _ : state) {
    renderer.Render(world, kWidth, kHeight, nullptr);
    glFinish();
  }
  state.counters["processMs"] = (ProcessSeconds() - start) * 1000 / static_cast<double>(state.iterations());
  const RenderStats& s = renderer.stats();
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["shadowTriangles"] = s.shadowTriangles;
}

void BM_RenderBusyFloor(benchmark::State& state) {
  World world;
  BuildFloor(world);
  world.FindObjectOfType<Light>()->shadows = state.range(1) != 0;
  RenderRepeatedly(state, world, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RenderBusyFloor)
    ->ArgNames({"samples", "shadows"})
    ->Args({4, 1})
    ->Args({1, 1})
    ->Args({4, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The fixed cost of a frame: clearing, resolving and presenting an empty view.
void BM_RenderEmptyView(benchmark::State& state) {
  World world;
  world.Get<Screen>().Resize(kWidth, kHeight);
  world.CreateObject("Camera").AddComponent<Camera>().isMain = true;
  RenderRepeatedly(state, world, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_RenderEmptyView)->ArgName("samples")->Arg(4)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace ps

BENCHMARK_MAIN();
