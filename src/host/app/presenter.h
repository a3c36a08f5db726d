#pragma once
// The window and what draws into it. Every call into the GL window and renderer is in presenter.cpp, so
// the application loop does not change when they do.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ui_draw.h"

struct SDL_Window;

namespace ps {

class World;

struct WindowSpec {
  std::string title = "Platestack";
  int width = 540;   // points
  int height = 960;  // points
};

class Presenter {
 public:
  // Opens a resizable, high-DPI window; nullptr and a reason in *error when there is no display.
  static std::unique_ptr<Presenter> Create(const WindowSpec& window, std::string* error);
  virtual ~Presenter() = default;
  virtual SDL_Window* window() const = 0;
  // The size of the drawable in pixels, which is larger than the window's size in points on a high-DPI screen.
  virtual void DrawableSize(int* width, int* height) const = 0;
  // Draws the world and the UI and shows the result.
  virtual void Present(World& world, const UiDrawList& ui) = 0;
  // Writes the last drawn frame as a PNG.
  virtual bool Screenshot(const std::string& path) const = 0;
  // The last drawn frame, top row first, RGBA.
  virtual bool Pixels(std::vector<uint8_t>& rgba, int& width, int& height) const = 0;
};

}  // namespace ps
