#pragma once
// The value a tween animates, packed into four lanes so that one tween type serves numbers, vectors, colours
// and rotations. Lanes are doubles so that a double tween keeps its precision.
#include <cstdint>
#include <type_traits>

#include "engine/core/math.h"

namespace ps {

enum class ValueKind : uint8_t { None, Float, Double, Int, Int64, Vec2, Vec3, Color, Quat };

struct TweenValue {
  double lane[4] = {0, 0, 0, 0};
};

template <class T>
constexpr ValueKind ValueKindOf() {
  if constexpr (std::is_same_v<T, float>) return ValueKind::Float;
  if constexpr (std::is_same_v<T, double>) return ValueKind::Double;
  if constexpr (std::is_same_v<T, int>) return ValueKind::Int;
  if constexpr (std::is_same_v<T, int64_t>) return ValueKind::Int64;
  if constexpr (std::is_same_v<T, Vec2>) return ValueKind::Vec2;
  if constexpr (std::is_same_v<T, Vec3>) return ValueKind::Vec3;
  if constexpr (std::is_same_v<T, Color>) return ValueKind::Color;
  if constexpr (std::is_same_v<T, Quat>) return ValueKind::Quat;
  return ValueKind::None;
}

inline TweenValue Pack(double v) { return {{v, 0, 0, 0}}; }
inline TweenValue Pack(float v) { return Pack(static_cast<double>(v)); }
inline TweenValue Pack(int v) { return Pack(static_cast<double>(v)); }
// Exact up to 2^53; money beyond that moves in steps of a few units.
inline TweenValue Pack(int64_t v) { return Pack(static_cast<double>(v)); }
inline TweenValue Pack(const Vec2& v) { return {{v.x, v.y, 0, 0}}; }
inline TweenValue Pack(const Vec3& v) { return {{v.x, v.y, v.z, 0}}; }
inline TweenValue Pack(const Color& c) { return {{c.r, c.g, c.b, c.a}}; }
inline TweenValue Pack(const Quat& q) { return {{q.x, q.y, q.z, q.w}}; }

template <class T>
T Unpack(const TweenValue& v) {
  const auto f = [&](int i) { return static_cast<float>(v.lane[i]); };
  if constexpr (std::is_same_v<T, double>) return v.lane[0];
  if constexpr (std::is_same_v<T, float>) return f(0);
  // Whole steps: the nearest integer, saturating so that no value can overflow.
  if constexpr (std::is_same_v<T, int>) return SaturateToInt32(std::round(v.lane[0]));
  if constexpr (std::is_same_v<T, int64_t>) return SaturateToInt64(std::round(v.lane[0]));
  if constexpr (std::is_same_v<T, Vec2>) return Vec2{f(0), f(1)};
  if constexpr (std::is_same_v<T, Vec3>) return Vec3{f(0), f(1), f(2)};
  if constexpr (std::is_same_v<T, Color>) return Color{f(0), f(1), f(2), f(3)};
  if constexpr (std::is_same_v<T, Quat>) return Quat{f(3), f(0), f(1), f(2)};
}

}  // namespace ps
