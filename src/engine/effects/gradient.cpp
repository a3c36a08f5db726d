/*
 * Evaluates keyed colours and numbers through one shared routine. The constructors that take a
 * list sort its keys by time, and Sample relies on that order when it walks them and blends the
 * pair around t.
 */
#include "engine/effects/gradient.h"

#include <algorithm>

namespace ps {

namespace {

template <class Keys>
void SortKeys(Keys& keys) {
  // Stable, so keys with equal times keep the order they were given. Two keys at 0.5 make a hard
  // step: 0.5 itself gives the first, anything later starts from the second.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

// The two keys around t and how far t lies between them; the ends hold their value beyond them.
template <class Keys, class Blend>
auto Sample(const Keys& keys, float t, Blend blend) {
  if (t <= keys.front().first || keys.size() == 1) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].first) continue;
    const float span = keys[i].first - keys[i - 1].first;
    const float k = span > 0 ? (t - keys[i - 1].first) / span : 1.0f;
    return blend(keys[i - 1].second, keys[i].second, k);
  }
  return keys.back().second;
}

}  // namespace

Gradient::Gradient(std::initializer_list<std::pair<float, Color>> keys) : keys_(keys) { SortKeys(keys_); }

Color Gradient::Evaluate(float t) const {
  // Sample reads the front key, so an empty list must end here; opaque white changes nothing when
  // multiplied.
  if (keys_.empty()) return Color{};
  return Sample(keys_, t, [](const Color& a, const Color& b, float k) { return Lerp(a, b, k); });
}

Curve::Curve(std::initializer_list<std::pair<float, float>> keys) : keys_(keys) { SortKeys(keys_); }

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 1;
  return Sample(keys_, t, [](float a, float b, float k) { return a + (b - a) * k; });
}

}  // namespace ps
