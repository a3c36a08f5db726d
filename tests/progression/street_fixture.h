#pragma once
// A food street in miniature on a 540 x 960 screen: the hub, both stores, the HUD with the street's panel, the
// focus arbiter, the sheet, the back button, touch selection, and three buildings in a row seen from the
// front: "First" (no restaurant before it), "Second" (after First) and "Missing" (after Second, whose scene this
// world does not have). Their level tables are fixtures; the saved levels are written into the per-object store
// before the buildings read them. "First", "Second" and the loading scene are registered as empty scenes, so
// that a travel can be seen to arrive.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_document_component.h"
#include "floor/common_level_stats.h"
#include "floor/station_stats.h"
#include "framework/camera_handler.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/food_mall_controller.h"
#include "progression/food_mall_manager.h"
#include "progression/food_mall_ui.h"
#include "progression/restaurant.h"
#include "progression/restaurant_ui.h"
#include "scenes/loading/loading_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/temp_dir.h"
#include "support/ui_shows.h"
#include "ui/hud_builder.h"
#include "ui/hud_panel.h"

namespace ps::test {

inline constexpr const char* kStreetScene = "Street";

// Writes saved records into the per-object store as the scene wakes, before any building reads them.
class SeedSaves : public Component {
 public:
  std::map<std::string, std::string> records;
  void Awake() override {
    for (const auto& [id, text] : records) GameSaver::Instance()->SetData(id, text);
  }
};

// A level table of one row: `perMinute` money of idle income per minute at idle-income level 0, each idle-income
// level multiplying it by `growth`.
inline std::shared_ptr<CommonLevelStats> FixtureLevels(const std::string& id, float perMinute, double growth = 1.1) {
  auto stats = std::make_shared<CommonLevelStats>();
  stats->saveDataId = id;
  stats->statsData.rewardModifier = 1;
  stats->statsData.idleIncomeMultiplierModifier = growth;
  stats->statsData.incomePerMinute2 = {Reward(perMinute)};
  return stats;
}

// The saved record of a restaurant at `level` (from 0), played, with an idle-income level and a title.
inline std::string LevelRecord(int level, int idleIncomeLevel = 0, const std::string& title = "Head Cook") {
  return "{\"firstOpen\":false,\"level\":" + std::to_string(level) + ",\"title\":\"" + title +
         "\",\"experience\":500,\"tutorialStepIndex\":0,\"idleIncomeMultiplierLevel\":" +
         std::to_string(idleIncomeLevel) + "}";
}

struct StreetSetup {
  int firstLevel = 0;
  int secondLevel = 0;
  int firstIdleIncomeLevel = 0;
  float firstPerMinute = 10;
  double firstGrowth = 1.1;
};

class StreetTest : public ::testing::Test {
 protected:
  static constexpr Vec3 kCameraAt{0, 9, -12};
  static constexpr Vec3 kBuildingsAt{0, 0, 6};
  static constexpr float kSpacing = 6;

  StreetTest() {
    Log::SetObserver([this](LogLevel level, std::string_view message) {
      // A first start's empty data folder is no fault of the street.
      if (level == LogLevel::Error && message != "There is no save data!") errors.emplace_back(message);
    });
  }
  ~StreetTest() override {
    pilot.reset();
    world.reset();
    Log::SetObserver({});
  }

  void Open(StreetSetup setup = {}) {
    setup_ = std::move(setup);
    pilot.reset();
    world.reset();
    world = OpenHeadlessScene({.seed = 4, .dataDir = dir.path()}, kStreetScene,
                              {{kStreetScene, [this](World& w) { Build(w); }},
                               {"First", [](World& w) { w.CreateObject("FirstRestaurant"); }},
                               {"Second", [](World& w) { w.CreateObject("SecondRestaurant"); }},
                               {kMainLoadingScene, [](World& w) { w.CreateObject("Loading"); }}});
    pilot = std::make_unique<FingerPilot>(*world);
    pilot->Frames(3);
  }

