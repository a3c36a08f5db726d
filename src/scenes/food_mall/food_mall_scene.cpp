#include "scenes/food_mall/food_mall_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/screen.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "framework/audio_handler.h"
#include "framework/camera_handler.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/food_mall_controller.h"
#include "progression/food_mall_manager.h"
#include "progression/food_mall_ui.h"
#include "progression/future_restaurant.h"
#include "progression/restaurant.h"
#include "progression/restaurant_ui.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/portal.h"
#include "scenes/kit/road.h"
#include "scenes/loading/loading_scene.h"
#include "scenes/sushi/sushi_scene.h"
#include "ui/hud_builder.h"
#include "ui/hud_panel.h"
#include "ui/ui.h"

namespace ps {
namespace {

using namespace food_mall;

// The view: the whole street from above, the nearest block at the foot of a portrait screen and the building
// site at its head; wider screens see more lawn and trees at the sides.
constexpr Vec3 kViewTarget{0, 0, 14};
constexpr float kViewPitch = 52;            // degrees below the horizon
constexpr float kViewDistance = 45;         // metres from the target
constexpr float kViewFieldOfView = 48;      // vertical, on screens as wide as a common phone's or wider
constexpr float kViewWidthDegrees = 28.2f;  // the least horizontal angle: both buildings of a block fit across
constexpr float kFarPlane = 200;
constexpr uint32_t kSkyBlue = 0xA8D8EA;

// The ground: a road in front of each block, pavement on both sides of it, a lawn everywhere else.
constexpr float kTile = 2;
constexpr float kRoadReach = 44;  // metres the roads run on either side of the middle
constexpr float kRoads[] = {0, 12};
constexpr float kLawnSize = 260;
constexpr float kLampSpacing = 7;
constexpr float kLampFromKerb = 0.7f;

// A building: the facade's foot at its spot, the body behind it, on a paved lot with a coloured rim.
constexpr Vec3 kLotSize{6.8f, 0, 6.4f};
constexpr float kLotBehindFacade = 2.6f;  // the lot's middle behind the facade's foot
constexpr float kRim = 0.4f;              // the rim's width round the lot
constexpr float kLotHeight = 0.06f;       // above the pavement tiles
constexpr Vec3 kBuildingBox{6.0f, 4.4f, 5.2f};
constexpr float kBoxBehindFacade = 2.4f;
constexpr uint32_t kLotColor = 0xE3D8C4;
constexpr uint32_t kLockedRim = 0xB9B1A4;
constexpr uint32_t kOpenRim = 0x7FD67A;  // a soft mint: the floor's one saturated green is money's
// Each building's own camera stands in front of it and a little above, looking at the pavement before the door,
// so that the building shows in the upper part of the screen, over the sheet. Both in the building's frame.
constexpr Vec3 kFocusOffset{0, 12, 16};
constexpr Vec3 kFocusLookAt{0, 0.6f, 1.2f};
constexpr float kFocusFieldOfView = 44;
constexpr float kTravelDelay = 0.35f;  // the button's sound plays before the scene goes

constexpr const char* kComingSoon = "Coming soon: this restaurant is still being built";

// The roofs take each restaurant's colour, so that the street reads as four different places.
constexpr uint32_t kRoofColors[] = {0xE2553F, 0x4B5BA6, 0xF08CA8, 0xD9774A};

// A flat coloured sheet on the ground that casts no shadow.
MeshRenderer& Sheet(World& world, const std::string& name, Vec2 size, float radius, Vec3 at, uint32_t color,
                    Transform* parent = nullptr) {
  GameObject& sheet = kit::Empty(world, name, {at, 0, parent});
  Material m;
  m.color = Color::Hex(color);
  m.roughness = 0.95f;
  m.castShadows = false;
  return sheet.AddComponent<MeshRenderer>(MakeMesh(RoundedPlane(size, radius)), m);
}

// A small, fixed scatter: the same street every time, not a grid.
float Jitter(int i, float amount) {
  const float s = std::sin(static_cast<float>(i) * 12.9898f) * 43758.5453f;
  return (s - std::floor(s) - 0.5f) * 2 * amount;
}

void Trees(World& world, Vec3 from, Vec3 step, int count, int seed) {
  for (int i = 0; i < count; ++i) {
    const Vec3 at = from + step * static_cast<float>(i) + Vec3{Jitter(seed + i, 0.7f), 0, Jitter(seed + 31 * i, 0.7f)};
    kit::Model(world, (seed + i) % 3 == 2 ? "bush" : "tree", {at, Jitter(seed * 7 + i, 180.0f)});
  }
}

// Whether a spot lies on a building's lot, its rim included, or within a lamp's reach of it.
bool OnALot(Vec3 at) {
  constexpr float kReach = 1.3f;  // a lamp's arm and head
  return std::any_of(kBuildings.begin(), kBuildings.end(), [at](Vec3 foot) {
    const Vec3 middle = foot + Vec3{0, 0, kLotBehindFacade};  // the buildings face -z: their lots lie towards +z
    return std::abs(at.x - middle.x) < kLotSize.x / 2 + kRim + kReach &&
           std::abs(at.z - middle.z) < kLotSize.z / 2 + kRim + kReach;
  });
}

void BuildGround(World& world) {
  Sheet(world, "Lawn", {kLawnSize, kLawnSize}, 0, {0, -0.02f, kViewTarget.z}, 0x8CC862);
  for (float roadZ : kRoads) {
    for (float x = -kRoadReach; x <= kRoadReach; x += kTile) {
      kit::Model(world, "road_tile", {{x, 0.005f, roadZ}});
      kit::Model(world, "pavement_tile", {{x, 0.005f, roadZ + kTile}});
      kit::Model(world, "pavement_tile", {{x, 0.005f, roadZ - kTile}, 180});
    }
    // Lamps on the near pavement, between the lots and never in front of a door; the far one has the doors.
    // Where that pavement runs along the back of a block, the lamps would stand in its lots, under the roofs.
    for (float x = -kLampSpacing * 3; x <= kLampSpacing * 3; x += kLampSpacing)
      if (const Vec3 at{x, 0, roadZ - kTile - kLampFromKerb}; !OnALot(at)) kit::Model(world, "street_lamp", {at, 180});
  }
  // A path from the last road to the building site.
  for (float z = kRoads[1] + 2 * kTile; z < kBuildingSite.z - 2; z += kTile)
    kit::Model(world, "pavement_tile", {{kBuildingSite.x, 0.004f, z}});
}

void BuildGreenery(World& world) {
  // Beside the blocks, out to where the widest screen ends; round the building site; in front of the street.
  for (float side : {-1.0f, 1.0f}) {
    const int seed = side < 0 ? 11 : 29;
    Trees(world, {side * 9.5f, 0, 5}, {0, 0, 4.2f}, 8, seed);
    Trees(world, {side * 15.5f, 0, 3}, {0, 0, 5.0f}, 7, seed + 40);
    Trees(world, {side * 22, 0, 5.5f}, {0, 0, 5.5f}, 6, seed + 80);
    Trees(world, {side * 29, 0, 2}, {0, 0, 6.0f}, 6, seed + 120);
    Trees(world, {side * 5.5f, 0, kBuildingSite.z - 1}, {side * 4.5f, 0, 1.5f}, 4, seed + 160);
  }
  // A wood behind the building site, up to where a tall screen's view reaches.
  for (int row = 0; row < 4; ++row)
    Trees(world, {-30 + 2.5f * static_cast<float>(row % 2), 0, kBuildingSite.z + 6 + 6.5f * static_cast<float>(row)},
          {5.2f, 0, 0}, 12, 203 + 17 * row);
  Trees(world, {-24, 0, -6.5f}, {6.0f, 0, 0}, 9, 251);
  for (float x = -6; x <= 6; x += 4) kit::Model(world, "bush", {{x + 1, 0, kRoads[1] - kTile - 1.6f}, x * 40});
}

struct Building {
  Restaurant& restaurant;
  GameObject& root;
};

Building BuildBuilding(World& world, const kit::RoadStop& stop, Vec3 at, uint32_t roofColor) {
  GameObject& root = kit::Empty(world, std::string(stop.scene) + "Building", {at, 180});
  Transform& frame = root.transform();
  // In the building's frame +z is the street side: the lot lies behind the facade, towards -z.
  const Vec3 lot{0, 0, -kLotBehindFacade};
  // Both lie on the pavement that runs under the lot's front edge.
  MeshRenderer& rim = Sheet(world, "Rim", {kLotSize.x + 2 * kRim, kLotSize.z + 2 * kRim}, 0.6f,
                            lot + Vec3{0, kLotHeight, 0}, kLockedRim, &frame);
  Sheet(world, "Lot", {kLotSize.x, kLotSize.z}, 0.4f, lot + Vec3{0, kLotHeight + 0.004f, 0}, kLotColor, &frame);

  GameObject& model = kit::Empty(world, "Model", {{0, 0, 0}, 0, &frame});
  GameObject& body = kit::Model(world, "street_building", {{0, 0, 0}, 0, &model.transform()});
  GameObject& facade = kit::Model(world, std::string("facade_") + stop.palette, {{0, 0, 0}, 0, &model.transform()});
  if (Transform* roof = body.transform().Find("Roof"))
    if (auto* r = roof->gameObject().GetComponent<MeshRenderer>()) r->material.color = Color::Hex(roofColor);
  auto& box = root.AddComponent<BoxCollider>();
  box.size = kBuildingBox;
  box.center = {0, kBuildingBox.y / 2, -kBoxBehindFacade};

  GameObject& cameraObject = kit::Empty(world, "BuildingCamera", {kFocusOffset, 0, &frame});
  GameObject& target = kit::Empty(world, "BuildingCameraTarget", {kFocusLookAt, 0, &frame});
  auto& camera = cameraObject.AddComponent<VirtualCamera>();
  camera.priority = 0;
  camera.lookAt = target.transform();
  camera.fieldOfView = kFocusFieldOfView;
  camera.damping = 0;

  auto& restaurant = root.AddComponent<Restaurant>();
  restaurant.sceneName = stop.scene;
  restaurant.restaurantName = stop.name;
  restaurant.virtualCamera = camera;
  restaurant.model = model.transform();
  if (Transform* food = facade.transform().Find("Food")) restaurant.foodModels.emplace_back(*food);
  restaurant.outline = rim;
  restaurant.unlockedcolor = Color::Hex(kOpenRim);
  // A restaurant this build does not have yet has no progress to read: it stays locked, and says why.
  if (world.HasScene(stop.scene)) {
    restaurant.commonLevelStats = kit::LevelStats(world, stop.levelStats, stop.levelStatsId);
    if (stop.type == RestaurantType::Sushi) restaurant.sushiConveyorStats = SushiBeltStats();
  } else {
    restaurant.lockedDescription = kComingSoon;
  }
  return {restaurant, root};
}

void BuildBuildingSite(World& world) {
  GameObject& site = kit::Model(world, "building_site", {kBuildingSite, 180});
  auto& future = site.AddComponent<FutureRestaurant>();
  if (Transform* top = site.transform().Find("CraneTop")) future.craneTop = *top;
}

// A scene load behind the button's sound.
FeedbackPlayer& TravelEffect(World& world, const char* name) {
  auto& effect = world.CreateObject(name).AddComponent<FeedbackPlayer>();
  effect.entries.push_back({.action = SoundFeedback{.soundId = "travel"}});
  effect.entries.push_back({.action = HapticFeedback{.seconds = 0.05f}});
  effect.entries.push_back({.delay = kTravelDelay, .action = SceneFeedback{.scene = kMainLoadingScene}});
  return effect;
}

// On a screen narrower than a common phone's the view opens up and down, so that a block still fits across.
class StreetView : public Component {
 public:
  Ref<VirtualCamera> view;
  void Update() override {
    const Screen& screen = world().Get<Screen>();
    VirtualCamera* v = view.Get();
    if (!v || screen.width <= 0 || screen.height <= 0) return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float wide = std::tan(glm::radians(kViewWidthDegrees / 2)) / aspect;
    v->fieldOfView = std::max(kViewFieldOfView, glm::degrees(2 * std::atan(wide)));
  }
};

void BuildCamera(World& world) {
  GameObject& main = world.CreateObject("MainCamera");
  auto& camera = main.AddComponent<Camera>();
  camera.isMain = true;
  camera.fieldOfView = kViewFieldOfView;
  camera.farPlane = kFarPlane;
  camera.background = Color::Hex(kSkyBlue);
  main.AddComponent<CameraBrain>();

  const float pitch = glm::radians(kViewPitch);
  GameObject& target = world.CreateObject("StreetViewTarget");
  target.transform().SetPosition(kViewTarget);
  auto& view = world.CreateObject("StreetCamera").AddComponent<VirtualCamera>();
  view.follow = Ref<Transform>(target.transform());
  view.followOffset = {0, kViewDistance * std::sin(pitch), -kViewDistance * std::cos(pitch)};
  view.viewAngles = {kViewPitch, 0, 0};
  view.fieldOfView = kViewFieldOfView;
  view.damping = 0;
  main.AddComponent<CameraHandler>().playingCamera = view;
  view.gameObject().AddComponent<StreetView>().view = view;
}

// One warm sun with soft shadows and a cool sky fill, as in the restaurants.
void BuildLight(World& world) {
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3{0.45f, -1.0f, 0.35f})));
  auto& light = sun.AddComponent<Light>();
  light.color = Color::Hex(0xFFE9C9);
  light.intensity = 0.85f;
  GameObject& sky = world.CreateObject("Sky");
  auto& fill = sky.AddComponent<Light>();
  fill.kind = Light::Kind::Ambient;
  fill.skyColor = Color::Hex(0xA9CBF2);
  fill.groundColor = Color::Hex(0xE6CBA5);
  fill.intensity = 0.7f;
}

