/*
 * Draws the world off-screen through a hidden window and saves each picture as a PNG. Open makes
 * the directory, then the window, then the renderer, and gives null with the error text if a step
 * fails. Take then renders, reads the pixels back and writes them.
 */
#include "autoplay/shots.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_panel.h"
#include "host/gl/gl_window.h"
#include "host/gl/renderer.h"

namespace ps {

std::unique_ptr<Shots> Shots::Open(std::string dir, std::string* error) {
  std::error_code ec;
  // A directory that already exists is no error, so runs can share one.
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    *error = "cannot make " + dir + ": " + ec.message();
    return nullptr;
  }
  // Without a display the pictures are drawn through EGL.
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The constructor is private, out of make_unique's reach.
  std::unique_ptr<Shots> shots(new Shots());
  shots->dir_ = std::move(dir);
  GlWindowOptions options;
  options.title = "Platestack autoplay";
  options.width = 270;
  options.height = 480;
  options.hidden = true;
  options.vsync = false;
  shots->window_ = GlWindow::Create(options, error);
  if (!shots->window_) return nullptr;
  shots->renderer_ = std::make_unique<Renderer>();
  // Pictures to judge the look by: the full tier, whatever the driver.
  shots->renderer_->settings().quality = RenderQuality::Full;
  // Returning here destroys shots, so the destructor takes down renderer and window.
  if (!shots->renderer_->Init(error)) return nullptr;
  return shots;
}

Shots::~Shots() {
  // The renderer must go while its window still stands.
  renderer_.reset();
  if (window_) {
    window_.reset();
    GlWindow::CloseVideo();
  }
}

bool Shots::Take(World& world, const std::string& name) {
  const Screen& screen = world.Get<Screen>();
  renderer_->Render(world, screen.width, screen.height, &world.Get<UiPanel>().drawList());
  std::vector<uint8_t> pixels;
  int width = 0, height = 0;
  if (!renderer_->ReadPixels(pixels, width, height)) return false;
  if (!SavePng(dir_ + "/" + name + ".png", pixels, width, height)) return false;
  // Counts only pictures that were written.
  ++taken_;
  return true;
}

}  // namespace ps