  void Build(World& w) {
    w.CreateObject("hub").AddComponent<Hub>();
    auto& data = w.CreateObject("data").AddComponent<DataHandler>();
    data.initialData = InitialData::Load(w);
    w.CreateObject("saver").AddComponent<GameSaver>();
    auto& seed = w.CreateObject("seed").AddComponent<SeedSaves>();
    seed.records["v3-FirstLevels"] = LevelRecord(setup_.firstLevel, setup_.firstIdleIncomeLevel);
    seed.records["v3-SecondLevels"] = LevelRecord(setup_.secondLevel);
    seed.records["v3-MissingLevels"] = LevelRecord(0);
    seed.records["v3-FirstCrateStats"] = R"({"currentUpgradeLevel":2,"currentPrice":0})";
    w.CreateObject("manager").AddComponent<FoodMallManager>();

    GameObject& main = w.CreateObject("camera");
    main.transform().SetPosition(kCameraAt);
    main.transform().SetRotation(LookRotation(glm::normalize(kBuildingsAt + Vec3{0, 1.5f, 0} - kCameraAt)));
    auto& camera = main.AddComponent<Camera>();
    camera.isMain = true;
    camera.fieldOfView = 50;

    hud = BuildHud(w, {.loadingScreen = false, .tutorialHand = false, .moneyModel = ""});
    AddHudPanel(*hud.hud, "ui/food_mall.xml");
    w.CreateObject("focus").AddComponent<FocusHandler>();
    sheet = &w.CreateObject("sheet").AddComponent<RestaurantUI>();
    sheet->loadingSceneFeedback = LoadEffect(w, "travel");
    back = &w.CreateObject("back").AddComponent<FoodMallUI>();
    back->loadingSceneFeedback = LoadEffect(w, "back");
    back->fallbackScene = kMainLoadingScene;
    controller = &w.CreateObject("controller").AddComponent<FoodMallController>();

    first = &AddBuilding(w, "First", -1, FixtureLevels("FirstLevels", setup_.firstPerMinute, setup_.firstGrowth));
    first->conveyorSourceStats.push_back(firstCrate = std::make_shared<ConveyorSourceStats>());
    firstCrate->saveDataId = "FirstCrateStats";
    firstCrate->upgradeData.resize(4);
    second = &AddBuilding(w, "Second", 0, FixtureLevels("SecondLevels", 5));
    missing = &AddBuilding(w, "Missing", 1, FixtureLevels("MissingLevels", 5));
    second->previousRestaurant = *first;
    missing->previousRestaurant = *second;
  }

  // A scene load a moment after the tap, as the street's own travel sounds first.
  static FeedbackPlayer& LoadEffect(World& w, const char* name) {
    auto& effect = w.CreateObject(name).AddComponent<FeedbackPlayer>();
    effect.entries.push_back({.delay = 0.3f, .action = SceneFeedback{.scene = kMainLoadingScene}});
    return effect;
  }

  Restaurant& AddBuilding(World& w, const std::string& scene, int column, std::shared_ptr<CommonLevelStats> stats) {
    GameObject& root = w.CreateObject(scene + "Building");
    root.transform().SetPosition(kBuildingsAt + Vec3{kSpacing * static_cast<float>(column), 0, 0});
    auto& box = root.AddComponent<BoxCollider>();
    box.size = {4, 3, 3};
    box.center = {0, 1.5f, 0};
    GameObject& model = w.CreateObject("Model", &root.transform());
    GameObject& food = w.CreateObject("Food", &model.transform());
    food.transform().SetLocalScale(Vec3{2});
    GameObject& view = w.CreateObject("View", &root.transform());
    auto& camera = view.AddComponent<VirtualCamera>();
    camera.priority = 0;
    auto& restaurant = root.AddComponent<Restaurant>();
    restaurant.sceneName = scene;
    restaurant.restaurantName = scene + " Place";
    restaurant.commonLevelStats = std::move(stats);
    restaurant.model = model.transform();
    restaurant.foodModels.emplace_back(food.transform());
    restaurant.virtualCamera = camera;
    return restaurant;
  }

  // The middle of a building's front on the screen, in pixels with y from the bottom.
  Vec2 ScreenPointOf(const Restaurant& restaurant) const {
    const Vec3 p = Camera::Main(*world)->WorldToScreenPoint(restaurant.transform().position() + Vec3{0, 1.5f, 0});
    return {p.x, p.y};
  }
  void TapBuilding(const Restaurant& restaurant) {
    pilot->Tap(ScreenPointOf(restaurant));
    pilot->Frames(20);  // the sheet's slide
  }

  UiElement& Root() { return hud.hud->GetComponent<UiDocumentComponent>()->root(); }
  template <class T = UiElement>
  T& El(const char* name) {
    T* e = Root().Q<T>(name);
    if (!e) throw std::runtime_error(std::string("no element ") + name);
    return *e;
  }
  // Whether an element shows, with every parent.
  bool Shown(const char* name) { return ShowsOnScreen(&El(name)); }
  std::string Text(const char* name) { return El<Label>(name).text(); }
  Button& ButtonIn(const char* name) {
    UiElement& holder = El(name);
    if (auto* b = dynamic_cast<Button*>(&holder)) return *b;
    Button* b = holder.Q<Button>();
    if (!b) throw std::runtime_error(std::string("no button in ") + name);
    return *b;
  }
  void Store(const std::string& scene) { DataHandler::Instance()->SetData(DataType::LastOpenedScene, scene); }
  // As the street's store holds it; after the street is left, open it again to read what was saved.
  std::string Stored() {
    if (!DataHandler::Instance()) throw std::runtime_error("no store: the street was left");
    return DataHandler::Instance()->GetString(DataType::LastOpenedScene);
  }
  bool RunUntilScene(const std::string& scene) {
    return pilot->RunUntil([&] { return world->activeScene() == scene; }, 2);
  }

  TempDir dir;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
  std::vector<std::string> errors;
  StreetSetup setup_;
  HudParts hud;
  RestaurantUI* sheet = nullptr;
  FoodMallUI* back = nullptr;
  FoodMallController* controller = nullptr;
  Restaurant* first = nullptr;
  std::shared_ptr<ConveyorSourceStats> firstCrate;  // one of First's station tables
  Restaurant* second = nullptr;
  Restaurant* missing = nullptr;
};

}  // namespace ps::test
