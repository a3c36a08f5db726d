// The food street drawn as the player sees it on arriving from a finished buffet: at a phone's 540 x 960, a
// taller phone's 540 x 1260 and a wide 1280 x 720 window, then with the sheet open on the open buffet and on the
// locked sushi bar. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's
// temporary folder) for people to look at; the checks make sure the ground reaches past every edge, that every
// building shows whole, and that the sheets' texts fit and their buttons can be hit.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../gl/gl_fixture.h"
#include "../hud/text_checks.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/restaurant.h"
#include "progression/restaurant_ui.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/food_mall/food_mall_scene.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class FoodMallLookTest : public GlTest {
 protected:
  void Open(int width, int height) {
    world_.reset();
    world_ =
        OpenHeadlessScene({.seed = 5, .dataDir = data.path(), .width = width, .height = height}, kit::kFoodMallScene,
                          {{kit::kFoodMallScene, BuildFoodMallScene},
                           // The buffet's progress is all the street reads of it.
                           {kBuffetScene, [](World& w) { w.CreateObject("Buffet"); }}});
    camera_ = Camera::Main(*world_);
  }
  // The street as a player who has just finished the buffet finds it.
  void OpenAfterTheBuffet(int width, int height) {
    Open(width, height);
    GameSaver::Instance()->SetData("v3-BuffetLevels",
                                   R"({"firstOpen":false,"level":13,"experience":90000,"title":"Buffet Legend"})");
    Open(width, height);
    Frames(90);
  }
  int VoidPixels() const { return GlTest::VoidPixels(camera_->background); }
  // Every corner of a building's lot and the top of its food model lie inside the picture.
  void ExpectWholeOnScreen(const Restaurant& building) {
    const Vec3 foot = building.transform().position();
    for (const Vec3 corner :
         {Vec3{-3.4f, 0, 0}, Vec3{3.4f, 0, 0}, Vec3{-3.4f, 0, 5.4f}, Vec3{3.4f, 0, 5.4f}, Vec3{0, 4.8f, 0}}) {
      const Vec3 p = camera_->WorldToScreenPoint(foot + corner);
      EXPECT_TRUE(p.x >= 0 && p.x <= static_cast<float>(width_) && p.y >= 0 && p.y <= static_cast<float>(height_))
          << building.sceneName << " at " << corner.x << ", " << corner.y << ", " << corner.z;
    }
  }
  UiElement& Hud() { return world_->Find("Hud")->GetComponent<UiDocumentComponent>()->root(); }
  void OpenSheet(Restaurant& building) {
    Hub::emit(HubEvent::EnterRestaurantMenu, Ref<Object>(&building));
    Frames(90);  // the slide and the building's own camera
  }
  void ExpectSheetReads(bool open) {
    UiElement& menu = *Hud().Q(RestaurantUI::kMenuName);
    EXPECT_GT(ExpectShownTextFits(menu, world_->Get<UiPanel>().panelSize(), /*wrapped=*/true), 2);
    for (Button* button : menu.QueryAll<Button>())
      if (ShownOnScreen(button)) EXPECT_GE(button->worldBound().height, 44) << button->name();
    EXPECT_EQ(ShownOnScreen(Hud().Q(RestaurantUI::kTravelName)), open);
    EXPECT_EQ(ShownOnScreen(Hud().Q(RestaurantUI::kLockedName)), !open);
  }
  TempDir data;
};

TEST_F(FoodMallLookTest, TheStreetShowsEveryBuildingWholeAtEveryWindowShape) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& size : {Size{"food_mall_540x960", 540, 960}, Size{"food_mall_540x1260", 540, 1260},
                           Size{"food_mall_1280x720", 1280, 720}}) {
    SCOPED_TRACE(size.name);
    OpenAfterTheBuffet(size.width, size.height);
    DrawScreen(size.name);
    EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
    for (const Restaurant* building : world_->FindObjectsOfType<Restaurant>()) ExpectWholeOnScreen(*building);
    // The rim before the buffet's door is the open colour.
    const std::vector<Restaurant*> buildings = world_->FindObjectsOfType<Restaurant>();
    const Rgba open = PixelAt(buildings[0]->transform().position() + Vec3{-3.0f, 0.06f, -0.8f});
    EXPECT_GT(open.g, open.r + 30) << "the open buffet's lot has a green rim";
  }
}

TEST_F(FoodMallLookTest, TheSheetOnAnOpenAndOnALockedRestaurantReadsClearly) {
  OpenAfterTheBuffet(540, 960);
  const std::vector<Restaurant*> buildings = world_->FindObjectsOfType<Restaurant>();
  OpenSheet(*buildings[0]);
  DrawScreen("food_mall_sheet_open_540x960");
  ExpectSheetReads(true);
  const UiElement& travel = *Hud().Q(RestaurantUI::kTravelName);
  const Rect r = travel.worldBound();
  const Vec2 s = world_->Get<UiPanel>().PanelToScreen({r.x + r.width * 0.15f, r.y + r.height * 0.3f});
  const Rgba green = Pixel(static_cast<int>(s.x), height_ - 1 - static_cast<int>(s.y));
  EXPECT_GT(green.g, green.r + 40) << "the travel button is green";

  Hub::emit(HubEvent::ExitRestaurantMenu, Ref<Object>(buildings[0]));
  Frames(60);
  OpenSheet(*buildings[1]);
  DrawScreen("food_mall_sheet_locked_540x960");
  ExpectSheetReads(false);
}

}  // namespace
}  // namespace ps::test
