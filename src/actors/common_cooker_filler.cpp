/*
 * Runs one cook as a loop of states in which each routine does its walking or waiting and then
 * sets the state that follows. A round takes a station, collects the listed ingredients one after
 * another, then feeds the station's inputs row by row until the station is given back. The steps
 * come from CookerFillerBot and share its currentCooker, itemsTypes and sinkIndex, so ChooseCooker
 * has to prepare these before the other steps of a round can run.
 */
#include "actors/common_cooker_filler.h"

#include "actors/common_staff_manager.h"
#include "actors/farm_staff_manager.h"
#include "floor/conveyor_source.h"
#include "floor/item_source.h"

namespace ps {

void CommonCookerFiller::StartStep() {
  CookerFillerBot::StartStep();
  static constexpr StateRoutine<CommonCookerFiller, CommonCookerFillerState> kRoutines[] = {
      {CommonCookerFillerState::GoToCheckPoint, &CommonCookerFiller::GoToCheckPoint},
      {CommonCookerFillerState::ChooseCooker, &CommonCookerFiller::ChooseCooker},
      {CommonCookerFillerState::ChooseAndGoToIncredients, &CommonCookerFiller::ChooseAndGoToIncredients},
      {CommonCookerFillerState::GetIncredients, &CommonCookerFiller::GetIncredients},
      {CommonCookerFillerState::GoToCookerSink, &CommonCookerFiller::GoToCookerSink},
      {CommonCookerFillerState::DropIncredients, &CommonCookerFiller::DropIncredients},
  };
  RunStates(stateMachine, kRoutines);
}

Routine CommonCookerFiller::GoToCheckPoint() {
  co_await WalkToCheckPoint();
  stateMachine.SetState(CommonCookerFillerState::ChooseCooker);
}

Routine CommonCookerFiller::ChooseCooker() {
  co_await NextFrame();
  co_await NextFrame();
  // A round starts at the first recipe row with no station held: NextRow and the hand-back below
  // both release it before this state is set again.
  sinkIndex = 0;
  AskForCooker();
  // With nothing to fill now the cook waits at the gathering point.
  if (!CookerUsable()) co_await StepAside();
  co_await SettleOnUsableCooker();
  // A station with no input to fill is handed back rather than held while another is chosen.
  if (itemsTypes.empty()) {
    ReleaseCooker();
    stateMachine.SetState(CommonCookerFillerState::ChooseCooker);
    co_return;
  }
  stateMachine.SetState(CommonCookerFillerState::ChooseAndGoToIncredients);
}

Routine CommonCookerFiller::ChooseAndGoToIncredients() {
  // The list has an entry here, because ChooseCooker and GetIncredients set this state only while
  // something is left to collect.
  const ItemType type = itemsTypes.front();
  if (useFarms) {
    FarmStaffManager* farms = FarmStaffManager::Instance();
    currentSource = farms ? farms->GetSourceWithType(type) : nullptr;
  } else {
    CommonStaffManager* board = CommonStaffManager::Instance();
    const ConveyorSource* spawner = board ? board->GetIncredientSourceWithType(type) : nullptr;
    // Without a spawner the source stays empty; GetIncredients then collects nothing and passes
    // over the ingredient.
    currentSource = spawner ? spawner->itemSource : Ref<ItemSource>();
  }
  if (ItemSource* source = currentSource.Get()) {
    co_await GoTo(StandingPoint(*source), {}, true);
  } else if (useFarms) {
    // Every farm of the kind is closed or dry: look again in a moment.
    co_await Seconds(kChooseInterval);
    stateMachine.SetState(CommonCookerFillerState::ChooseAndGoToIncredients);
    co_return;
  }
  stateMachine.SetState(CommonCookerFillerState::GetIncredients);
}

Routine CommonCookerFiller::GetIncredients() {
  bool ranDry = false;
  co_await Collect(currentSource, /*stopWhenDry=*/useFarms, ranDry);
  if (ranDry) {
    // Another farm of the kind is drawn for the rest.
    stateMachine.SetState(CommonCookerFillerState::ChooseAndGoToIncredients);
    // The ingredient stays at the front of the list, and Collect counts what is already carried,
    // so the next farm supplies only the rest.
    co_return;
  }
  // With two ingredients listed, the first pass leaves one and goes back for it; the second leaves
  // none and moves on to the inputs.
  itemsTypes.erase(itemsTypes.begin());
  stateMachine.SetState(itemsTypes.empty() ? CommonCookerFillerState::GoToCookerSink
                                           : CommonCookerFillerState::ChooseAndGoToIncredients);
}

Routine CommonCookerFiller::GoToCookerSink() {
  co_await WalkToFedSink();
  stateMachine.SetState(CommonCookerFillerState::DropIncredients);
}

Routine CommonCookerFiller::DropIncredients() {
  co_await FeedSink();
  stateMachine.SetState(NextRow() ? CommonCookerFillerState::GoToCookerSink : CommonCookerFillerState::ChooseCooker);
}

}  // namespace ps
