#pragma once
// Counts what the rest of the game reports towards the restaurant's daily missions. Each report changes the
// first current tracker that matches it and then the first persisting tracker that matches; completion
// and payment play no part, so a complete mission keeps counting.
//
// This class holds the reporting side only. Choosing the day's missions, the day timer, saving the trackers
// and the missions screen with its rewards are not part of it yet.
#include <cstdint>
#include <functional>
#include <vector>

#include "framework/singleton.h"
#include "progression/mission_item.h"

namespace ps {

class MissionManager : public SingletonBehavior<MissionManager> {
 public:
  std::vector<MissionTracker> missionTrackers;     // the day's missions, in display order
  std::vector<MissionTracker> persistingTrackers;  // scene-long counters; every report reaches them too

  void Awake() override { RegisterInstance(); }

  void AddEvent(MissionType type, MissionTargetType targetType);
  void AddEvent(MissionType type, MissionTargetType targetType, ItemType itemType);
  void AddEventWithLevel(MissionType type, MissionTargetType targetType, int32_t newLevel);
  void AddEventWithLevel(MissionType type, MissionTargetType targetType, ItemType itemType, int32_t newLevel);
  void AddEventWithLevel(MissionType type, int32_t newLevel);
  void AddSessionEvent(MissionType type, ItemType itemType);
  void AddSessionEvent(MissionType type, int64_t amount);

 private:
  using Match = std::function<bool(const MissionItem&)>;
  using Change = std::function<void(int64_t&)>;
  // The first matching tracker of each list gets the change.
  void Apply(const Match& match, const Change& change);
};

}  // namespace ps
