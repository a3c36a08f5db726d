#pragma once
// A label in the world: the floating "+$25" over a till, the price on a floor pad. It lays its text out
// with the UI's fonts and draws glyph quads on the same distance-field atlas, so it stays sharp up close
// and can carry an outline. It faces the camera, or lies flat on its object's XZ plane reading along +z.
#include <string>

#include "engine/render/draw.h"
#include "engine/ui/text_layout.h"

namespace ps {

class WorldText : public Drawable {
 public:
  enum class Facing { Camera, Flat };

  std::string text;   // <b>bold</b> markup as in labels
  float size = 0.5f;  // world units per em, > 0; multiplied by the object's scale
  bool bold = true;
  Color color{1, 1, 1, 1};
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0.15f;  // share of the distance range, 0..0.5
  TextAlign align = TextAlign::Center;
  Vec2 pivot{0.5f, 0.5f};  // of the text block: (0, 0) top-left .. (1, 1) bottom-right
  Facing facing = Facing::Camera;

  void Collect(DrawList& list, const ViewInfo& view) override;
  // The text block laid out in world units per em of 1 (y downwards), as drawn.
  const TextLayout& Layout();

 private:
  std::string laidText_;
  TextStyle laidStyle_;
  TextLayout layout_;
  bool laidOut_ = false;
};

}  // namespace ps
