#include "host/gl/shadow_map.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace ps {
namespace {

constexpr int kMapSize = 1024;

// The shadow map's texel coordinates of a world point when the camera stands at `eye`, looking at the floor.
Vec2 TexelOf(const Vec3& world, const Vec3& eye, float fieldOfView) {
  ShadowMap map;
  // Fit is arithmetic only; Init would allocate the depth texture.
  map.SetSizeForFitting(kMapSize);
  const Mat4 view = glm::lookAt(eye, eye + Vec3{0, -1, 1.2f}, Vec3{0, 1, 0});
  const Mat4 projection = glm::perspective(fieldOfView * kDegToRad, 540.0f / 960.0f, 0.3f, 200.0f);
  map.Fit(glm::inverse(projection * view), eye, glm::normalize(Vec3{-0.45f, -1, -0.55f}));
  const Vec4 p = map.textureMatrix() * Vec4(world, 1);
  return Vec2(p) * static_cast<float>(kMapSize);
}

TEST(ShadowMapTest, PanningMovesTheMapByWholeTexels) {
  // A shadow edge holds still only if the texel grid stays fixed on the floor as the camera pans.
  const Vec3 point{1.3f, 0, 2.7f};
  const Vec2 first = TexelOf(point, {0, 10, -9}, 40);
  for (float dx : {0.003f, 0.017f, 0.31f, 1.77f}) {
    const Vec2 moved = TexelOf(point, {dx, 10, -9 + dx * 0.5f}, 40);
    const Vec2 shift = moved - first;
    EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "pan " << dx;
    EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << "pan " << dx;
  }
}

TEST(ShadowMapTest, SmallZoomsKeepTheTexelSize) {
  const Vec3 a{0, 0, 0}, b{4, 0, 4};
  const float before = glm::length(TexelOf(b, {0, 10, -9}, 40) - TexelOf(a, {0, 10, -9}, 40));
  const float after = glm::length(TexelOf(b, {0, 10, -9}, 40.2f) - TexelOf(a, {0, 10, -9}, 40.2f));
  EXPECT_NEAR(before, after, 1e-3f);
}

}  // namespace
}  // namespace ps
