#pragma once
// Bobs its object up and down for ever, from where it stood when created.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/tween/ease.h"

namespace ps {

class IdleMoving : public Component {
 public:
  enum class MoveType { UpDown = 0 };
  MoveType moveType = MoveType::UpDown;
  Ease easeType = Ease::InOutSine;
  float loopDuration = 3;  // seconds, one way
  float intensity = 1;     // height, in units of the object's world scale

  void Awake() override { originalLocalPosition_ = transform().localPosition(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  Vec3 originalLocalPosition_{0};
};

}  // namespace ps
