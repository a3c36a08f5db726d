#pragma once
// A restaurant played on: its experience at a level's start and its rooms paid for, as if a player had earned
// them. The scene reads both when it next opens. Header-only: only the game's tests use it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/locked_room.h"
#include "framework/game_handler.h"

namespace ps {

// The open restaurant at the start of `level` (from 0; below 0: its last).
inline void ReachLevel(int32_t level = -1) {
  const std::vector<ExperienceData>& levels = ExperienceManager::Instance()->GetExperienceData();
  const size_t at = level < 0 ? levels.size() - 1 : static_cast<size_t>(level);
  GameHandler::Instance()->commonLevelStats->SetExperience(levels[at].experienceNeeded, static_cast<int32_t>(at),
                                                           levels[at].title);
}

// Every room of the scene paid for at its price, those not shown yet too.
inline void PayEveryRoom(World& world) {
  for (LockedRoom* room : world.FindObjectsOfType<LockedRoom>(true)) room->Pay(room->GetCurrentPrice());
}

}  // namespace ps
