/*
 * Turns reaching the travel level into a forced move to the next restaurant, in two steps driven
 * by hub events. The start of the level-up prepares the portal and saves; its end sends the player
 * to the pad. Both steps act on exactly that level and ignore the others.
 */
#include "restaurants/tutorial/tutorial_restaurant_handler.h"

#include "engine/core/log.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/player_reactions.h"
#include "progression/world_portal.h"

namespace ps {

void TutorialRestaurantHandler::Start() {
  Hub::on(HubEvent::LevelUpStart, HubListener(this, &TutorialRestaurantHandler::OnLevelUpStart));
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &TutorialRestaurantHandler::OnLevelUpEnd));
  subscribed_ = true;
}

void TutorialRestaurantHandler::OnDestroy() {
  // Set at the end of Start, so an object destroyed before it started removes no listeners.
  if (!subscribed_) return;
  Hub::off(HubEvent::LevelUpStart, HubListener(this, &TutorialRestaurantHandler::OnLevelUpStart));
  Hub::off(HubEvent::LevelUpEnd, HubListener(this, &TutorialRestaurantHandler::OnLevelUpEnd));
}

void TutorialRestaurantHandler::OnLevelUpStart(const HubPayload& payload) {
  if (PayloadAs<int32_t>(payload) != kTravelLevel) return;
  WorldPortal* portal = worldPortal.Get();
  if (!portal) {
    LogError("TutorialRestaurantHandler: no portal to travel on through");
    return;
  }
  portal->HideCloseButton();
  // From here on the game reopens in the next restaurant, even when it is closed before the travel.
  portal->SaveCurrentScene();
}

void TutorialRestaurantHandler::OnLevelUpEnd() {
  // This event is handled without a payload, so the level is read from the experience manager
  // instead.
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (experience && experience->GetLevel() == kTravelLevel) ForcedTravel();
}

void TutorialRestaurantHandler::ForcedTravel() {
  PlayerReactions* reactions = playerReactions.Get();
  // A missing portal and a portal without a pad both end up as null here and share the error
  // below.
  EnterZone* pad = worldPortal ? worldPortal->GetEnterZone() : nullptr;
  if (!reactions || !pad) {
    LogError("TutorialRestaurantHandler: no player or no portal pad for the travel");
    return;
  }
  reactions->ForcedEnter(*pad);
}

}  // namespace ps
