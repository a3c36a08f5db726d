#include "host/app/presenter.h"

#include <SDL.h>

#include "engine/scene/world.h"

// The GL window and renderer come from their own part of the host; until they are present the game opens a
// plain window cleared to the background colour, so that the loop, input and sound can run on their own.
#if __has_include("host/gl/gl_window.h")
#define PLATESTACK_GL_WINDOW 1
#include "host/gl/gl_window.h"
#include "host/gl/renderer.h"
#else
#define PLATESTACK_GL_WINDOW 0
#endif

namespace ps {
namespace {

#if PLATESTACK_GL_WINDOW
class GlPresenter final : public Presenter {
 public:
  SDL_Window* window() const override { return window_->sdlWindow(); }
  void DrawableSize(int* width, int* height) const override { SDL_GL_GetDrawableSize(window(), width, height); }
  void Present(World& world, const UiDrawList& ui) override {
    int w = 0, h = 0;
    DrawableSize(&w, &h);
    renderer_.Render(world, w, h, ui);
    window_->Swap();
  }
  std::unique_ptr<GlWindow> window_;
  Renderer renderer_;
};
#else
constexpr Uint32 kWindowFlags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

class PlainPresenter final : public Presenter {
 public:
  ~PlainPresenter() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  SDL_Window* window() const override { return window_; }
  void DrawableSize(int* width, int* height) const override {
    if (SDL_GetRendererOutputSize(renderer_, width, height) != 0) SDL_GetWindowSize(window_, width, height);
  }
  void Present(World& /*world*/, const UiDrawList& /*ui*/) override {
    SDL_SetRenderDrawColor(renderer_, 0xF4, 0xE9, 0xD8, 0xFF);  // the restaurant's cream floor
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
  }
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};
#endif

}  // namespace

std::unique_ptr<Presenter> Presenter::Create(const WindowSpec& spec, std::string* error) {
#if PLATESTACK_GL_WINDOW
  GlWindowOptions options;
  options.title = spec.title;
  options.width = spec.width;
  options.height = spec.height;
  auto p = std::make_unique<GlPresenter>();
  p->window_ = GlWindow::Create(options, error);
  if (!p->window_ || !p->renderer_.Init(error)) return nullptr;
  return p;
#else
  auto p = std::make_unique<PlainPresenter>();
  p->window_ = SDL_CreateWindow(spec.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, spec.width,
                                spec.height, kWindowFlags);
  if (p->window_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (p->window_ && !p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!p->renderer_) {
    *error = SDL_GetError();
    return nullptr;
  }
  return p;
#endif
}

}  // namespace ps
