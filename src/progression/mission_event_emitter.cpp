/*
 * Passes a configured mission item on to the MissionManager as an event, with or without a level.
 * Both entry points first ask Valid, which logs and refuses mission types that take no target, and
 * do nothing while there is no manager.
 */
#include "progression/mission_event_emitter.h"

#include "engine/core/log.h"
#include "progression/mission_manager.h"

namespace ps {

bool MissionEventEmitter::Valid() const {
  if (missionItem.UseTargetType()) return true;
  LogError("MissionEventEmitter: Wrong mission type selected for emitter");
  return false;
}

void MissionEventEmitter::Emit() {
  if (!Valid()) return;
  MissionManager* missions = MissionManager::Instance();
  if (!missions) return;
  // The item type is passed only where it distinguishes missions, such as unlocking a Cooker; for
  // a Table the shorter overload is used.
  if (missionItem.UseItemType())
    missions->AddEvent(missionItem.missionType, missionItem.missionTargetType, missionItem.itemType);
  else
    missions->AddEvent(missionItem.missionType, missionItem.missionTargetType);
}

void MissionEventEmitter::EmitWithLevel(int32_t currentLevel) {
  if (!Valid()) return;
  MissionManager* missions = MissionManager::Instance();
  if (!missions) return;
  if (missionItem.UseItemType())
    missions->AddEventWithLevel(missionItem.missionType, missionItem.missionTargetType, missionItem.itemType,
                                currentLevel);
  else
    missions->AddEventWithLevel(missionItem.missionType, missionItem.missionTargetType, currentLevel);
}

}  // namespace ps
