/*
 * Opens an SDL window with an OpenGL ES 3.0 context and owns both. Create goes in a fixed order:
 * video driver, context attributes, window, context, swap interval. The video driver is not tied
 * to a window's lifetime and runs on until CloseVideo.
 */
#include "host/gl/gl_window.h"

#include <SDL.h>

#include "host/gl/gl.h"

namespace ps {

namespace {

// 8 bits for every channel: with fewer, some drivers pick a 565 surface and the multisampled blit fails.
void RequestContextAttributes() {
  // SDL reads these when it creates the window and the context, so they must be set before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

bool InitVideo(std::string* error) {
  // Video that is already running is used without another SDL_InitSubSystem: SDL counts those
  // calls, and CloseVideo quits once.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  if (error) *error = std::string("no display available for the game window: ") + SDL_GetError();
  return false;
}

}  // namespace

std::unique_ptr<GlWindow> GlWindow::Create(const GlWindowOptions& options, std::string* error) {
  if (!InitVideo(error)) return nullptr;
  RequestContextAttributes();
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  std::unique_ptr<GlWindow> w(new GlWindow());
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                options.height, flags);
  // From here an early return destroys w, whose destructor skips handles that are still null.
  if (!w->window_) {
    if (error) *error = std::string("could not open the game window: ") + SDL_GetError();
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error) *error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
    return nullptr;
  }
  w->MakeCurrent();
  // The swap interval applies to the current context, hence after MakeCurrent; vsync_ is true only
  // if it was asked for and accepted.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

GlWindow::~GlWindow() {
  // The context goes before the window it was created for.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
}

void GlWindow::CloseVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::GetSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void GlWindow::GetDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void GlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }
void GlWindow::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace ps
