/*
 * Starts the player's three boosts together with the drink reaction, and holds back the box cycle
 * while the speed boost runs.
 */
#include "progression/speed_boost_manager.h"

#include "engine/core/log.h"
#include "floor/player_reactions.h"
#include "progression/boost_manager.h"

namespace ps {

void SpeedBoostManager::Awake() {
  instance_ = Ref<SpeedBoostManager>(*this);
  BoosterBoxManager::Awake();
}

// Static, so it works without a box in the scene. One duration goes to all three boosts: 90 gives
// each 90 seconds.
void SpeedBoostManager::ActivateBoost(float overrideDuration) {
  if (BoostManager* boosts = BoostManager::Instance())
    for (const BoostType type : {BoostType::PlayerSpeed, BoostType::PlayerStackingSpeed, BoostType::PlayerStackSize})
      boosts->ActivateBoost(type, overrideDuration);
  if (PlayerReactions* reactions = PlayerReactions::Instance()) reactions->PlayReaction(PlayerReactionType::Drink);
}

void SpeedBoostManager::LogFreeCheck(int entry) const { LogInfo("{} {}", boxesOpened, entry); }

Routine SpeedBoostManager::AfterBoxGone() {
  co_await Seconds(kGonePoll);  // at least one step, once the box is gone
  // Looks every five seconds, so the wait can outlast the boost by nearly that long.
  const BoostManager* boosts = BoostManager::Instance();
  while (boosts && boosts->IsBoostActive(BoostType::PlayerSpeed)) co_await Seconds(kBoostPoll);
}

}  // namespace ps
