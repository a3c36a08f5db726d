#pragma once
// The game's window and its OpenGL ES 3.0 context. Works on a desktop display, under a virtual X server
// and with SDL's offscreen driver (EGL without X), which is how the tests run.
#include <memory>
#include <string>

struct SDL_Window;

namespace ps {

struct GlWindowOptions {
  std::string title = "Platestack";
  int width = 540;   // window points, 1..16384; portrait by default
  int height = 960;  // window points, 1..16384
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;    // when the driver allows it
  bool hidden = false;  // for tests and screenshots
};

class GlWindow {
 public:
  // Null, with one clear message in *error, when there is no display or no ES 3.0 context.
  static std::unique_ptr<GlWindow> Create(const GlWindowOptions& options, std::string* error);
  ~GlWindow();
  // Shuts the video driver down once every window is closed; the next Create starts it again.
  static void CloseVideo();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Window size in points (what touch positions are measured in).
  void GetSize(int& width, int& height) const;
  // Drawable size in pixels; larger than the window size on high-DPI screens.
  void GetDrawableSize(int& width, int& height) const;
  void MakeCurrent();
  void Swap();
  bool vsync() const { return vsync_; }
  SDL_Window* sdlWindow() const { return window_; }

 private:
  GlWindow() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool vsync_ = false;
};

}  // namespace ps
