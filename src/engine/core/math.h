#pragma once
// Vector types of the whole engine. One unit is about a metre; angles are degrees unless a name says radians.
#define GLM_FORCE_XYZW_ONLY
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <limits>

namespace ps {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}
  // From an sRGB hex colour such as 0xF4C27A, converted to linear.
  static Color Hex(uint32_t rgb, float alpha = 1);
  Vec4 ToVec4() const { return {r, g, b, a}; }
  Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
  bool operator==(const Color&) const = default;
};
Color Lerp(const Color& a, const Color& b, float t);

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last).
Quat EulerDegrees(const Vec3& degrees);
Quat EulerDegrees(float x, float y, float z);
// Euler angles in degrees (x, y, z) of a rotation made by EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);
// Rotation about the vertical axis by yaw degrees.
Quat YawDegrees(float yaw);
// Rotation whose forward (+z) looks along direction, with up as the vertical.
Quat LookRotation(const Vec3& direction, const Vec3& up = {0, 1, 0});

// Float to integer conversions that saturate instead of overflowing (NaN becomes 0).
int32_t SaturateToInt32(double value);
int64_t SaturateToInt64(double value);
// Money sums saturate at the limits of 64 bits.
int64_t SaturatingAdd(int64_t a, int64_t b);
int64_t SaturatingMul(int64_t a, int64_t b);

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace ps
