#pragma once
// The fill area of a pad the player pays into: its "_Value" shows how much is paid, and it swells a little
// while the player stands on it.
#include "engine/core/ref.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"

namespace ps {

class Tweens;

class DropArea {
 public:
  static constexpr float kGrowFactor = 1.12f;  // scale while the player stands on the pad
  static constexpr float kScaleSeconds = 0.2f;

  // Remembers the renderer's local scale (x) as the resting scale.
  void Remember(MeshRenderer* renderer);
  void SetValue(float value);
  float Value() const;
  void Grow(Tweens& tweens);
  void Rest(Tweens& tweens);
  // Jumps a running swell to its end.
  void CompleteTween();
  float originalScale() const { return originalScale_; }

 private:
  void ScaleTo(Tweens& tweens, float scale);

  Ref<MeshRenderer> renderer_;
  float originalScale_ = 1;
  TweenRef scaleTween_;
};

// The fill of a price: 1 − remaining / full, in single precision, clamped to [0, 1]; full at a price of 0.
float PaidFraction(int64_t remaining, int64_t full);

}  // namespace ps
