#pragma once
// The moving surface of a station. It keeps one belt position and shows it by sliding the texture of its
// own material; stations advance it with value tweens or every frame.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace ps {

class ConveyorBelt : public Component {
 public:
  Ref<MeshRenderer> meshRenderer;     // this object's renderer when unset
  float position = 0;                 // kept in [1, 2) by SetPosition
  Vec2 instancePositionOffset{0, 0};  // per-belt texture offset, so that neighbouring belts look different

  void Awake() override;
  void Start() override;
  // Stores the position folded into [1, 2) and slides the texture: its v offset falls as the belt runs on.
  void SetPosition(float newPosition);
  void Move(float movement) { SetPosition(position + movement); }
  float GetPosition() const { return position; }
};

// The belt position folded into [1, 2); a value that is not finite reads as 1.
float FoldBeltPosition(float p);

// Kills the station's running belt tween without completing it and runs the belt `distance` further over
// `seconds`, linearly. The new tween is left in `running`. Without a belt only the old tween is killed.
void RunBelt(ConveyorBelt* belt, TweenRef& running, float distance, float seconds);

}  // namespace ps
