/*
 * Turns touches into the opening and closing of restaurant sheets. Start subscribes to the hub,
 * whose menu events keep inRestaurantMenu current and whose control events add or remove the two
 * touch handlers. A touch's beginning stores the building it hit in onTouchStartRestaurant, and
 * its end compares that with the building then under the finger, so the two handlers work as a
 * pair. The sheet itself is not opened here: the class emits the hub's enter and exit events with
 * the restaurant as payload.
 */
#include "progression/food_mall_controller.h"

#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "framework/hub.h"
#include "progression/restaurant.h"
#include "ui/ui.h"

namespace ps {

void FoodMallController::Start() {
  mainCamera = Ref<Camera>(Camera::Main(world()));
  Hub::on(HubEvent::EnterRestaurantMenu, HubListener(this, 1, [this](const HubPayload&) { inRestaurantMenu = true; }));
  Hub::on(HubEvent::ExitRestaurantMenu, HubListener(this, 2, [this](const HubPayload&) { inRestaurantMenu = false; }));
  Hub::on(HubEvent::EnableControls, HubListener(this, &FoodMallController::EnableControls));
  Hub::on(HubEvent::DisableControls, HubListener(this, &FoodMallController::DisableControls));
  EnableControls();
}

void FoodMallController::OnDestroy() { DisableControls(); }

void FoodMallController::EnableControls() {
  if (enabledControls) return;  // once at a time: a second subscription would open the sheet twice
  enabledControls = true;
  TouchHandler::on(TouchEventType::Began, TouchListener(this, &FoodMallController::OnTouchBegan));
  TouchHandler::on(TouchEventType::End, TouchListener(this, &FoodMallController::OnTouchEnd));
}

void FoodMallController::DisableControls() {
  if (!enabledControls) return;
  enabledControls = false;
  TouchHandler::off(TouchEventType::Began, TouchListener(this, &FoodMallController::OnTouchBegan));
  TouchHandler::off(TouchEventType::End, TouchListener(this, &FoodMallController::OnTouchEnd));
}

// Casts a ray from the camera through the point. The collider may sit on a child object, so the
// restaurant is looked up through its parents; a hit on something with no restaurant above it
// gives null, as a miss does.
Restaurant* FoodMallController::RestaurantAt(Vec2 screenPoint) const {
  const Camera* camera = mainCamera.Get();
  if (!camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screenPoint);
  RaycastHit hit;
  if (!world().Get<Physics>().Raycast(ray.origin, ray.direction, kRayLength, Layers::kAll, &hit) || !hit.collider)
    return nullptr;
  return hit.collider->gameObject().GetComponentInParent<Restaurant>();
}

void FoodMallController::OnTouchBegan(const TouchData& touch) {
  if (inRestaurantMenu) {
    onTouchStartRestaurant = nullptr;
    return;
  }
  Restaurant* touched = RestaurantAt(touch.screenPosition);
  onTouchStartRestaurant = Ref<Restaurant>(touched);
  if (touched) touched->Press();
}

void FoodMallController::OnTouchEnd(const TouchData& touch) {
  if (!inRestaurantMenu) {
    Restaurant* under = RestaurantAt(touch.screenPosition);
    // The null test matters: a touch that begins and ends on empty ground has null on both sides,
    // which would compare equal.
    if (under && under == onTouchStartRestaurant.Get()) {
      selectedRestaurant = Ref<Restaurant>(under);
      Hub::emit(HubEvent::EnterRestaurantMenu, Ref<Object>(under));
    }
  } else if (!Ui::IsOverlappingUi(touch.screenPosition, /*buttonsOnly=*/false)) {
    // Emitted before selectedRestaurant is cleared, because the event carries the restaurant being
    // left.
    Hub::emit(HubEvent::ExitRestaurantMenu, Ref<Object>(selectedRestaurant.Get()));
    selectedRestaurant = nullptr;
  }
  ReleaseTouched();
}

void FoodMallController::ReleaseTouched() {
  if (Restaurant* pressed = onTouchStartRestaurant.Get()) pressed->Release();
  onTouchStartRestaurant = nullptr;
}

}  // namespace ps
