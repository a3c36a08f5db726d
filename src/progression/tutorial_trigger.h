#pragma once
// A volume that starts a triggered tutorial step when the player walks into it: after `collisionsToTrigger`
// contacts (at least a second apart) the first time, one contact each time after that, at most
// `maximumTriggers` times in all (0 or less: no limit). The count of triggerings is saved under saveDataID.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class GenericLock;

class TutorialTrigger : public Component {
 public:
  static constexpr double kDebounceSeconds = 1;

  std::vector<Ref<GenericLock>> locksToOpenBefore;  // opened at the first triggering
  std::string saveDataID;
  int32_t collisionsToTrigger = 1;
  int32_t maximumTriggers = 1;
  int32_t triggeredTimes = 0;  // saved
  int32_t collidedTimes = 0;
  int32_t firstLevelToUse = 0;
  bool active = false;          // its step is queued or shown
  double lastCollision = -1e9;  // game time of the last accepted contact

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void OnStepFinished();
  bool Exhausted() const { return maximumTriggers > 0 && triggeredTimes >= maximumTriggers; }
};

}  // namespace ps
