/*
 * Drives the fill value and scale of a pad's renderer and turns a price into a fill. Until
 * Remember has supplied a renderer, setting and scaling do nothing.
 */
#include "floor/drop_area.h"

#include <algorithm>

#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace ps {

void DropArea::Remember(MeshRenderer* renderer) {
  renderer_ = renderer;
  // Call this at rest: a scale read in mid-swell would become the resting size.
  if (renderer) originalScale_ = renderer->transform().localScale().x;
}

void DropArea::SetValue(float value) {
  if (renderer_) renderer_->material.value = value;
}

float DropArea::Value() const { return renderer_ ? renderer_->material.value : 0.0f; }

void DropArea::Grow(Tweens& tweens) { ScaleTo(tweens, originalScale_ * kGrowFactor); }

void DropArea::Rest(Tweens& tweens) { ScaleTo(tweens, originalScale_); }

void DropArea::CompleteTween() {
  if (scaleTween_) scaleTween_->Complete();
}

void DropArea::ScaleTo(Tweens& tweens, float scale) {
  // Two live tweens would pull the same scale towards different ends.
  if (scaleTween_) scaleTween_->Kill();
  if (!renderer_) return;
  scaleTween_ = tweens.Scale(renderer_->transform(), scale, kScaleSeconds).SetEase(Ease::OutSine);
}

float PaidFraction(int64_t remaining, int64_t full) {
  if (full == 0) return 1.0f;
  // With 25 of 100 remaining the fill is 1 - 0.25 = 0.75.
  const float fraction = 1.0f - static_cast<float>(remaining) / static_cast<float>(full);
  return std::clamp(fraction, 0.0f, 1.0f);
}

}  // namespace ps
