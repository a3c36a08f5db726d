#pragma once
// The tutorial's swiping hand: an object with a trail that traces a wide sweep left and right with a quick
// wiggle up and down, so the trail draws the gesture the player is to make.
#include "engine/core/ref.h"
#include "engine/effects/trail_renderer.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

namespace ps {

class SwipeRenderer : public Component {
 public:
  float width = 12;    // span of the sweep along local x
  float height = 5;    // span of the wiggle along local z
  float speed = 1.5f;  // seconds of one pass of the figure

  void Start() override;
  // Starts the figure from its beginning, replacing a running one.
  void StartTweening();
  void StopTweening();
  Tween* tutorialTween() const { return tutorialTween_.Get(); }

 private:
  TweenRef tutorialTween_;
  Ref<TrailRenderer> trailRenderer_;
  Vec2 xz_{0};  // the latest local x and z
};

}  // namespace ps
