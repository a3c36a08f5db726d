#pragma once
// Easing curves: how a tween's progress (0..1 of its time) maps to progress of its value. An eased value from
// A to B at time t is A + (B - A) * Evaluate(ease, t). Every curve gives 0 at t = 0 and 1 at t = 1; Back and
// Elastic overshoot in between.
#include <cstdint>
#include <vector>

namespace ps {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Curve,  // a keyframed EaseCurve, set with Tween::SetEase(curve)
};

// How far the Back eases overshoot: about 10 % of the way.
inline constexpr float kBackOvershoot = 1.70158f;

// The curve's value at t (0..1). Ease::Curve without a curve reads as Linear.
float Evaluate(Ease ease, float t);

// A curve drawn by hand: keyframes joined by cubic Hermite segments.
class EaseCurve {
 public:
  struct Key {
    float time = 0;        // 0..1, increasing from key to key
    float value = 0;       // usually 0 at the first key and 1 at the last
    float inTangent = 0;   // slope arriving at the key, value per unit of time
    float outTangent = 0;  // slope leaving the key
  };

  EaseCurve() = default;
  explicit EaseCurve(std::vector<Key> keys);
  // A straight line from (0, 0) to (1, 1).
  static EaseCurve Linear();

  // Before the first key it holds the first value, after the last key the last value.
  float Evaluate(float t) const;
  const std::vector<Key>& keys() const { return keys_; }

 private:
  std::vector<Key> keys_;
};

}  // namespace ps
