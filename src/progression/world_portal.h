#pragma once
// The restaurant's portal: standing on its pad opens the travel menu, whose button sends the player on to the
// next restaurant (or to the street of restaurants) through the portal's scene-load effect. The menu can be
// closed with its "Done" button, unless the restaurant has taken that way out away.
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "floor/enter_able.h"

namespace ps {

class EnterZone;
class FeedbackPlayer;
class UiElement;
class VirtualCamera;

class WorldPortal : public Component, public IEnterAble {
 public:
  static constexpr const char* kMenuName = "WorldPortalMenu";
  static constexpr const char* kViewName = "WorldPortal";
  static constexpr const char* kTravelName = "ExitRestaurantButton";
  static constexpr const char* kCloseName = "Done";
  static constexpr const char* kBodyName = "BodyText";
  static constexpr const char* kNextRestaurantText = "Travel to next restaurant.";
  static constexpr const char* kTravelText = "Let's go!";

  // Scene data.
  Ref<VirtualCamera> focusCamera;            // frames the portal while the menu is open
  Ref<EnterZone> enterZone;                  // the pad that opens the menu
  Ref<FeedbackPlayer> loadingSceneFeedback;  // its first scene load is the travel
  std::string staticDestinationScene;        // empty: the effect keeps the scene it was set up with
  bool setAlreadyAsCurrent = false;          // the destination becomes the scene the game opens, before it loads
  // Where the travel goes when its destination is not a scene of the game: the loading scene, which opens the
  // stored restaurant (or the first one) as at a start.
  std::string fallbackScene;

  // Run time.
  Ref<UiElement> worldMenu;
  bool inUse = false;
  int focusId = -1;  // the held focus, asked for or open; -1 while the menu is closed

  void Start() override;
  void OnDestroy() override;

  // IEnterAble: the pad was stood on.
  void OnEnter() override;

  // Stores the destination as the scene the game opens next.
  void SaveCurrentScene();
  // The travel button: stores the destination when set to, then plays the scene-load effect.
  void EnterWorldAction();
  // Queues the held focus; the menu shows when it starts.
  void EnterWorldMenu();
  void ExitWorldMenu();
  // Leaves the menu with no way to close it: only the travel is left.
  void HideCloseButton();
  EnterZone* GetEnterZone() const { return enterZone.Get(); }

  // The scene the travel loads: the destination, or the effect's own.
  std::string DestinationScene() const;

 private:
  void OnMenuFocusStart();
};

}  // namespace ps
