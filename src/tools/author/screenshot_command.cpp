#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "framework/draw_gizmo.h"
#include "host/app/data_dir.h"
#include "host/gl/gl_window.h"
#include "host/gl/renderer.h"
#include "tools/author/author_error.h"
#include "tools/author/commands.h"
#include "tools/camera_capture.h"
#include "tools/editor_screenshot.h"

namespace ps {
namespace {

// A hidden window only for its GL context: the pictures are drawn off screen at their own size.
struct OffscreenRenderer {
  std::unique_ptr<GlWindow> window;
  std::unique_ptr<Renderer> renderer;

  OffscreenRenderer() {
    // Without an X server SDL's offscreen driver gives an EGL context all the same.
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window = GlWindow::Create({.width = 64, .height = 64, .resizable = false, .vsync = false, .hidden = true}, &error);
    if (!window) throw AuthorError(fmt::format("cannot draw: {}", error));
    renderer = std::make_unique<Renderer>();
    // Pictures to judge the look by: the full tier, whatever the driver.
    renderer->settings().quality = RenderQuality::Full;
    if (!renderer->Init(&error)) throw AuthorError(fmt::format("cannot draw: {}", error));
  }
  ~OffscreenRenderer() {
    renderer.reset();  // with the context still current
    window.reset();
    GlWindow::CloseVideo();
  }

  // Only this camera draws: the others (the level-up stage over the HUD, icon cameras) are switched off for the
  // frame. A camera with a target texture is read from it; any other draws the screen's picture, without the HUD.
  bool Draw(World& world, Camera& camera, Picture& picture) {
    std::vector<Camera*> others;
    for (Camera* c : world.FindObjectsOfType<Camera>())
      if (c != &camera && c->enabled()) others.push_back(c);
    for (Camera* c : others) c->SetEnabled(false);
    const Screen& screen = world.Get<Screen>();
    renderer->Render(world, screen.width, screen.height, nullptr);
    for (Camera* c : others) c->SetEnabled(true);
    if (camera.target) return renderer->ReadTexture(camera.target, picture.rgba, picture.width, picture.height);
    return renderer->ReadPixels(picture.rgba, picture.width, picture.height);
  }
};

}  // namespace

void ScreenshotCommand(const AuthorContext& context, const ScreenshotOptions& options) {
  const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  OffscreenRenderer gl;
  HeadlessScene scene({.scene = options.scene,
                       .assetDir = context.assetDir,
                       .savesFrom = dataDir,
                       .width = options.width,
                       .height = options.height},
                      context.registry);
  PrepareFolder(dataDir, "data folder");
  World& world = scene.world();
  world.Get<GizmoView>().shown = options.gizmos;
  scene.Run(options.seconds);
  Camera* camera = Camera::Main(world);
  if (!camera) throw AuthorError(fmt::format("the scene {} has no main camera", options.scene));
  world.Get<CameraCapture>().draw = [&](Camera& c, Picture& picture) { return gl.Draw(world, c, picture); };
  // The picture goes into the real data folder; the scene itself played on a copy of it.
  auto& shot = camera->gameObject().AddComponent<EditorScreenshot>();
  std::string path;
  try {
    path = shot.Capture();
  } catch (const std::runtime_error& e) {
    throw AuthorError(e.what());
  }
  const std::string target = (std::filesystem::path(dataDir) / EditorScreenshot::kFileName).string();
  std::error_code ec;
  std::filesystem::copy_file(path, target, std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) throw AuthorError(fmt::format("cannot write {}: {}", target, ec.message()));
  std::printf("wrote %s\n", target.c_str());
}

}  // namespace ps
