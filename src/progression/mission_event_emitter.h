#pragma once
// Carried by a lock or an upgrade pad, so that opening or upgrading it counts for the daily missions. Only
// kinds that name a target can be reported this way.
#include "engine/scene/component.h"
#include "progression/mission_item.h"

namespace ps {

class MissionEventEmitter : public Component {
 public:
  MissionItemBase missionItem;

  void Emit();
  void EmitWithLevel(int32_t currentLevel);

 private:
  bool Valid() const;
};

}  // namespace ps
