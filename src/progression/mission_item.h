#pragma once
// A mission's kind, its definition and the progress of one running mission.
#include <cstdint>
#include <string>
#include <vector>

#include "floor/item_type.h"
#include "floor/price.h"
#include "progression/mission_type.h"

namespace ps {

struct MissionItemBase {
  MissionType missionType = MissionType::Unlock;
  MissionTargetType missionTargetType = MissionTargetType::Dishwasher;
  ItemType itemType = ItemType::Any;

  // Whether the kind names a target (a station, a table, a kind of staff).
  bool UseTargetType() const;
  // Whether the kind names an item: the carrying kinds, and targets that make one product.
  bool UseItemType() const;
  // Same kind: equal type, and equal target and item wherever the type names them.
  bool SameKind(const MissionItemBase& other) const;
};

struct MissionItem : MissionItemBase {
  int64_t amount = 1;   // the count or the money to reach; money far down the road passes 32 bits
  int32_t toLevel = 0;  // the level to reach, from 0
  Reward rewardValue2;

  bool UseAmount() const;
  bool UseToLevel() const;
  bool IsMoneyMission() const;
};

struct MissionTracker {
  bool collected = false;  // the reward was paid
  MissionItem missionItem;
  int64_t currentValue = 0;

  bool IsCompleted() const;
};

// One day's missions, given to players from a level on.
struct MissionItemsSO {
  int32_t levelNeeded = 0;         // compared with the player's level, from 0
  std::vector<MissionItem> items;  // in display order
};

// The words a mission is shown with; the first record of a value wins.
struct MissionTypeString {
  MissionType missionType = MissionType::Collect;
  std::string missionTypeString;
};
struct MissionTargetString {
  MissionTargetType missionTargetType = MissionTargetType::Dishwasher;
  std::string missionTargetTypeString;
};
struct MissionItemTypeString {
  ItemType itemType = ItemType::Any;
  std::string itemTypeString;
};

}  // namespace ps
