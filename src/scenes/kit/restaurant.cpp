#include "scenes/kit/restaurant.h"

#include <cmath>

#include "ads/ads_handler.h"
#include "ads/pelwick_handler.h"
#include "engine/audio/sound_manager.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/effects/trail_renderer.h"
#include "engine/files/assets.h"
#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/player_upgrade_manager.h"
#include "floor/tip_jar.h"
#include "framework/audio_handler.h"
#include "framework/camera_handler.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/boost_manager.h"
#include "progression/debug_ui.h"
#include "scenes/kit/developer_menu.h"
#include "scenes/kit/idle_earnings.h"
#include "scenes/kit/interstitials.h"
#include "scenes/kit/level_up.h"
#include "scenes/kit/road.h"
#include "scenes/kit/upgrade_station.h"
#include "ui/swipe_hint_frame.h"
#include "ui/swipe_renderer.h"
#include "ui/tutorial_hand_ui.h"

namespace ps::kit {
namespace {

constexpr float kFarPlane = 150;
constexpr uint32_t kSkyBlue = 0xA8D8EA;

// The swipe hint's own layer: a camera below the floor, where the world's camera never looks, draws the hand
// and its trail over the world and under the HUD. The figure is traced in the hint's plane, facing the
// camera, scaled down so that its 12-unit sweep spans most of a portrait screen.
constexpr Vec3 kHintRigPosition{0, -120, 0};
constexpr int kHintCameraDepth = 5;
constexpr float kHintFieldOfView = 40;
constexpr Vec3 kHintPlane{0, -0.6f, 10};  // from the hint camera: a little below the middle of a 9:16 screen
constexpr float kHintScale = 0.25f;
constexpr float kHandScale = 0.9f;
constexpr float kFingertip = 1.2f;  // the hand model's fingertip above its base
constexpr float kTrailSeconds = 0.45f;
constexpr float kTrailWidth = 0.16f;

void BuildStores(World& world) {
  world.CreateObject("Hub").AddComponent<Hub>();
  auto& data = world.CreateObject("DataHandler").AddComponent<DataHandler>();
  data.initialData = InitialData::Load(world);
  data.buildSettings = BuildSettingsSO::Load(world);
  world.CreateObject("GameSaver").AddComponent<GameSaver>();
}

void BuildGame(World& world, const RestaurantSetup& setup, RestaurantParts& parts) {
  GameObject& object = world.CreateObject("GameHandler");
  auto& game = object.AddComponent<GameHandler>();
  game.restaurantType = setup.type;
  game.commonLevelStats = parts.levelStats = LevelStats(world, setup.levelStats, setup.levelStatsId);
  game.use60FPS = true;
  parts.game = &game;
  auto& experience = world.CreateObject("ExperienceManager").AddComponent<ExperienceManager>();
  experience.experienceDataSO = std::make_shared<ExperienceDataSO>(
      ExperienceDataSO::Parse(RequireAssetText(world, setup.experience), setup.experience));
  parts.experience = &experience;
  // The facade survives from the first restaurant on; the copy of every later scene removes itself.
  world.CreateObject("PelwickHandler").AddComponent<PelwickHandler>().useAlways = true;
  world.CreateObject("AdsHandler").AddComponent<AdsHandler>();
}

void BuildSound(World& world, const RestaurantSetup& setup) {
  world.CreateObject("AudioHandler").AddComponent<AudioHandler>();
  if (!setup.music.empty()) world.Get<SoundManager>().SetSceneMusic(setup.scene, setup.music);
}

void BuildCamera(World& world, const RestaurantSetup& setup, RestaurantParts& parts) {
  GameObject& target = world.CreateObject("CameraTarget");
  target.transform().SetPosition(setup.cameraTarget);
  parts.cameraTarget = &target.transform();

  GameObject& main = world.CreateObject("MainCamera");
  auto& camera = main.AddComponent<Camera>();
  camera.isMain = true;
  camera.fieldOfView = kCameraFieldOfView;
  camera.farPlane = kFarPlane;
  camera.background = Color::Hex(kSkyBlue);
  // The money flights and the swipe hint have cameras of their own.
  Layers::Define("UI");
  Layers::Define("Hint");
  camera.cullingMask = Layers::kAll & ~Layers::Mask({"UI", "Hint"});
  main.AddComponent<CameraBrain>();

  GameObject& playing = world.CreateObject("PlayingCamera");
  auto& follow = playing.AddComponent<VirtualCamera>();
  const float pitch = glm::radians(kCameraPitch);
  follow.follow = Ref<Transform>(target.transform());
  follow.followOffset = {0, kCameraDistance * std::sin(pitch), -kCameraDistance * std::cos(pitch)};
  follow.viewAngles = {kCameraPitch, 0, 0};
  follow.fieldOfView = kCameraFieldOfView;
  follow.damping = kCameraDamping;
  parts.playingCamera = &follow;

  auto& handler = main.AddComponent<CameraHandler>();
  handler.playingCamera = follow;
  parts.cameraHandler = &handler;
}

// One warm sun from above and behind the camera's shoulder, with soft shadows, and a cool sky fill.
void BuildLight(World& world) {
  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetRotation(LookRotation(glm::normalize(Vec3{0.45f, -1.0f, 0.35f})));
  auto& light = sun.AddComponent<Light>();
  light.color = Color::Hex(0xFFE9C9);
  light.intensity = 0.85f;
  light.shadows = true;
  light.shadowSoftness = 1.0f;
  GameObject& sky = world.CreateObject("Sky");
  auto& fill = sky.AddComponent<Light>();
  fill.kind = Light::Kind::Ambient;
  fill.skyColor = Color::Hex(0xA9CBF2);
  fill.groundColor = Color::Hex(0xE6CBA5);
  fill.intensity = 0.7f;
}

// The hand that swipes over the screen while the hint shows, with a soft white trail from its fingertip.
void BuildSwipeHand(World& world, TutorialHandUI& hint) {
  const int layer = Layers::Define("Hint");
  GameObject& rig = world.CreateObject("SwipeHint");
  rig.transform().SetPosition(kHintRigPosition);
  auto& camera = world.CreateObject("SwipeHintCamera", &rig.transform()).AddComponent<Camera>();
  camera.clearDepthOnly = true;
  camera.cullingMask = 1u << layer;
  camera.depth = kHintCameraDepth;
  camera.fieldOfView = kHintFieldOfView;

  // The figure's x runs across the screen and its z up the screen.
  GameObject& plane = world.CreateObject("SwipePlane", &rig.transform());
  plane.transform().SetLocalPosition(kHintPlane);
  plane.transform().SetLocalRotation(EulerDegrees(-90, 0, 0));
  plane.transform().SetLocalScale(Vec3{kHintScale});
  GameObject& swipe = world.CreateObject("Swipe", &plane.transform());
  auto& trail = swipe.AddComponent<TrailRenderer>();
  trail.time = kTrailSeconds;
  trail.width = kTrailWidth;
  trail.endWidth = 0;
  trail.minVertexDistance = 0.02f;
  trail.color = Gradient::Fade(Color{1, 1, 1, 0.9f}, Color{1, 1, 1, 0});
  GameObject& hand = SpawnModel(world, "hand", &swipe.transform());
  // Upright to the camera again, the fingertip on the trail's head.
  const float scale = kHandScale / kHintScale;
  hand.transform().SetLocalRotation(EulerDegrees(90, 0, 0));
  hand.transform().SetLocalScale(Vec3{scale});
  hand.transform().SetLocalPosition({0, 0, -kFingertip * scale});
  rig.SetLayerRecursively(layer);

  hint.swipeRenderer = swipe.AddComponent<SwipeRenderer>();
  hint.tutorialHandRenderingRoot = Ref<GameObject>(plane);
  auto& frame = rig.AddComponent<SwipeHintFrame>();
  frame.camera = camera;
  frame.plane = plane.transform();
  frame.fieldOfView = kHintFieldOfView;
  frame.planePosition = kHintPlane;
}

// The level-up's free upgrades need the player's upgrades in every restaurant, also in one whose floor plan
// has no upgrade station: there the manager stands alone, with the default table.
void EnsurePlayerUpgrades(World& world) {
  if (world.FindObjectOfType<PlayerUpgradeManager>(/*includeInactive=*/true)) return;
  world.CreateObject("PlayerUpgradeManager").AddComponent<PlayerUpgradeManager>().stats = DefaultPlayerUpgrades(world);
}

void BuildBoosts(World& world) {
  auto& boosts = world.CreateObject("BoostManager").AddComponent<BoostManager>();
  for (BoostType type : BoostManager::boostTypes) boosts.boostData.push_back({.type = type});
  boosts.restoreBoosts = true;
}

}  // namespace

RestaurantSetup RoadSetup(const RoadStop& stop) {
  return {.scene = stop.scene,
          .type = stop.type,
          .palette = stop.palette,
          .levelStats = stop.levelStats,
          .levelStatsId = stop.levelStatsId,
          .experience = stop.experience,
          .music = stop.music};
}

RestaurantParts Restaurant(World& world, const RestaurantSetup& setup) {
  if (!setup.palette.empty()) world.Get<ModelLibrary>().UsePalette(setup.palette);
  RestaurantParts parts;
  BuildStores(world);
  BuildGame(world, setup, parts);
  BuildSound(world, setup);
  BuildCamera(world, setup, parts);
  BuildLight(world);
  // The HUD brings FloatingUI before anything that floats a label, and the joystick before the focus arbiter,
  // so that it hears the first default focus.
  parts.hud = BuildHud(world);
  if (auto* hint = parts.hud.hud->GetComponent<TutorialHandUI>()) BuildSwipeHand(world, *hint);
  LevelUpScreen(world, *parts.hud.hud);
  Interstitials(world, *parts.hud.hud);
  parts.focus = &world.CreateObject("FocusHandler").AddComponent<FocusHandler>();
  if (setup.floorPlan) setup.floorPlan(world, parts);
  // The developer menu finishes the restaurant lock by lock, in the order the player would have opened them.
  if (auto* menu = world.FindObjectOfType<DebugUI>(/*includeInactive=*/true))
    menu->locksToUnlockWhenCompletingRestaurant = LocksInFinishingOrder(world);
  IdleEarnings(world, *parts.hud.hud, world.FindObjectOfType<TipJar>(/*includeInactive=*/true),
               OtherRestaurantsLevelStats(world, setup.scene));
  EnsurePlayerUpgrades(world);
  // Last among everything that hears BoostChanged: the restored boosts are announced to all of them.
  BuildBoosts(world);
  return parts;
}

}  // namespace ps::kit
