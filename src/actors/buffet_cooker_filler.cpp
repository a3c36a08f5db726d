/*
 * Walks ingredients from the board's spawners to the inputs of a cooking station, as a loop of
 * states in which each routine ends by setting the one that follows. ChooseCooker settles on a
 * station, and itemsTypes then lists what to fetch. GoToIncredients and GetIncredients work on the
 * front of that list until it is empty. GoToCookerSink and DropIncredients then alternate until
 * NextRow has no further row, and a new station is chosen.
 */
#include "actors/buffet_cooker_filler.h"

#include "actors/buffet_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "actors/template_item_type.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/worker_conveyor.h"

namespace ps {

void BuffetCookerFiller::StartStep() {
  CookerFillerBot::StartStep();
  // Begin and End have no row here. A new state needs its routine added to this table as well as
  // its value in the enum.
  static constexpr StateRoutine<BuffetCookerFiller, BuffetCookerFillerState> kRoutines[] = {
      {BuffetCookerFillerState::GoToCheckPoint, &BuffetCookerFiller::GoToCheckPoint},
      {BuffetCookerFillerState::ChooseCooker, &BuffetCookerFiller::ChooseCooker},
      {BuffetCookerFillerState::GoToIncredients, &BuffetCookerFiller::GoToIncredients},
      {BuffetCookerFillerState::GetIncredients, &BuffetCookerFiller::GetIncredients},
      {BuffetCookerFillerState::GoToCookerSink, &BuffetCookerFiller::GoToCookerSink},
      {BuffetCookerFillerState::DropIncredients, &BuffetCookerFiller::DropIncredients},
  };
  RunStates(stateMachine, kRoutines);
}

Routine BuffetCookerFiller::GoToCheckPoint() {
  co_await NextFrame();
  co_await NextFrame();
  co_await WalkToCheckPoint();
  stateMachine.SetState(BuffetCookerFillerState::ChooseCooker);
}

Routine BuffetCookerFiller::ChooseCooker() {
  co_await NextFrame();
  // Reset before a new station is asked for, so that the index reached at the last one does not
  // carry over.
  sinkIndex = 0;
  AskForCooker();
  // With nothing to fill now the helper waits at the gathering point.
  if (TooMuchPizza() || !CookerUsable()) co_await StepAside();
  // Asked again because stepping aside can take time, in which guests may have brought the count
  // down. The station stays held through the wait and is released only after it.
  if (TooMuchPizza()) {
    co_await Seconds(kPizzaWait);
    ReleaseCooker();
    stateMachine.SetState(BuffetCookerFillerState::ChooseCooker);
    co_return;
  }
  // A station handed out while idling is fed whatever the pizza count.
  co_await SettleOnUsableCooker();
  // A station with no input to fill is handed back rather than held while another is chosen.
  if (itemsTypes.empty()) {
    ReleaseCooker();
    stateMachine.SetState(BuffetCookerFillerState::ChooseCooker);
    co_return;
  }
  stateMachine.SetState(BuffetCookerFillerState::GoToIncredients);
}

// With a limit of 10, 6 on the line, 3 on the pile and 3 in the second input count as 6 + 3 + 1 =
// 10, which is still allowed; a fourth in that input makes 11 and holds the station back.
bool BuffetCookerFiller::TooMuchPizza() {
  const WorkerConveyor* station = currentCooker.Get();
  const BuffetStaffManager* settings = BuffetStaffManager::Instance();
  // Without a station or settings, or when the station makes something else, there is no limit to
  // apply.
  if (!station || !settings || TemplateItemType(world(), station->newItem) != ItemType::Pizza) return false;
  int pizzas = 0;
  if (!settings->buffetTableSources.empty())
    if (ItemSource* line = settings->buffetTableSources.front().Get()) pizzas += line->GetAllItemCount();
  if (WorkerConveyor* pizzaLine = settings->pizzaCooker.Get()) {
    if (ItemSource* pile = pizzaLine->source.Get()) pizzas += pile->GetAllItemCount();
    // What waits in the second input counts at half.
    if (pizzaLine->sinkSetups.size() > 1)
      if (ItemSink* second = pizzaLine->sinkSetups[1].sink.Get()) pizzas += second->GetReadyItemCount() / 2;
  }
  return pizzas > settings->maxPizzas;
}

// Null when there is no board, no spawner of the type, or the spawner has no item source.
ItemSource* BuffetCookerFiller::IngredientSource(ItemType type) {
  CommonStaffManager* board = CommonStaffManager::Instance();
  ConveyorSource* spawner = board ? board->GetIncredientSourceWithType(type) : nullptr;
  return spawner ? spawner->itemSource.Get() : nullptr;
}

Routine BuffetCookerFiller::GoToIncredients() {
  // The list must not be empty here: ChooseCooker checks that before coming, and GetIncredients
  // returns only while types are left.
  ItemSource* source = IngredientSource(itemsTypes.front());
  if (!source) {
    // No spawner of the kind yet: the bot keeps its station and looks again.
    co_await Seconds(kSourceRetry);
    stateMachine.SetState(BuffetCookerFillerState::GoToIncredients);
    co_return;
  }
  co_await GoTo(StandingPoint(*source), {}, true);
  stateMachine.SetState(BuffetCookerFillerState::GetIncredients);
}

Routine BuffetCookerFiller::GetIncredients() {
  bool cameShort = false;
  co_await Collect(IngredientSource(itemsTypes.front()), /*stopWhenDry=*/false, cameShort);
  // The type is struck off however much was collected. With two types, the first pass leads back
  // to GoToIncredients and the second on to the station.
  itemsTypes.erase(itemsTypes.begin());
  stateMachine.SetState(itemsTypes.empty() ? BuffetCookerFillerState::GoToCookerSink
                                           : BuffetCookerFillerState::GoToIncredients);
}

Routine BuffetCookerFiller::GoToCookerSink() {
  co_await WalkToFedSink();
  stateMachine.SetState(BuffetCookerFillerState::DropIncredients);
}

Routine BuffetCookerFiller::DropIncredients() {
  co_await FeedSink();
  stateMachine.SetState(NextRow() ? BuffetCookerFillerState::GoToCookerSink : BuffetCookerFillerState::ChooseCooker);
}

}  // namespace ps
