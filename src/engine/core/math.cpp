/*
 * Helpers for colours, rotations and arithmetic that stops at the limits of its type. The two
 * Euler conversions share one order of axes, so a change to one needs the same change in the
 * other.
 */
#include "engine/core/math.h"

namespace ps {

namespace {
float SrgbToLinear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
}  // namespace

Color Color::Hex(uint32_t rgb, float alpha) {
  // Hex colours are sRGB and are stored linear: 0x80 is 0.502 and becomes about 0.216. Alpha is
  // taken as it is.
  const auto channel = [&](int shift) { return SrgbToLinear(static_cast<float>((rgb >> shift) & 0xFFu) / 255.0f); };
  return {channel(16), channel(8), channel(0), alpha};
}

Color Lerp(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Quat EulerDegrees(const Vec3& degrees) { return EulerDegrees(degrees.x, degrees.y, degrees.z); }

Quat EulerDegrees(float x, float y, float z) {
  // qy * qx * qz. Most turns are about one axis (every spinning bill about y), and a turn by 0 is the identity,
  // so it is left out rather than computed and multiplied in.
  Quat q = y != 0 ? glm::angleAxis(y * kDegToRad, Vec3{0, 1, 0}) : Quat{1, 0, 0, 0};
  // Multiplied on the right, so a vector is rolled about z first, then pitched about x, then
  // turned about y.
  if (x != 0) q = q * glm::angleAxis(x * kDegToRad, Vec3{1, 0, 0});
  if (z != 0) q = q * glm::angleAxis(z * kDegToRad, Vec3{0, 0, 1});
  return q;
}

Vec3 ToEulerDegrees(const Quat& q) {
  // Inverse of qy * qx * qz (intrinsic y-x-z).
  const Mat4 m = glm::mat4_cast(q);
  // glm indexes by column, then row. Rounding can push the value just past 1, where asin would
  // return NaN.
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  const float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis and can't be told apart,
    // so the whole turn goes to yaw.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  // Negative angles move up by a full turn: -50 becomes 310.
  auto wrap = [](float deg) { return deg < 0 ? deg + 360.0f : deg; };
  return {wrap(x * kRadToDeg), wrap(y * kRadToDeg), wrap(z * kRadToDeg)};
}

Quat YawDegrees(float yaw) { return glm::angleAxis(yaw * kDegToRad, Vec3{0, 1, 0}); }

Quat LookRotation(const Vec3& direction, const Vec3& up) {
  if (glm::dot(direction, direction) < 1e-12f) return Quat{1, 0, 0, 0};
  const Vec3 f = glm::normalize(direction);
  Vec3 r = glm::cross(up, f);
  // A direction along up gives no sideways axis, so z stands in for up.
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3{0, 0, 1}, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  // The columns are the images of x, y and z, so the rotation takes +z to the direction.
  glm::mat3 m(r, u, f);
  return glm::quat_cast(m);
}

int32_t SaturateToInt32(double value) {
  if (std::isnan(value)) return 0;
  // Limits are tested before the cast, as casting a double outside the range is undefined. Inside
  // it the fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
  if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int64_t SaturateToInt64(double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; anything at or above it saturates.
  if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  // A sum overflows only when both numbers have the same sign, so the sign of b tells which limit
  // was passed.
  if (__builtin_add_overflow(a, b, &out))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return out;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t out;
  // A product with zero can't overflow, so comparing the signs is enough to choose the limit.
  if (__builtin_mul_overflow(a, b, &out))
    return ((a < 0) != (b < 0)) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return out;
}

}  // namespace ps
