#include "ui/swipe_hint_frame.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_panel.h"

namespace ps::test {
namespace {

constexpr float kFieldOfView = 40;
constexpr Vec3 kPlane{0, -0.6f, 10};

struct Framed {
  float halfWidth;    // world units the view spans either side of its middle, at the plane's distance
  float aboveBottom;  // panel units from the screen's bottom edge up to the figure's middle
  float fieldOfView;
  Vec3 plane;
};

// The hint's rig on a screen of the given size, after one frame.
Framed FrameOn(int width, int height) {
  World world;
  world.Get<Screen>().Resize(width, height);
  const Vec2 panel = world.Get<UiPanel>().panelSize();
  GameObject& rig = world.CreateObject("SwipeHint");
  auto& camera = world.CreateObject("SwipeHintCamera", &rig.transform()).AddComponent<Camera>();
  camera.fieldOfView = kFieldOfView;
  GameObject& plane = world.CreateObject("SwipePlane", &rig.transform());
  auto& frame = rig.AddComponent<SwipeHintFrame>();
  frame.camera = camera;
  frame.plane = plane.transform();
  frame.fieldOfView = kFieldOfView;
  frame.planePosition = kPlane;
  world.Frame(1.0 / 60);
  const Vec3 at = plane.transform().localPosition();
  const float halfHeight = at.z * std::tan(glm::radians(camera.fieldOfView) / 2);
  return {.halfWidth = halfHeight * static_cast<float>(width) / static_cast<float>(height),
          .aboveBottom = (halfHeight + at.y) / (2 * halfHeight) * panel.y,
          .fieldOfView = camera.fieldOfView,
          .plane = at};
}

// On a phone taller than 9:16 the sweep keeps its share of the screen's width and its height above the words at
// the bottom; on 9:16 and on wider screens the hint stays as it was set up.
TEST(SwipeHintFrame, TheFigureKeepsItsWidthAndItsPlaceAboveTheBottomOnTallScreens) {
  const Framed phone = FrameOn(540, 960);
  EXPECT_FLOAT_EQ(phone.fieldOfView, kFieldOfView);
  EXPECT_FLOAT_EQ(phone.plane.y, kPlane.y);
  for (const auto& [width, height] : {std::pair{540, 1260}, std::pair{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const Framed tall = FrameOn(width, height);
    EXPECT_GT(tall.fieldOfView, kFieldOfView);
    EXPECT_NEAR(tall.halfWidth, phone.halfWidth, 1e-3f) << "the sweep spans as much of the width";
    EXPECT_NEAR(tall.aboveBottom, phone.aboveBottom, 0.05f) << "as far above the bottom edge";
    EXPECT_FLOAT_EQ(tall.plane.z, kPlane.z) << "the figure keeps its size";
  }
  const Framed wide = FrameOn(1280, 720);
  EXPECT_FLOAT_EQ(wide.fieldOfView, kFieldOfView);
  EXPECT_FLOAT_EQ(wide.plane.y, kPlane.y);
}

}  // namespace
}  // namespace ps::test
