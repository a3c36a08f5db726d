#pragma once
// Values that change over a particle's life or along a trail: keyed colours and keyed numbers, evaluated
// at t in 0..1 with straight blends between keys.
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace ps {

class Gradient {
 public:
  Gradient() = default;
  explicit Gradient(Color constant) : keys_{{0, constant}} {}
  // Keys are (t in 0..1, colour); given in any order.
  Gradient(std::initializer_list<std::pair<float, Color>> keys);
  static Gradient Fade(Color from, Color to) { return {{0, from}, {1, to}}; }
  Color Evaluate(float t) const;
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<std::pair<float, Color>> keys_;
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(float constant) : keys_{{0, constant}} {}
  Curve(std::initializer_list<std::pair<float, float>> keys);
  static Curve Line(float from, float to) { return {{0, from}, {1, to}}; }
  float Evaluate(float t) const;

 private:
  std::vector<std::pair<float, float>> keys_;
};

}  // namespace ps
