#pragma once
// The cooker filler: keeps a cooking station stocked with its ingredients. It takes a station from the board,
// collects every ingredient of its recipe (from the board's ingredient spawners, or from the farms), up to its
// capacity times the recipe's amount of each, feeds the station's inputs in recipe order, throws away what an
// input has no room for, gives the station back and chooses again. While no station can take ingredients it waits
// at the kitchen's gathering point.
#include <cstdint>

#include "actors/cooker_filler_bot.h"
#include "framework/state_machine.h"

namespace ps {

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

class CommonCookerFiller : public CookerFillerBot {
 public:
  bool useFarms = false;  // ingredients come from the farms instead of the board's spawners
  StateMachine<CommonCookerFillerState> stateMachine{CommonCookerFillerState::Begin};
  Ref<ItemSource> currentSource;  // where the current ingredient is collected

 protected:
  void StartStep() override;

 private:
  Routine GoToCheckPoint();
  Routine ChooseCooker();
  Routine ChooseAndGoToIncredients();
  Routine GetIncredients();
  Routine GoToCookerSink();
  Routine DropIncredients();
};

}  // namespace ps
