#pragma once
// Builds the quads of a strip along a polyline; shared by trails and lines.
#include <functional>
#include <span>
#include <vector>

#include "engine/render/draw.h"

namespace ps {

struct RibbonPoint {
  Vec3 position{0};
  float width = 0;  // metres across
  Color color;
  float u = 0;  // texture coordinate along the strip
};

// Appends one quad per span of points (four vertices each, in order around the quad). facing gives the
// normal the strip should face at a point: the camera's forward, or up for a strip lying on the floor.
void AddRibbon(std::vector<SpriteVertex>& out, std::span<const RibbonPoint> points,
               const std::function<Vec3(const Vec3&)>& facing);

}  // namespace ps
