#pragma once
// Pictures of an autoplayed run: the world and its HUD drawn off-screen by the game's own renderer and written
// as PNG files. Without a GL context the run goes on without pictures and says why.
#include <memory>
#include <string>

namespace ps {

class GlWindow;
class Renderer;
class World;

class Shots {
 public:
  // Opens a hidden window for drawing; `error` tells why there is none.
  static std::unique_ptr<Shots> Open(std::string dir, std::string* error);
  ~Shots();
  Shots(const Shots&) = delete;
  Shots& operator=(const Shots&) = delete;

  // Draws the world as it stands into DIR/name.png; answers whether the file was written.
  bool Take(World& world, const std::string& name);
  int taken() const { return taken_; }

 private:
  Shots() = default;
  std::string dir_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<Renderer> renderer_;
  int taken_ = 0;
};

}  // namespace ps
