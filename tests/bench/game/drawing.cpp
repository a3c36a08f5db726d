// The fully bought buffet drawn by the game's renderer, shadows and HUD included, at the phone's 540 x 960: what
// its busiest views submit, and how many whole frames (game and drawing) the driver manages in a second.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "bench/game/full_buffet.h"
#include "bench/game/measures.h"
#include "bench/game/statistics.h"
#include "engine/ui/ui_panel.h"
#include "host/gl/gl.h"
#include "host/gl/gl_window.h"
#include "host/gl/renderer.h"
#include "support/temp_dir.h"

namespace ps::bench {
namespace {

constexpr uint64_t kSeed = 11;
constexpr int kWidth = 540, kHeight = 960;
constexpr int kEatingTables = 3;  // customers eating at once: the buffet is in full swing
constexpr double kWarmUpLimit = 600;
constexpr double kSettle = 2;  // game seconds for the camera to come to rest over a spot
constexpr int kSettleFrames = static_cast<int>(kSettle / FullBuffet::kFrame);
constexpr int kRoundFrames = 60;

// Where the player stands for each of the ordinary views the playing camera gives.
struct View {
  const char* name;
  Vec3 at;
};
constexpr std::array<View, 6> kViews{{{"kitchen", {12.5f, 0, -4.4f}},
                                      {"counters", {13.0f, 0, -11.0f}},
                                      {"hall", {14.0f, 0, -20.0f}},
                                      {"front tables", {12.0f, 0, -25.0f}},
                                      {"bar", {27.0f, 0, -19.0f}},
                                      {"door", {24.0f, 0, -27.0f}}}};

struct Drawn {
  RenderStats stats;
  double seconds = 0;  // the whole frame: the game's part and the drawing, finished
};

// A view's triangles with the shadows', also those that the sun's map took from its copy of the still casters
// instead of drawing them: what the view costs once the camera moves, and the same from frame to frame.
int ViewTriangles(const RenderStats& s) { return s.triangles + s.keptShadowTriangles; }

// Processor time of the whole process, the software driver's threads included. On a shared machine the frame
// rate follows how much of it the others leave; the processor time a frame says what the frame itself costs.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

Drawn DrawFrame(World& world, Renderer& renderer, GlWindow& window) {
  const auto start = std::chrono::steady_clock::now();
  world.BeginFrame(FullBuffet::kFrame);
  renderer.Render(world, kWidth, kHeight, &world.Get<UiPanel>().drawList());
  glFinish();
  window.Swap();
  world.EndFrame();
  return {renderer.stats(), SecondsSince(start)};
}

// The meshes that carry most of the busiest view's triangles (in the view and in the sun's depth map together),
// and those drawn most often.
void ReportHeaviestMeshes(const std::map<std::string, Renderer::MeshCost>& meshes, const View& view, Report& report) {
  constexpr size_t kShown = 15;
  std::vector<std::pair<std::string, Renderer::MeshCost>> order(meshes.begin(), meshes.end());
  const auto total = [](const Renderer::MeshCost& c) { return c.triangles + c.shadowTriangles; };
  std::stable_sort(order.begin(), order.end(),
                   [&](const auto& a, const auto& b) { return total(a.second) > total(b.second); });
  const auto show = [&](const char* by) {
    for (size_t i = 0; i < std::min(kShown, order.size()); ++i) {
      const auto& [name, cost] = order[i];
      report.Detail(fmt::format("{} view by {}: {:<26} {:3} draws, {:6} triangles in view, {:6} for shadows", view.name,
                                by, name, cost.draws, cost.triangles, cost.shadowTriangles));
    }
  };
  show("triangles");
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.second.draws > b.second.draws; });
  show("draws");
}

}  // namespace

