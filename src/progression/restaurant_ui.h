#pragma once
// The food street's sheet: tapping a building opens it over the lower part of the screen with the
// restaurant's name, the title the player earned there and its income per hour, and either a travel button or
// the text that says what still keeps the restaurant closed. It slides in from below and out again.
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/hub.h"

namespace ps {

class Button;
class FeedbackPlayer;
class Label;
class Restaurant;
class UiElement;

class RestaurantUI : public Component {
 public:
  static constexpr const char* kMenuName = "RestaurantMenu";  // the sheet, and the name of its view
  static constexpr const char* kUnlockedName = "UnlockedRoot";
  static constexpr const char* kLockedName = "LockedRoot";
  static constexpr const char* kLockedDescriptionName = "LockedDescription";
  static constexpr const char* kNameName = "RestaurantName";
  static constexpr const char* kTitleName = "PromotionTitle";
  static constexpr const char* kIncomeName = "TotalIncomeLabel";
  static constexpr const char* kCloseName = "CloseButton";
  static constexpr const char* kTravelName = "TravelButton";
  static constexpr float kHiddenOffset = 300;  // panel units below its place, where the sheet slides from
  static constexpr float kOpenSeconds = 0.2f;
  static constexpr float kCloseSeconds = 0.3f;

  // Scene data.
  Ref<FeedbackPlayer> loadingSceneFeedback;  // its first scene load is the travel

  // Run time.
  Ref<Restaurant> selectedRestaurant;
  Ref<UiElement> restaurantMenu;

  void Start() override;

  // Travels to `sceneName` as the restaurant the game opens from now on.
  void GoToRestaurantAction(const std::string& sceneName);
  // Fills the sheet from the selected restaurant.
  void Refresh();
  bool IsOpen() const { return open_; }

 private:
  UiElement* Find(const char* name) const;
  void SetText(const char* name, const std::string& text) const;
  void OnEnterMenu(const HubPayload& payload);
  void OnExitMenu();
  void Open();
  void Close();
  void SlideTo(float offset, float seconds, bool hideWhenThere);

  bool open_ = false;
};

}  // namespace ps
