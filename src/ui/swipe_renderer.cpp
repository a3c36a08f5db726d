/*
 * Moves the object along a looping figure built from two tweens, one for each axis, that run
 * together. Both setters share xz_: each writes its own axis and reuses the other's latest value.
 */
#include "ui/swipe_renderer.h"

#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"

namespace ps {

void SwipeRenderer::Start() {
  trailRenderer_ = gameObject().GetComponentInChildren<TrailRenderer>(true);
  if (trailRenderer_) trailRenderer_->Clear();
}

void SwipeRenderer::StartTweening() {
  StopTweening();
  xz_ = {-width / 2, 0};
  transform().SetLocalPosition({xz_.x, 0, xz_.y});
  if (trailRenderer_) trailRenderer_->Clear();  // the jump back leaves no line
  Tweens& tweens = world().Get<Tweens>();
  Ref<SwipeRenderer> self(*this);
  auto setX = [self](float x) {
    if (!self) return;
    self->xz_.x = x;
    self->transform().SetLocalPosition({x, 0, self->xz_.y});
  };
  auto setZ = [self](float z) {
    if (!self) return;
    self->xz_.y = z;
    self->transform().SetLocalPosition({self->xz_.x, 0, z});
  };
  // There and back at half of speed each, so one pass lasts exactly speed seconds.
  Tween& across =
      tweens.Float(-width / 2, width / 2, speed * 0.5f, setX).SetEase(Ease::InOutSine).SetLoops(2, LoopType::Yoyo);
  Sequence& wiggle = tweens.NewSequence();
  // Also lasts speed in total: 0.125 + 3 * 0.25 + 0.125 = 1. The odd loop count ends the yoyo at
  // -height / 2, where the last piece begins.
  wiggle.Append(tweens.Float(0, height / 2, speed * 0.125f, setZ).SetEase(Ease::OutSine))
      .Append(tweens.Float(height / 2, -height / 2, speed * 0.25f, setZ)
                  .SetEase(Ease::InOutSine)
                  .SetLoops(3, LoopType::Yoyo))
      .Append(tweens.Float(-height / 2, 0, speed * 0.125f, setZ).SetEase(Ease::InSine));
  Sequence& figure = tweens.NewSequence();
  figure.Append(across).Join(wiggle);
  figure.SetLoops(-1, LoopType::Restart).SetTarget(transform());
  tutorialTween_ = figure;
}

void SwipeRenderer::StopTweening() {
  if (tutorialTween_) tutorialTween_->Kill();
  tutorialTween_ = nullptr;
}

}  // namespace ps
