#pragma once
// A restaurant's daily missions as its balance file gives them: the fixed sets of the early levels, the pool
// drawn from afterwards, the words missions are shown with, the level from which the missions screen shows
// and the scene-long counters for what is reported again at every start.
//
//   {
//     "firstLevelForMissions": 1,
//     "verbs":   {"Collect": "Collect", ...},        words by mission type
//     "targets": {"Table": "Tables", ...},           words by target
//     "items":   {"Tomato": "Tomatoes", ...},        words by item kind
//     "persisting": [{"type": "Unlock", "target": "Table"}, ...],
//     "fixed":  [{"levelNeeded": 0, "missions": [MISSION, ...]}, ...],
//     "random": [{"levelNeeded": 3, "missions": [MISSION, ...]}, ...]
//   }
//
// MISSION: {"type": "Serve", "item": "Pizza", "amount": 10, "reward": 4}. "target" and "item" name the
// enumeration values; "amount" is the count or money to reach, "toLevel" the level to reach (from 0, shown
// one higher); "reward" is in units of the reward modifier, "incomeReward" in units of ten seconds of idle
// income, "rewardValue" an absolute amount. Errors name the file and the place.
#include <cstdint>
#include <string>
#include <vector>

#include "progression/mission_item.h"

namespace ps {

class World;

struct MissionSets {
  int32_t firstLevelForMissions = 0;
  std::vector<MissionTypeString> missionTypeStrings;
  std::vector<MissionTargetString> missionTargetStrings;
  std::vector<MissionItemTypeString> missionItemTypeStrings;
  std::vector<MissionTracker> persistingTrackers;
  std::vector<MissionItemsSO> firstDailyMissions;
  std::vector<MissionItemsSO> randomDailyMissions;

  // Throws std::runtime_error naming the file and the key; at least one fixed set is required.
  static MissionSets Parse(const std::string& text, const std::string& fileName);
  static MissionSets Load(const World& world, const std::string& file);
};

}  // namespace ps
