#pragma once
// The marker of a tutorial step: a bright arrow over the thing to use. While enabled its model bobs from its
// rest position up by a metre and back (or, as a direction arrow, sideways by 0.6 m), half a second each way.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class TutorialArrow : public Component {
 public:
  static constexpr float kBobSeconds = 0.5f;
  static constexpr Vec3 kBob{0, 1, 0};
  static constexpr Vec3 kSideBob{0, 0, -0.6f};

  Ref<Transform> model;  // what bobs; the arrow's own transform when unset
  bool directionArrow = false;

  void Awake() override;
  void Enable();
  void Disable();
  bool IsShown() const;
  Vec3 restPosition() const { return restPosition_; }

 private:
  Transform& Model();
  Vec3 restPosition_{};
};

}  // namespace ps
