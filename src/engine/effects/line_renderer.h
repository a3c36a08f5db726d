#pragma once
// A polyline drawn as a flat strip of width: lying on the floor (the tutorial's guide line) or turned to
// the camera. Dashed lines cut the strip into dashes; moving dashOffset makes them march along.
#include <vector>

#include "engine/render/draw.h"

namespace ps {

class LineRenderer : public Drawable {
 public:
  std::vector<Vec3> points;  // metres; in world space, or the object's space when worldSpace is false
  bool worldSpace = true;
  bool loop = false;        // join the last point to the first
  bool faceCamera = false;  // false: the strip lies flat, facing +y
  float width = 0.2f;       // metres
  Color color{1, 1, 1, 1};
  bool dashed = false;
  float dashLength = 0.4f;  // metres of each dash, > 0
  float gapLength = 0.25f;  // metres between dashes, >= 0
  float dashOffset = 0;     // metres the dash pattern is shifted along the line
  Texture texture;          // u runs along each dash (or the whole line), v across
  BlendMode blend = BlendMode::Alpha;

  // The length of the polyline in metres.
  float Length() const;
  void Collect(DrawList& list, const ViewInfo& view) override;

 private:
  std::vector<Vec3> WorldPoints() const;
};

}  // namespace ps
