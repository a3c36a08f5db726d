#pragma once
// Picking a building on the food street by touch: a touch that begins and ends on the same building opens
// that restaurant's sheet; the building swells a little under the finger meanwhile. While a sheet is open a
// touch that ends off the screen's panels closes it. The sheet's view turns the controls off, and with them
// these touches, so in practice the sheet closes through its own button.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/touch_handler.h"

namespace ps {

class Camera;
class Restaurant;

class FoodMallController : public Component {
 public:
  static constexpr float kRayLength = 500;

  // Run time.
  bool inRestaurantMenu = false;
  Ref<Restaurant> onTouchStartRestaurant;  // pressed at the start of the touch
  Ref<Restaurant> selectedRestaurant;      // whose sheet is open
  Ref<Camera> mainCamera;
  bool enabledControls = false;  // the touch handlers are subscribed

  void Start() override;
  void OnDestroy() override;

  // The building under a screen point (pixels, y from the bottom), or null.
  Restaurant* RestaurantAt(Vec2 screenPoint) const;

 private:
  void EnableControls();
  void DisableControls();
  void OnTouchBegan(const TouchData& touch);
  void OnTouchEnd(const TouchData& touch);
  void ReleaseTouched();
};

}  // namespace ps
