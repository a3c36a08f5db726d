#pragma once
// The sushi bar's job board: which belt needs dishes most, which cooking station has a dish ready (the shared
// board's stations, in rotation), and which belt's plate sink needs clean plates most. The plate fillers ask it
// for their sinks whenever it exists.
#include <vector>

#include "engine/core/ref.h"
#include "framework/singleton.h"

namespace ps {

class ItemSink;
class SushiConveyor;
class Transform;
class WorkerConveyor;

class SushiStaffManager : public SingletonBehavior<SushiStaffManager> {
 public:
  static constexpr float kNoFoodBelt = 9999;  // a belt must score below this to be chosen for dishes
  static constexpr float kFullFoodSink = 99999;
  static constexpr float kNoPlateBelt = 999;  // a belt must score below this to be chosen for plates

  std::vector<Ref<SushiConveyor>> sushiConveyors;
  Ref<Transform> buffetFillerCheckPoint;  // where a food filler gathers before its first job
  int foodSourceIndex = 0;                // only grows

  void Awake() override { RegisterInstance(); }

  // The active belt whose food sink has room and whose need for dishes is greatest; none when none has room.
  SushiConveyor* GetNextSushiConveyor();
  // The next active cooking station of the shared board whose tray holds a dish; none after one lap.
  WorkerConveyor* GetNextFoodSource();
  // The plate sink of the active belt that needs plates most; none (logged) when no belt scores below 999.
  ItemSink* GetNextCleanPlatesSink();
};

}  // namespace ps