void MeasureDrawing(const BenchOptions& options, Report& report) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);  // the figure is the software driver's, whatever the machine has
  GlWindowOptions windowOptions;
  windowOptions.width = kWidth;
  windowOptions.height = kHeight;
  windowOptions.highDpi = false;
  windowOptions.vsync = false;
  std::string error;
  std::unique_ptr<GlWindow> window = GlWindow::Create(windowOptions, &error);
  Renderer renderer;
  if (!window || !renderer.Init(&error)) throw std::runtime_error("no GL to draw with: " + error);
  const char* driver = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  report.Detail(fmt::format("drawn with {}, at the {} quality tier", driver ? driver : "an unknown driver",
                            renderer.quality() == RenderQuality::Light ? "light" : "full"));

  TempDir data;
  FullBuffet buffet(data.path(), kSeed);
  buffet.BuyEverything(options.secondsPerLock, nullptr);
  buffet.RunUntilEating(kEatingTables, kWarmUpLimit, nullptr);
  World& world = buffet.world();

  // Each view on its own; the busiest is the one with the most triangles. The draw calls reported are the most
  // any view made, which need not be the same view.
  RenderStats most;
  int mostDrawCalls = -1;
  const View* mostDrawn = &kViews.front();
  std::map<std::string, Renderer::MeshCost> busiestMeshes;
  const View* busiest = &kViews.front();
  for (const View& view : kViews) {
    if (!buffet.WalkPlayerTo(view.at, 0)) report.Detail(fmt::format("the player did not reach the {}", view.name));
    // The camera settles over the spot drawn frame after frame, as the game draws it: the renderer merges what
    // has kept still meanwhile.
    Drawn drawn;
    std::map<std::string, Renderer::MeshCost> meshes;
    for (int i = 0; i < kSettleFrames; ++i) {
      if (i == kSettleFrames - 1) renderer.CountPerMesh(&meshes);
      drawn = DrawFrame(world, renderer, *window);
    }
    renderer.CountPerMesh(nullptr);
    report.Detail(fmt::format(
        "view {:<13} {:4} draw calls ({} for shadows, {} for the HUD), {:7} triangles ({} for shadows, {} of them "
        "from the depth map's kept copy)",
        view.name, drawn.stats.drawCalls, drawn.stats.shadowDrawCalls, drawn.stats.uiDrawCalls,
        ViewTriangles(drawn.stats), drawn.stats.shadowTriangles + drawn.stats.keptShadowTriangles,
        drawn.stats.keptShadowTriangles));
    if (drawn.stats.drawCalls > mostDrawCalls) {
      mostDrawCalls = drawn.stats.drawCalls;
      mostDrawn = &view;
    }
    if (ViewTriangles(drawn.stats) > ViewTriangles(most)) {
      most = drawn.stats;
      busiest = &view;
      busiestMeshes = std::move(meshes);
    }
    if (!options.shotsDir.empty()) {
      std::vector<uint8_t> rgba;
      int w = 0, h = 0;
      const std::string file =
          (std::filesystem::path(options.shotsDir) / fmt::format("buffet_{}.png", view.name)).string();
      if (!renderer.ReadPixels(rgba, w, h) || !SavePng(file, rgba, w, h)) report.Detail("could not write " + file);
    }
  }
  ReportHeaviestMeshes(busiestMeshes, *busiest, report);
  const auto where = [](const View& view) { return fmt::format("the {} view, shadows and HUD included", view.name); };
  report.Figure("draw_calls", mostDrawCalls, Aim::AtMost, 150, where(*mostDrawn));
  report.Figure("triangles", ViewTriangles(most), Aim::AtMost, 120000, where(*busiest));

  buffet.WalkPlayerTo(busiest->at, 0);
  for (int i = 0; i < kSettleFrames; ++i) DrawFrame(world, renderer, *window);
  std::vector<double> rates, processMs;
  for (int round = 0; round < options.rounds; ++round) {
    double seconds = 0;
    const double processStart = ProcessSeconds();
    for (int i = 0; i < kRoundFrames; ++i) seconds += DrawFrame(world, renderer, *window).seconds;
    rates.push_back(kRoundFrames / seconds);
    processMs.push_back((ProcessSeconds() - processStart) * 1000 / kRoundFrames);
  }
  report.Detail(fmt::format("a frame of the {} view took {:.1f} ms of processor time, all threads included (median)",
                            busiest->name, Median(processMs)));
  report.Figure("software_fps", Median(rates), Aim::AtLeast, 30,
                fmt::format("median of {} rounds of {} whole frames in the {} view, {}x{}", options.rounds,
                            kRoundFrames, busiest->name, kWidth, kHeight));
}

}  // namespace ps::bench
