#pragma once
// Marks an object that draws nothing of its own (a spawn point, a check point, a place the money robot looks)
// with an icon one unit above it, so that authors can see where it stands. The icons show only while the world's
// gizmo view is on, which only the authoring program turns on; the game never draws them.
#include <map>
#include <string>
#include <vector>

#include "engine/render/draw.h"
#include "engine/scene/world.h"

namespace ps {

// Whether the icons of DrawGizmo are drawn, off unless an authoring view turns it on, and the icons' meshes.
class GizmoView final : public WorldService {
 public:
  explicit GizmoView(World& world) : WorldService(world) {}
  bool shown = false;

  struct Piece {
    Mesh mesh;
    Mat4 local{1};  // within the icon
    Material material;
  };
  // The icon model's meshes, flattened, with materials that neither cast nor catch shadows: a marker floats
  // over the floor and is no part of the scene.
  const std::vector<Piece>& Icon(const std::string& model);

 private:
  std::map<std::string, std::vector<Piece>, std::less<>> icons_;
};

class DrawGizmo : public Drawable {
 public:
  static constexpr float kHeight = 1;          // world units above the object
  static constexpr float kViewShare = 0.045f;  // the icon's size per unit of distance from the camera

  std::string gizmoName = "emoji-carrot.png";

  void Collect(DrawList& list, const ViewInfo& view) override;
  // The model an icon name stands for: "emoji-carrot.png" is models/emoji_carrot.json.
  static std::string IconModel(const std::string& gizmoName);
  // Where the icon's model is drawn: above the object, facing the camera, as large on screen at every distance.
  Mat4 IconMatrix(const ViewInfo& view) const;
};

}  // namespace ps
