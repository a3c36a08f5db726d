#pragma once
// Turns SDL's events into the engine's: fingers and the mouse into Input, window moments into World
// (pause on minimise, focus), and the window's size and density into Screen.
#include <cstdint>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace ps {

class World;

class EventPump {
 public:
  EventPump(World& world, SDL_Window* window) : world_(world), window_(window) {}
  // Handles every waiting event; returns false once the window has been closed.
  bool Poll();
  // Writes the drawable's pixel size, the display's density and the safe area into Screen.
  void UpdateScreen(int pixelWidth, int pixelHeight);

 private:
  void Handle(const SDL_Event& e);
  void HandleWindow(const SDL_Event& e);
  // Touch fingers arrive with large ids; each down takes the lowest free finger index.
  int FingerIndex(int64_t touchFinger, bool allocate);
  float PixelsPerPoint() const;

  World& world_;
  SDL_Window* window_;
  bool open_ = true;
  std::vector<int64_t> touchFingers_;  // index: finger number; -1 when free
  int pixelHeight_ = 0;
  int pixelWidth_ = 0;
};

}  // namespace ps
