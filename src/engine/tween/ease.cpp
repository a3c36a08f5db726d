/*
 * Turns progress t into eased progress, either by a fixed formula picked by an Ease value or by
 * interpolating the sorted keys of an EaseCurve. Formulas such as the powers are written once as
 * an In curve, and Out and InOut derive the other two forms from it; bounce starts from its Out
 * form instead. The free Evaluate has no keys at hand, so Ease::Curve passes t through there, and
 * a caller that holds a curve asks the EaseCurve itself.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/math.h"

namespace ps {

namespace {

// Four parabolas that meet at 1. The first climbs from 0 and reaches 1 at t = 1 / 2.75, because
// 7.5625 is 2.75 squared. Each later arc dips to its floor at its centre: at t = 2 / 2.75 the
// second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
  constexpr float kScale = 7.5625f;
  constexpr float kSpan = 2.75f;
  const auto arc = [&](float centre, float floor) {
    const float u = t - centre / kSpan;
    return kScale * u * u + floor;
  };
  if (t < 1 / kSpan) return kScale * t * t;
  if (t < 2 / kSpan) return arc(1.5f, 0.75f);
  if (t < 2.5f / kSpan) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

// In and out halves built from an In curve: the first half speeds up, the second slows down.
template <class In>
float InOut(float t, In in) {
  // With a square curve, t = 0.25 gives 0.25 / 2 = 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InPow(float t, int power) { return std::pow(t, static_cast<float>(power)); }

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }

float InElastic(float t) {
  constexpr float kPeriod = 2 * kPi / 3;
  // The ends are pinned because the formula misses 0 slightly at t = 0 and meets 1 only within
  // rounding.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kPeriod);
}

// With an overshoot of 1.70158 the curve dips to about -0.1 near t = 0.42 before it rises to 1.
float InBack(float t, float overshoot) { return (overshoot + 1) * t * t * t - overshoot * t * t; }

// A t just above 1 would make the root's argument negative and the result NaN, hence the max.
float InCirc(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }

// Every Out curve is the In curve turned half a turn about (0.5, 0.5).
template <class In>
float Out(float t, In in) {
  return 1 - in(1 - t);
}

}  // namespace

float Evaluate(Ease ease, float t) {
  const auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  const auto pow = [](int p) { return [p](float x) { return InPow(x, p); }; };
  const auto back = [](float x) { return InBack(x, kBackOvershoot); };
  // InOutBack overshoots by the same share on both halves, which needs a larger constant.
  const auto backInOut = [](float x) { return InBack(x, kBackOvershoot * 1.525f); };
  const auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return sine(t);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return pow(2)(t);
    case Ease::OutQuad:
      return Out(t, pow(2));
    case Ease::InOutQuad:
      return InOut(t, pow(2));
    case Ease::InCubic:
      return pow(3)(t);
    case Ease::OutCubic:
      return Out(t, pow(3));
    case Ease::InOutCubic:
      return InOut(t, pow(3));
    case Ease::InQuart:
      return pow(4)(t);
    case Ease::OutQuart:
      return Out(t, pow(4));
    case Ease::InOutQuart:
      return InOut(t, pow(4));
    case Ease::InQuint:
      return pow(5)(t);
    case Ease::OutQuint:
      return Out(t, pow(5));
    case Ease::InOutQuint:
      return InOut(t, pow(5));
    case Ease::InExpo:
      return InExpo(t);
    case Ease::OutExpo:
      return Out(t, InExpo);
    case Ease::InOutExpo:
      return InOut(t, InExpo);
    case Ease::InCirc:
      return InCirc(t);
    case Ease::OutCirc:
      return Out(t, InCirc);
    case Ease::InOutCirc:
      return InOut(t, InCirc);
    case Ease::InBack:
      return back(t);
    case Ease::OutBack:
      return Out(t, back);
    case Ease::InOutBack:
      // The larger constant dips to about -0.2, which InOut halves to -0.1, the depth of plain
      // InBack.
      return InOut(t, backInOut);
    case Ease::InElastic:
      return InElastic(t);
    case Ease::OutElastic:
      return Out(t, InElastic);
    case Ease::InOutElastic:
      return InOut(t, InElastic);
    case Ease::InBounce:
      return bounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(t, bounce);
    case Ease::Curve:
      return t;
  }
  return t;
}

// Evaluate's binary search relies on this order. Equal times pass the check and make the value
// jump.
EaseCurve::EaseCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
  assert(std::is_sorted(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; }));
}

EaseCurve EaseCurve::Linear() { return EaseCurve({{0, 0, 1, 1}, {1, 1, 1, 1}}); }

float EaseCurve::Evaluate(float t) const {
  if (keys_.empty()) return t;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The search steps over keys at exactly t: with keys at 0, 0.5, 0.5 and 1, t = 0.5 starts from
  // the second 0.5 key. The end checks above keep both neighbours inside the vector.
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Key& k) { return x < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  // Cubic Hermite between the two keys, with the tangents scaled to the segment's length.
  const float s = (t - a.time) / span;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // At s = 0.5 the values weigh 0.5 each and the tangents 0.125 and -0.125 times the span.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
         (s3 - s2) * span * b.inTangent;
}

}  // namespace ps
