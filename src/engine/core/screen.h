#pragma once
// The screen the game is shown on: its size in pixels, its density and its safe area. The host writes it
// every frame; without a window it keeps the size it was given (540 x 960 by default).
#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace ps {

struct PixelRect {
  float x = 0, y = 0, width = 0, height = 0;  // y from the bottom of the screen, as touch positions come
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
};

class Screen final : public WorldService {
 public:
  explicit Screen(World& world) : WorldService(world) {}
  int width = 540;
  int height = 960;
  float dpi = 160;
  PixelRect safeArea{0, 0, 540, 960};
  bool isAndroid = false;
  bool isIPhone = false;
  // Sets the size and a safe area covering the whole screen; a platform with insets sets safeArea after.
  void Resize(int w, int h) {
    width = w;
    height = h;
    safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  }
};

}  // namespace ps
