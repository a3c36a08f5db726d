#pragma once
// What the UI tree hands the renderer each frame: boxes and text runs in painter's order, in screen pixels.
// A box is a rounded rectangle with border, drop shadow and optional image; the renderer draws it with a
// distance function, so corners stay sharp at every size. Text comes as glyph quads on a distance-field atlas.
#include <vector>

#include "engine/render/draw.h"

namespace ps {

struct UiBox {
  Vec2 size{0};    // local pixels; the quad spans (0,0)..size before the transform
  Vec4 radii{0};   // corner radii: top-left, top-right, bottom-right, bottom-left
  Vec4 border{0};  // border widths: left, top, right, bottom
  Color fill{0, 0, 0, 0};
  Color borderColor{0, 0, 0, 0};
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{0};  // pixels, +y downwards
  float shadowBlur = 0;  // pixels
  Texture image;         // optional
  Vec4 uv{0, 0, 1, 1};   // u0, v0, u1, v1 of the image
  Color imageTint{1, 1, 1, 1};
};

struct UiGlyph {
  Vec2 min{0}, max{0};      // local pixels
  Vec2 uvMin{0}, uvMax{0};  // on the atlas
};

struct UiText {
  Texture atlas;            // one channel: signed distance, 0.5 on the outline of the glyph
  float distanceRange = 8;  // atlas pixels from 0 to 1 of the distance
  float atlasScale = 1;     // screen pixels per atlas pixel for this run
  std::vector<UiGlyph> glyphs;
  Color color{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;  // screen pixels
};

struct UiCommand {
  enum class Kind { Box, Text };
  Kind kind = Kind::Box;
  glm::mat3 transform{1};  // local pixels -> screen pixels (y down, origin top-left)
  float opacity = 1;
  Vec4 clip{0, 0, 1e9f, 1e9f};  // screen pixels: x, y, width, height (y down)
  UiBox box;
  UiText text;
};

struct UiDrawList {
  std::vector<UiCommand> commands;
  void Clear() { commands.clear(); }
};

}  // namespace ps
