#pragma once
// Drawing one camera into a picture: an authoring facility that only a program with a renderer provides.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/world.h"

namespace ps {

class Camera;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // 8 bits a channel, top row first
};

class CameraCapture final : public WorldService {
 public:
  explicit CameraCapture(World& world) : WorldService(world) {}
  // Draws the camera (into its target texture when it has one, else at the screen's size) and reads the picture
  // back; false when it could not. Unset without a renderer.
  std::function<bool(Camera& camera, Picture& picture)> draw;
};

// The picture as the bytes of a PNG file; empty for an empty picture.
std::vector<uint8_t> EncodePng(const Picture& picture);

}  // namespace ps
