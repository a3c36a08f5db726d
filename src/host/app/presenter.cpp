/*
 * Implements Presenter with an OpenGL window and a renderer. Create builds both, Present renders
 * the world and the UI and then swaps, and Pixels and Screenshot read the picture back from the
 * renderer.
 */
#include "host/app/presenter.h"

#include <SDL.h>

#include "engine/scene/world.h"
#include "host/gl/gl_window.h"
#include "host/gl/renderer.h"

namespace ps {
namespace {

class GlPresenter final : public Presenter {
 public:
  SDL_Window* window() const override { return window_->sdlWindow(); }
  void DrawableSize(int* width, int* height) const override { SDL_GL_GetDrawableSize(window(), width, height); }
  void Present(World& world, const UiDrawList& ui) override {
    // Asked for anew with each frame, so a resized window needs no separate notice to the
    // renderer.
    int w = 0, h = 0;
    DrawableSize(&w, &h);
    renderer_.Render(world, w, h, &ui);
    window_->Swap();
  }
  bool Pixels(std::vector<uint8_t>& rgba, int& width, int& height) const override {
    return renderer_.ReadPixels(rgba, width, height);
  }
  bool Screenshot(const std::string& path) const override {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    return renderer_.ReadPixels(rgba, w, h) && SavePng(path, rgba, w, h);
  }
  // Members are destroyed in reverse order, so the window, declared first, outlives the renderer
  // that draws into it.
  std::unique_ptr<GlWindow> window_;
  Renderer renderer_;
};

}  // namespace

std::unique_ptr<Presenter> Presenter::Create(const WindowSpec& window, std::string* error) {
  GlWindowOptions options;
  options.title = window.title;
  options.width = window.width;
  options.height = window.height;
  auto p = std::make_unique<GlPresenter>();
  p->window_ = GlWindow::Create(options, error);
  // Init runs only once the window exists; if either step fails, p destroys whatever was built.
  if (!p->window_ || !p->renderer_.Init(error)) return nullptr;
  return p;
}

}  // namespace ps
