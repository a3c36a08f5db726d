#pragma once
// A model that pops up while the player stands inside its volume and sinks away when the player leaves.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace ps {

class RVTile : public Component {
 public:
  static constexpr float kScaleSeconds = 0.2f;

  Ref<Transform> model;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ScaleTo(const Vec3& scale);

  Vec3 modelOriginalScale_{1};
  TweenRef modelScaleTween_;
};

}  // namespace ps
