#include "host/app/application.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/audio/sound_manager.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "framework/app_platform.h"
#include "host/ads/local_ads.h"
#include "host/app/app_options.h"
#include "host/app/data_dir.h"
#include "host/app/event_pump.h"
#include "host/app/presenter.h"
#include "host/app/quit_signal.h"
#include "host/audio/sdl_audio_output.h"

namespace ps {
namespace {

constexpr int kPausedWaitMs = 100;  // how long a minimised game sleeps between looks at its events

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", kAppName, message.c_str());
  return 1;
}

uint64_t ClockSeed() { return static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()); }

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// SDL_VIDEODRIVER names a driver on purpose (tests run off-screen); otherwise a window needs a display server.
bool HasDisplay() { return EnvSet("SDL_VIDEODRIVER") || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY"); }

// Without a display SDL falls back to drivers that draw nowhere; the player would see nothing.
bool ChosenDriverIsReal() {
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  return EnvSet("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

// Sound is a nicety: without a device the game runs silent.
void OpenSound(World& world) {
  std::string error;
  auto output = SdlAudioOutput::Open(&error);
  if (!output) {
    LogInfo("no sound device ({}); the game is silent", error);
    return;
  }
  world.Get<SoundManager>().SetOutput(std::move(output));
}

// Game time advances in whole frames of the target rate, so that one seed and one input give one game. When
// drawing falls behind real time, extra frames are stepped without drawing (a few at most), so the game keeps
// its pace on a slow machine; a longer stall is not made up.
void RunLoop(World& world, Presenter& presenter, EventPump& pump) {
  using Clock = std::chrono::steady_clock;
  constexpr int kMaxCatchUpFrames = 3;
  auto next = Clock::now();
  bool soundPaused = false;
  std::string drawnScene;  // the scene of the last frame shown
  while (pump.Poll() && !QuitSignalled() && !world.quitRequested() && world.sceneBuildError().empty()) {
    if (world.paused() != soundPaused) {
      soundPaused = world.paused();
      world.Get<SoundManager>().output().SetPaused(soundPaused);
    }
    if (world.paused()) {
      SDL_WaitEventTimeout(nullptr, kPausedWaitMs);
      next = Clock::now();
      continue;
    }
    int w = 0, h = 0;
    presenter.DrawableSize(&w, &h);
    pump.UpdateScreen(w, h);
    const int fps = std::max(world.targetFrameRate(), 1);
    const auto frame = std::chrono::microseconds(1'000'000 / fps);
    for (int extra = 0; extra < kMaxCatchUpFrames && Clock::now() > next + frame; ++extra) {
      world.Frame(1.0 / fps);
      next += frame;
    }
    world.BeginFrame(1.0 / fps);
    Guarded("present", [&] { presenter.Present(world, world.Get<UiPanel>().drawList()); });
    // Said once a scene, so that the time from start to a playable view can be taken from outside (with --log).
    if (world.activeScene() != drawnScene) {
      drawnScene = world.activeScene();
      LogInfo("first frame of {} drawn", drawnScene);
    }
    world.EndFrame();
    next += frame;
    const auto now = Clock::now();
    if (next < now - frame * kMaxCatchUpFrames) next = now;  // a long stall is not made up with a burst
    std::this_thread::sleep_until(next);
  }
}

// Opens the window, builds the world and plays until the window closes or a quit signal comes.
int Play(const AppOptions& options, const std::string& assets, const std::string& dataDir, const SceneSetup& setup) {
  std::string error;
  auto presenter = Presenter::Create({"Platestack", options.width, options.height}, &error);
  if (!presenter) return Fail(fmt::format("cannot open a window: {}", error));
  WorldConfig config;
  config.seed = options.seed.value_or(ClockSeed());
  config.dataDir = dataDir;
  config.assetDir = assets;
  LogInfo("seed {}, data in {}, assets in {}", config.seed, dataDir, assets);
  World world(config);
  OpenSound(world);
  EventPump pump(world, presenter->window());
  world.Get<UiPanel>();
  ConnectUiToInput(world);
  auto& platform = world.Get<AppPlatform>();
  platform.version = kAppVersion;
  platform.browser = [](const std::string& address) { return SDL_OpenURL(address.c_str()) == 0; };
  try {
    LocalAds::Install(world);  // the publisher's services, played locally
    const std::string first = setup ? setup(world) : std::string();
    if (!first.empty()) world.OpenSceneNow(first);
  } catch (const std::exception& e) {
    return Fail(fmt::format("the first scene could not be built: {}", e.what()));
  }
  RunLoop(world, *presenter, pump);
  // A later scene that could not be built (a broken asset) ends the game as a broken first scene does.
  if (!world.sceneBuildError().empty())
    return Fail(fmt::format("a scene could not be built: {}", world.sceneBuildError()));
  world.Shutdown();  // the last save happens here, with every object still standing
  return 0;
}

int Run(const AppOptions& options, const SceneSetup& setup) {
  // The game switches its logger off when a scene starts; --log keeps it on whatever the game says.
  Log::SetEnabled(options.log);
  Log::SetAlwaysOn(options.log);
  const std::string assets = FindAssetDir();
  if (assets.empty()) return Fail("no asset folder found (set PLATESTACK_ASSETS to the game's assets folder)");
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::string error;
  if (!PrepareDataDir(dataDir, &error)) return Fail(error);

  InstallQuitSignals();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // ours end the game in order
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // a touch is a finger, not also a mouse click
  if (!HasDisplay()) return Fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(fmt::format("no display: {}", SDL_GetError()));
  const int code = ChosenDriverIsReal() ? Play(options, assets, dataDir, setup)
                                        : Fail("no display: only an off-screen video driver is available");
  SDL_Quit();
  return code;
}

}  // namespace

int RunApplication(int argc, const char* const* argv, const SceneSetup& setup) {
  const ParsedOptions parsed = ParseAppOptions(argc, argv);
  if (!parsed.options) {
    std::fputs(parsed.text.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  return Run(*parsed.options, setup);
}

}  // namespace ps
