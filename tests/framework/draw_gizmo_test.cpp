// Gizmo icons: drawn only while the gizmo view is on and without shadows, one unit above their object, facing the
// camera and as large on screen near and far; every icon name the game uses has its model.
#include "framework/draw_gizmo.h"

#include <gtest/gtest.h>

#include "engine/render/model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace ps {
namespace {

class DrawGizmoTest : public ::testing::Test {
 protected:
  World world{WorldConfig{.assetDir = PLATESTACK_SOURCE_DIR "/assets"}};
  DrawGizmo& Marker(Vec3 at) {
    GameObject& o = world.CreateObject("Spawn");
    o.transform().SetPosition(at);
    return o.AddComponent<DrawGizmo>();
  }
  static ViewInfo ViewFrom(Vec3 camera) {
    ViewInfo view;
    view.cameraPosition = camera;
    return view;  // looking along +z, +y up
  }
};

TEST_F(DrawGizmoTest, DrawsNothingUnlessTheGizmoViewIsOn) {
  DrawGizmo& gizmo = Marker({0, 0, 10});
  DrawList list;
  gizmo.Collect(list, ViewFrom({0, 1, 0}));
  EXPECT_TRUE(list.meshes().empty());
  world.Get<GizmoView>().shown = true;
  gizmo.Collect(list, ViewFrom({0, 1, 0}));
  ASSERT_FALSE(list.meshes().empty());
  for (const DrawList::MeshItem& item : list.meshes()) {
    EXPECT_FALSE(item.material->castShadows);  // a marker floats over the floor, no part of the scene
    EXPECT_FALSE(item.material->receiveShadows);
  }
}

TEST_F(DrawGizmoTest, TheIconStandsOneUnitAboveFacingTheCameraAtTheSameSizeOnScreen) {
  DrawGizmo& gizmo = Marker({2, 0, 10});
  const Mat4 near = gizmo.IconMatrix(ViewFrom({2, 1, 5}));
  const Mat4 far = gizmo.IconMatrix(ViewFrom({2, 1, 0}));
  EXPECT_EQ(Vec3(near[3]), Vec3(2, 1, 10));
  // The icon's flat face (its +y) turns to the camera, its top (+z) to the screen's up.
  EXPECT_GT(glm::dot(glm::normalize(Vec3(near[1])), Vec3(0, 0, -1)), 0.999f);
  EXPECT_GT(glm::dot(glm::normalize(Vec3(near[2])), Vec3(0, 1, 0)), 0.999f);
  EXPECT_FLOAT_EQ(glm::length(Vec3(far[0])) / glm::length(Vec3(near[0])), 2.0f);
  EXPECT_GT(glm::determinant(near), 0);  // turned, not mirrored
}

TEST_F(DrawGizmoTest, IconNamesAreModelsOfTheGame) {
  EXPECT_EQ(DrawGizmo::IconModel("emoji-carrot.png"), "emoji_carrot");
  EXPECT_EQ(DrawGizmo::IconModel("icon_staff"), "icon_staff");
  EXPECT_NO_THROW(world.Get<ModelLibrary>().Get(DrawGizmo::IconModel(Marker({}).gizmoName)));
}

}  // namespace
}  // namespace ps
