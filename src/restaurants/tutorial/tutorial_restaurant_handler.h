#pragma once
// Ends the juice bar: when the player reaches level 2 the next restaurant becomes the one the game opens and
// the portal's menu loses its close button; when the level-up screen has closed the player is walked into the
// portal, whose menu can then only travel on.
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/hub.h"

namespace ps {

class PlayerReactions;
class WorldPortal;

class TutorialRestaurantHandler : public Component {
 public:
  static constexpr int32_t kTravelLevel = 2;  // 0-based: the juice bar's last level

  // Scene data.
  Ref<PlayerReactions> playerReactions;
  Ref<WorldPortal> worldPortal;

  void Start() override;
  void OnDestroy() override;

  // Walks the player into the portal's pad, half a second from now.
  void ForcedTravel();

 private:
  void OnLevelUpStart(const HubPayload& payload);
  void OnLevelUpEnd();
  bool subscribed_ = false;
};

}  // namespace ps