// The street has no wallet or level of its own: the HUD's top bar stays hidden here, under the street's sign.
class StreetHud : public Component {
 public:
  void Start() override {
    UiElement* root = Ui::Instance() ? Ui::Instance()->rootElement() : nullptr;
    if (UiElement* bar = root ? root->Q(kTopBar) : nullptr) bar->SetDisplayed(false);
  }

 private:
  static constexpr const char* kTopBar = "TopBar";
};

void BuildScreens(World& world) {
  HudParts hud = BuildHud(world, {.loadingScreen = false, .tutorialHand = false});
  hud.hud->AddComponent<StreetHud>();
  AddHudPanel(*hud.hud, "ui/food_mall.xml");
  world.CreateObject("FocusHandler").AddComponent<FocusHandler>();
  auto& sheet = world.CreateObject("RestaurantUI").AddComponent<RestaurantUI>();
  sheet.loadingSceneFeedback = TravelEffect(world, "TravelEffect");
  auto& back = world.CreateObject("FoodMallUI").AddComponent<FoodMallUI>();
  back.loadingSceneFeedback = TravelEffect(world, "BackEffect");
  back.fallbackScene = kMainLoadingScene;
}

}  // namespace

void BuildFoodMallScene(World& world) {
  world.Get<ModelLibrary>().UsePalette("common");
  world.CreateObject("Hub").AddComponent<Hub>();
  auto& data = world.CreateObject("DataHandler").AddComponent<DataHandler>();
  data.initialData = InitialData::Load(world);
  data.buildSettings = BuildSettingsSO::Load(world);
  world.CreateObject("GameSaver").AddComponent<GameSaver>();
  world.CreateObject("FoodMallManager").AddComponent<FoodMallManager>();
  world.CreateObject("AudioHandler").AddComponent<AudioHandler>();
  BuildCamera(world);
  BuildLight(world);
  BuildScreens(world);
  world.CreateObject("FoodMallController").AddComponent<FoodMallController>();

  BuildGround(world);
  BuildGreenery(world);
  // The restaurants after the juice bar, in the order of the road: each opens once the one before it is done.
  static_assert(kBuildings.size() == kit::kRoad.size() - 1);
  static_assert(std::size(kRoofColors) == kBuildings.size());
  Restaurant* previous = nullptr;
  for (size_t i = 1; i < kit::kRoad.size(); ++i) {
    Building building = BuildBuilding(world, kit::kRoad[i], kBuildings[i - 1], kRoofColors[i - 1]);
    building.restaurant.previousRestaurant = Ref<Restaurant>(previous);
    previous = &building.restaurant;
  }
  BuildBuildingSite(world);
}

}  // namespace ps
