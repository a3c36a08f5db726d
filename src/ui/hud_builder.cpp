#include "ui/hud_builder.h"

#include "engine/render/camera.h"
#include "engine/render/model.h"
#include "engine/scene/layers.h"
#include "engine/ui/ui_document_component.h"
#include "floor/tile_info_manager.h"
#include "framework/controls_ui.h"
#include "framework/touch_handler.h"
#include "ui/element_manager.h"
#include "ui/floating_ui.h"
#include "ui/hud_panel.h"
#include "ui/loading_screen_ui.h"
#include "ui/money_spawner_ui.h"
#include "ui/notification_ui.h"
#include "ui/resource_ui.h"
#include "ui/transition_ui.h"
#include "ui/tutorial_hand_ui.h"
#include "ui/ui.h"
#include "ui/ui_elements.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

// Documents from the bottom up: world labels, the joystick, the HUD, the fade above everything.
constexpr int kFloatingOrder = 0;
constexpr int kJoystickOrder = 5;
constexpr int kHudOrder = 10;
constexpr int kTransitionOrder = 100;
constexpr Vec3 kMoneyRigPosition{0, -60, 0};  // below the floor, out of the world camera's sight
constexpr int kMoneyCameraDepth = 10;
// The flight's burst and its end 2 units before the camera are sized for pieces of about half a unit
// seen through a wide lens: the bill is scaled down to that and bursts out this far off.
constexpr float kSpawnDistance = 8;
constexpr float kMoneyFieldOfView = 60;  // degrees
constexpr float kPieceScale = 0.8f;

std::vector<NotificationData> DefaultNotices() {
  return {
      {NotificationType::Compliment1, "Great job!", NotificationStyle::Success},
      {NotificationType::NotEnoughMoney, "Not enough money!", NotificationStyle::Warning},
      {NotificationType::TutorialIncomplete, "Finish the tutorial first!", NotificationStyle::Warning},
      {NotificationType::MoreExperienceNeeded, "Reach a higher level first!", NotificationStyle::Info},
      {NotificationType::NextRestaurantUnlocked, "Next restaurant unlocked!", NotificationStyle::Success},
      {NotificationType::DeliveryOrderNew, "New delivery order!", NotificationStyle::Info},
  };
}

}  // namespace

// The 3D layer of money flights: its own camera draws only the UI layer, over the HUD, from below the floor
// where the world's camera never looks.
void BuildMoneyLayer(World& world, MoneySpawnerUI& spawner, const std::string& model) {
  const int uiLayer = Layers::Define("UI");
  GameObject& rig = world.CreateObject("MoneyLayer");
  rig.transform().SetPosition(kMoneyRigPosition);
  GameObject& cameraObject = world.CreateObject("MoneyCamera", &rig.transform());
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.drawOverUi = true;
  camera.clearDepthOnly = true;
  camera.cullingMask = 1u << uiLayer;
  camera.depth = kMoneyCameraDepth;
  camera.fieldOfView = kMoneyFieldOfView;
  GameObject& pieces = world.CreateObject("MoneyPieces", &rig.transform());
  GameObject& spawn = world.CreateObject("MoneySpawn", &rig.transform());
  spawn.transform().SetLocalPosition({0, 0, kSpawnDistance});
  spawner.renderingRoot = pieces;
  spawner.renderingCamera = camera;
  spawner.spawnLocation = spawn.transform();
  spawner.moneyTemplate = {"Money", [model](GameObject& g) {
                             g.transform().SetLocalScale(Vec3{kPieceScale});
                             SpawnModel(g.world(), model, &g.transform());
                           }};
}

HudParts BuildHud(World& world, const HudOptions& options) {
  RegisterGameUiElements();
  HudParts parts;
  parts.touch = &world.CreateObject("TouchHandler");
  parts.touch->AddComponent<TouchHandler>();

  parts.hud = &world.CreateObject("Hud");
  parts.hud->AddComponent<UiDocumentComponent>("ui/hud.xml", kHudOrder);
  parts.hud->AddComponent<Ui>();
  parts.hud->AddComponent<ResourceUI>();
  parts.hud->AddComponent<NotificationUI>().notificationsData = DefaultNotices();
  auto& spawner = parts.hud->AddComponent<MoneySpawnerUI>();
  if (!options.moneyModel.empty()) BuildMoneyLayer(world, spawner, options.moneyModel);
  auto& loading = parts.hud->AddComponent<LoadingScreenUI>();
  if (!options.loadingScreen) loading.SetEnabled(false);
  auto& elements = parts.hud->AddComponent<ElementManager>();
  elements.initElementNames = {"BannerSpace"};
  if (options.tutorialHand) parts.hud->AddComponent<TutorialHandUI>();
  AddHudPanel(*parts.hud, "ui/upgrade_menu.xml");

  parts.views = &world.CreateObject("ViewHandler");
  parts.views->AddComponent<ViewHandler>();

  parts.controls = &world.CreateObject("Controls");
  parts.controls->AddComponent<UiDocumentComponent>("ui/joystick.xml", kJoystickOrder);
  parts.controls->AddComponent<ControlsUI>();

  parts.transition = &world.CreateObject("Transition");
  parts.transition->AddComponent<UiDocumentComponent>("ui/transition.xml", kTransitionOrder);
  parts.transition->AddComponent<TransitionUI>();

  parts.floating = &world.CreateObject("FloatingUI");
  parts.floating->AddComponent<UiDocumentComponent>("ui/floating.xml", kFloatingOrder);
  parts.floating->AddComponent<FloatingUI>();
  BuildTileInfoPanel(world);
  return parts;
}

}  // namespace ps
