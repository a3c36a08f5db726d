// The food street as the game builds it: the four restaurants of the road in its order, each reading its
// progress only when the game has its scene, the building site's crane, and the way from the street into the
// buffet. This build has the buffet but none of the restaurants after it: the sushi bar stays locked even
// once the buffet is finished.
#include "scenes/food_mall/food_mall_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_document_component.h"
#include "floor/common_level_stats.h"
#include "floor/sushi_conveyor_stats.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "progression/future_restaurant.h"
#include "progression/restaurant.h"
#include "progression/restaurant_ui.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/kit/road.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/sushi/sushi_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

class FoodMallSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = MakeHeadlessWorld({.seed = 8, .dataDir = data.path()});
    world->RegisterScene(kit::kFoodMallScene, BuildFoodMallScene);
    world->RegisterScene(kBuffetScene, [](World& w) { w.CreateObject("Buffet"); });
    world->RegisterScene(kMainLoadingScene, [](World& w) { w.CreateObject("Loading"); });
    pilot = std::make_unique<FingerPilot>(*world);
  }
  void Open() {
    world->OpenSceneNow(kit::kFoodMallScene);
    pilot->Frames(5);
  }
  // The buffet's saved progress, read when the street opens next.
  void SaveBuffetLevel(int level) {
    GameSaver::Instance()->SetData("v3-BuffetLevels", "{\"firstOpen\":false,\"level\":" + std::to_string(level) +
                                                          ",\"experience\":90000,\"title\":\"Buffet Boss\"}");
  }
  std::vector<Restaurant*> Buildings() { return world->FindObjectsOfType<Restaurant>(); }
  UiElement& Hud() { return world->Find("Hud")->GetComponent<UiDocumentComponent>()->root(); }
  void TapBuilding(const Restaurant& building) {
    const Vec3 p = Camera::Main(*world)->WorldToScreenPoint(building.transform().position() + Vec3{0, 2, -1});
    pilot->Tap(Vec2{p.x, p.y});
    pilot->Frames(20);
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
};

TEST_F(FoodMallSceneTest, TheFourRestaurantsStandInTheOrderOfTheRoad) {
  Open();
  const std::vector<Restaurant*> buildings = Buildings();
  ASSERT_EQ(buildings.size(), 4u);
  for (size_t i = 0; i < buildings.size(); ++i) {
    const kit::RoadStop& stop = kit::kRoad[i + 1];
    SCOPED_TRACE(stop.scene);
    EXPECT_EQ(buildings[i]->sceneName, stop.scene);
    EXPECT_EQ(buildings[i]->GetRestaurantName(), stop.name);
    EXPECT_EQ(buildings[i]->previousRestaurant.Get(), i == 0 ? nullptr : buildings[i - 1]);
    EXPECT_FALSE(buildings[i]->foodModels.empty()) << "its food model on the roof pulses";
    EXPECT_TRUE(buildings[i]->virtualCamera);
    // Only a restaurant this game has reads its progress; the others stay locked.
    EXPECT_EQ(buildings[i]->commonLevelStats != nullptr, world->HasScene(stop.scene));
  }
  EXPECT_TRUE(buildings[0]->IsUnlocked());
  const auto* site = world->FindObjectOfType<FutureRestaurant>();
  ASSERT_NE(site, nullptr);
  EXPECT_TRUE(site->craneTop) << "the crane's top is a part of its own that turns";
}

TEST_F(FoodMallSceneTest, AFinishedBuffetLeadsOnlyToWhatThisGameHas) {
  Open();
  SaveBuffetLevel(13);
  Open();  // the street again, reading the buffet's progress
  const std::vector<Restaurant*> buildings = Buildings();
  EXPECT_EQ(buildings[0]->GetLevel(), 13);
  EXPECT_EQ(buildings[0]->GetPromotionTitle(), "Buffet Boss");
  EXPECT_FALSE(buildings[1]->IsUnlocked()) << "the sushi bar is not part of this game yet";
  EXPECT_GT(buildings[0]->GetTotalIncome(), 0);
}

TEST_F(FoodMallSceneTest, TheSushiBarsBuildingReadsItsBeltsLevelsOnceTheGameHasTheBar) {
  Open();
  EXPECT_TRUE(Buildings()[1]->sushiConveyorStats.empty()) << "a bar this game lacks has no belts to read";
  world->RegisterScene(kSushiScene, [](World& w) { w.CreateObject("Sushi"); });
  GameSaver::Instance()->SetData("v3-SushiBeltBStats", R"({"currentUpgradeLevel":3,"currentPrice":0})");
  Open();
  const Restaurant& bar = *Buildings()[1];
  ASSERT_EQ(bar.sceneName, kSushiScene);
  ASSERT_EQ(bar.sushiConveyorStats.size(), 2u);
  for (const auto& belt : bar.sushiConveyorStats) ASSERT_TRUE(belt && belt->loaded()) << belt->saveDataId;
  EXPECT_EQ(bar.sushiConveyorStats[0]->savedData.currentUpgradeLevel, 0);
  EXPECT_EQ(bar.sushiConveyorStats[1]->savedData.currentUpgradeLevel, 3);
  EXPECT_FLOAT_EQ(bar.sushiConveyorStats[1]->GetBeltSpeed(), bar.sushiConveyorStats[1]->upgradeData[3].beltSpeed);
}

TEST_F(FoodMallSceneTest, ATapOnTheBuffetAndItsTravelButtonOpenTheBuffet) {
  Open();
  DataHandler::Instance()->SetData(DataType::LastOpenedScene, "JuiceBar");
  TapBuilding(*Buildings()[0]);
  UiElement* travel = Hud().Q(RestaurantUI::kTravelName);
  ASSERT_NE(travel, nullptr);
  ASSERT_TRUE(travel->displayed());
  pilot->Tap(*travel->Q<Button>());
  EXPECT_EQ(DataHandler::Instance()->GetString(DataType::LastOpenedScene), kBuffetScene);
  EXPECT_TRUE(pilot->RunUntil([&] { return world->activeScene() == kBuffetScene; }, 2));
}

}  // namespace
}  // namespace ps
