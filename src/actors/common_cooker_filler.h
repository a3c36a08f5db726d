#pragma once
// The cooker filler: keeps a cooking station stocked with its ingredients. It takes a station from the board,
// collects every ingredient of its recipe (from the board's ingredient spawners, or from the farms), up to its
// capacity times the recipe's amount of each, feeds the station's inputs in recipe order, throws away what an
// input has no room for, gives the station back and chooses again. Restaurants' cooker fillers derive from it.
#include <cstdint>
#include <vector>

#include "actors/staff_base.h"
#include "floor/item_type.h"
#include "framework/state_machine.h"

namespace ps {

class WorkerConveyor;

enum class CommonCookerFillerState : int32_t {
  Begin = 0,
  GoToCheckPoint = 1,
  ChooseCooker = 2,
  ChooseAndGoToIncredients = 3,
  GetIncredients = 4,
  GoToCookerSink = 5,
  DropIncredients = 6,
  End = 7,  // never set
};

class CommonCookerFiller : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kChooseSettle = 0.05f;
  static constexpr float kTakeSeconds = 0.1f;     // one ingredient taken, or an empty spawner looked at again
  static constexpr float kDiscardSeconds = 0.1f;  // one surplus ingredient thrown away

  bool useFarms = false;  // ingredients come from the farms instead of the board's spawners
  StateMachine<CommonCookerFillerState> stateMachine{CommonCookerFillerState::Begin};
  Ref<WorkerConveyor> currentCooker;  // the station worked for
  std::vector<ItemType> itemsTypes;   // ingredients still to collect, in recipe order
  int32_t sinkIndex = 0;              // the recipe row fed next
  Ref<ItemSource> currentSource;      // where the current ingredient is collected

  void OnDisable() override;
  // Walks with the agent's own arrival: within twice its stopping distance, or stopped. No interrupt.
  Routine GoTo(Vec3 position, Interrupt interruptCallback, bool addRandomPosition) override;

 protected:
  void StartStep() override;

 private:
  void OnState(CommonCookerFillerState state);
  Routine GoToCheckPoint();
  Routine ChooseCooker();
  Routine ChooseAndGoToIncredients();
  Routine GetIncredients();
  Routine GoToCookerSink();
  Routine DropIncredients();
  bool CookerUsable() const;
  void ReleaseCooker();
};

}  // namespace ps
