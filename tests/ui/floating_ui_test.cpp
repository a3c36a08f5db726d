/*
 * Tests the layer that keeps UI items over objects in the scene. Emitters register their object's
 * transform with the layer, which places the item's element at the object's position as the main
 * camera sees it, and the tests find the item again by that transform. They cover placing, radial
 * progress, visibility and the item's life from registration to the object's destruction. Changes
 * show in layout and resolved styles only after frames have been stepped.
 */
#include "ui/floating_ui.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_template.h"
#include "ui/hud_fixture.h"

namespace ps::test {
namespace {

class FloatingUITest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    GameObject& cam = world.CreateObject("Camera");
    // The camera looks from (0, 10, -10) straight at the origin, so an object placed there appears
    // in the exact middle of the screen.
    cam.transform().SetPositionAndRotation({0, 10, -10}, LookRotation(Vec3{0, -10, 10}));
    cam.AddComponent<Camera>().isMain = true;
    Frames(1);
  }
  // Returns an object whose emitter has already registered; its item can be looked up by the
  // object's transform.
  GameObject& Station(const std::string& templateName, Vec3 at = {0, 0, 0}) {
    world.BeginBatch();  // the template is set before the emitter wakes, as a scene sets it
    GameObject& g = world.CreateObject("Station");
    g.transform().SetPosition(at);
    auto& emitter = g.AddComponent<FloatingUIEmitter>();
    emitter.visualTreeAsset = UiTemplate::LoadFile(std::string(PLATESTACK_SOURCE_DIR "/assets/ui/") + templateName);
    world.EndBatch();
    Frames(2);
    EXPECT_TRUE(layer().Find(g.transform())) << "registered when first enabled";
    return g;
  }
  FloatingUI& layer() { return *FloatingUI::Instance(); }
};

TEST_F(FloatingUITest, AnItemOfAnObjectInTheMiddleOfTheScreenIsCentredThere) {
  GameObject& station = Station("radial_progress.xml");
  layer().SetRadialProgress(station.transform(), 0.3f);
  Frames(2);
  ASSERT_TRUE(layer().Find(station.transform()));
  const UiElement& item = *layer().Find(station.transform())->element;
  // The rectangle is copied, so it keeps the old position for comparison when the object moves
  // later.
  const Rect r = item.layout();
  const Vec2 panel = world.Get<UiPanel>().panelSize();
  EXPECT_NEAR(r.x, panel.x / 2 - r.width / 2, 0.5f);
  EXPECT_NEAR(r.y, panel.y / 2 - r.height / 2, 0.5f);
  EXPECT_GT(r.width, 0);
  // Placed again with nothing moved, it changes nothing, so the layer is not laid out anew every frame ...
  layer().PlaceItems();
  EXPECT_FALSE(layer().floatingRoot()->root().changed());
  // ... and it still follows its object.
  station.transform().SetPosition({2, 0, 0});
  Frames(2);
  // The camera's right is the world's x axis, so a move along x shifts the item sideways and
  // leaves its height on the screen unchanged.
  EXPECT_GT(item.layout().x, r.x + 10);
  EXPECT_NEAR(item.layout().y, r.y, 0.5f);
}

TEST_F(FloatingUITest, ARadialItemSweepsTwoHalfDiscs) {
  GameObject& station = Station("radial_progress.xml");
  // Progress is a share of 360 degrees, and the first disc takes the first 180. So 0.25 turns disc
  // 1 by 90 and leaves disc 2 hidden, while 0.75 is 270 degrees: 180 on disc 1 and 90 on disc 2.
  const struct {
    float value;
    bool shown, disc2Visible;
    float disc1, disc2;  // degrees
  } cases[] = {
      {0, false, false, 0, 0}, {0.25f, true, false, 90, 0}, {0.75f, true, true, 180, 90}, {1, true, true, 180, 180}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    layer().SetRadialProgress(station.transform(), c.value);
    Frames(1);
    ASSERT_TRUE(layer().Find(station.transform()));
    UiElement& item = *layer().Find(station.transform())->element;
    ASSERT_TRUE(layer().Find(station.transform())->isRadialProgress);
    EXPECT_EQ(item.displayed(), c.shown);
    // At zero progress the whole item is hidden, so the angles of its discs are not checked.
    if (!c.shown) continue;
    EXPECT_NEAR(item.Q("Disc1")->resolvedStyle().rotate, c.disc1, 1e-3f);
    EXPECT_NEAR(item.Q("Disc2")->resolvedStyle().rotate, c.disc2, 1e-3f);
    EXPECT_EQ(item.Q("Disc2")->resolvedStyle().visible, c.disc2Visible);
  }
}

// A radial item is shown exactly while it has progress, also after its emitter showed or hid it: an empty ring
// brought back with its object would draw a stray half disc.
TEST_F(FloatingUITest, ARadialItemsProgressDecidesWhetherItShows) {
  GameObject& station = Station("radial_progress.xml");
  const UiElement& item = *layer().Find(station.transform())->element;
  Frames(1);
  ASSERT_FALSE(item.displayed()) << "no progress yet";
  // Switching off and on runs the emitter's hide and show, and the show must not bring up a ring
  // without progress.
  station.SetActive(false);
  station.SetActive(true);
  Frames(1);
  EXPECT_FALSE(item.displayed()) << "enabled again with no progress";
  layer().SetRadialProgress(station.transform(), 0.4f);
  Frames(1);
  ASSERT_TRUE(item.displayed());
  layer().SetVisibility(station.transform(), false);
  Frames(1);
  EXPECT_TRUE(item.displayed()) << "progress to draw keeps it up";
}

TEST_F(FloatingUITest, AnEmitterRegistersOnceAndFollowsItsObjectsLife) {
  GameObject& station = Station("radial_progress.xml");
  const FloatingItem* item = layer().Find(station.transform());
  ASSERT_TRUE(item);
  const UiElement* element = item->element.Get();
  const int children = layer().floatingRoot()->childCount();
  station.SetActive(false);
  Frames(1);
  EXPECT_FALSE(element->displayed());
  station.SetActive(true);
  layer().SetRadialProgress(station.transform(), 0.5f);
  Frames(1);
  EXPECT_TRUE(element->displayed());
  EXPECT_EQ(layer().floatingRoot()->childCount(), children) << "no second registration";
  const int warnings = Log::WarningCount();
  // A second registration of the same transform is refused with a false result and one warning,
  // and the first item stays.
  EXPECT_FALSE(
      layer().AddFloatingItem(station.transform(), station.GetComponent<FloatingUIEmitter>()->visualTreeAsset));
  EXPECT_EQ(Log::WarningCount(), warnings + 1);
  // The count is compared with its value before the destroy, so other items in the layer make no
  // difference.
  const size_t registered = layer().itemCount();
  // Taken while the item exists: the layer drops its entry with the object, so the item pointer
  // must not be used after the destroy.
  Ref<UiElement> left(item->element);
  world.Destroy(station);
  Frames(2);  // gone at the end of the first; its hidden style resolves in the next
  EXPECT_EQ(layer().itemCount(), registered - 1) << "the destroyed object is forgotten";
  ASSERT_TRUE(left);
  EXPECT_FALSE(left->displayed()) << "its element stays in the tree, hidden";
}

}  // namespace
}  // namespace ps::test
