#include "engine/ui/world_text.h"

#include <gtest/gtest.h>

#include "engine/scene/world.h"

namespace ps {
namespace {

TEST(WorldText, EmitsDistanceFieldQuadsFacingTheCameraOrLyingFlat) {
  World world;
  GameObject& pad = world.CreateObject("pad");
  pad.transform().SetPosition({2, 0, 3});
  auto& label = pad.AddComponent<WorldText>();
  label.text = "$25";
  label.size = 0.5f;

  ViewInfo view;
  view.cameraRight = {0, 0, -1};  // a camera looking along +x
  view.cameraUp = {0, 1, 0};
  DrawList list;
  label.Collect(list, view);
  ASSERT_EQ(list.sprites().size(), 1u);
  const auto& batch = list.sprites()[0];
  EXPECT_TRUE(batch.distanceField);
  EXPECT_EQ(batch.texture, FontLibrary::Shared().atlas());
  ASSERT_EQ(batch.vertices.size(), 12u);  // three glyphs, four corners each
  Vec3 lo(1e9f), hi(-1e9f);
  for (const SpriteVertex& v : batch.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  EXPECT_FLOAT_EQ(lo.x, 2);  // in the camera's plane
  EXPECT_FLOAT_EQ(hi.x, 2);
  EXPECT_NEAR((lo.z + hi.z) / 2, 3, 0.1);  // centred on the object
  EXPECT_LT(hi.y - lo.y, 0.5f * 1.2f);
  // Reading left to right on screen means running along the camera's right: towards -z here.
  EXPECT_GT(batch.vertices[0].position.z, batch.vertices[8].position.z);

  label.facing = WorldText::Facing::Flat;
  DrawList flat;
  label.Collect(flat, view);
  for (const SpriteVertex& v : flat.sprites()[0].vertices) EXPECT_FLOAT_EQ(v.position.y, 0);

  pad.SetLayer(3);
  view.cullingMask = ~(1u << 3);
  DrawList culled;
  label.Collect(culled, view);
  EXPECT_TRUE(culled.sprites().empty());
}

}  // namespace
}  // namespace ps
