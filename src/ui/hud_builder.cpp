#include "ui/hud_builder.h"

#include "engine/ui/ui_document_component.h"
#include "framework/controls_ui.h"
#include "framework/touch_handler.h"
#include "ui/element_manager.h"
#include "ui/floating_ui.h"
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
  parts.hud->AddComponent<MoneySpawnerUI>();
  auto& loading = parts.hud->AddComponent<LoadingScreenUI>();
  if (!options.loadingScreen) loading.SetEnabled(false);
  auto& elements = parts.hud->AddComponent<ElementManager>();
  elements.initElementNames = {"BannerSpace"};
  if (options.tutorialHand) parts.hud->AddComponent<TutorialHandUI>();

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
  return parts;
}

}  // namespace ps
