/*
 * Runs the coffee filler as a set of coroutines, one per working state, each of which ends by
 * naming its successor through the state machine. ChooseTask is the hub: a cup round and a coffee
 * round both start there and come back to it with empty hands. The places drawn from the two
 * boards are kept in members, so one state picks a place and later states look it up again. A
 * place may vanish or run dry while a routine is suspended, which is why readiness is asked again
 * after the waits and not remembered.
 */
#include "actors/bakery_coffee_filler.h"

#include "actors/bakery_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"

namespace ps {

using S = BakeryCoffeeFillerState;

// The base step and the lookup of stacker and agent come first, because the routines carry with
// the one and walk with the other. The table is static, so it does not end with this call. Begin
// and End have no routine in it.
void BakeryCoffeeFiller::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(true);
  static constexpr StateRoutine<BakeryCoffeeFiller, S> kRoutines[] = {
      {S::GoToCheckPoint, &BakeryCoffeeFiller::GoToCheckPoint},
      {S::ChooseTask, &BakeryCoffeeFiller::ChooseTask},
      {S::ValidateCupSource, &BakeryCoffeeFiller::ValidateCupSource},
      {S::GoToCupSource, &BakeryCoffeeFiller::GoToCupSource},
      {S::GetCups, &BakeryCoffeeFiller::GetCups},
      {S::ChooseCupSink, &BakeryCoffeeFiller::ChooseCupSink},
      {S::GoToCupSink, &BakeryCoffeeFiller::GoToCupSink},
      {S::DropCups, &BakeryCoffeeFiller::DropCups},
      {S::ValidateCoffeeSource, &BakeryCoffeeFiller::ValidateCoffeeSource},
      {S::GoToCoffeeSource, &BakeryCoffeeFiller::GoToCoffeeSource},
      {S::GetCoffee, &BakeryCoffeeFiller::GetCoffee},
      {S::ChooseCoffeeSink, &BakeryCoffeeFiller::ChooseCoffeeSink},
      {S::GoToCoffeeSink, &BakeryCoffeeFiller::GoToCoffeeSink},
      {S::DropCoffee, &BakeryCoffeeFiller::DropCoffee},
  };
  RunStates(stateMachine, kRoutines);
}

// Asks for clean cups by type, while CoffeeReady accepts whatever its source offers. A source that
// was never drawn, or is gone by now, counts as not ready.
bool BakeryCoffeeFiller::CupsReady() const {
  ItemSource* source = cupSource.Get();
  return source && source->CanPickUp(ItemType::CleanCup);
}

bool BakeryCoffeeFiller::CoffeeReady() const {
  ItemSource* source = coffeeSource.Get();
  return source && source->CanPickUp();
}

bool BakeryCoffeeFiller::CoffeeSinkHasRoom() const {
  ItemSink* sink = coffeeSink.Get();
  return sink && sink->CanReceiveAmount() > 0;
}

// Uses up a turn of the coffee cursor on each call, whether or not the drawn source is then
// visited. With two active machines A and B, repeated polls look at A, B, A and so on, so a dry
// machine does not hide a ready one.
void BakeryCoffeeFiller::DrawSources() {
  BakeryStaffManager* bakery = BakeryStaffManager::Instance();
  CommonStaffManager* common = CommonStaffManager::Instance();
  coffeeSource = bakery ? bakery->GetNextCoffeeSource() : nullptr;
  cupSource = common ? common->GetNextPlateSource() : nullptr;
}

Routine BakeryCoffeeFiller::GoToCheckPoint() {
  const CommonStaffManager* common = CommonStaffManager::Instance();
  if (const Transform* point = common ? common->plateFillerCheckPoint.Get() : nullptr)
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
  stateMachine.SetState(S::ChooseTask);
}

Routine BakeryCoffeeFiller::ChooseTask() {
  DrawSources();
  if (!CupsReady() && !CoffeeReady())
    co_await Idle(
        [this] {
          if (CarriedItems() > 0) return true;
          DrawSources();
          return CupsReady() || CoffeeReady();
        },
        kChooseInterval);
  ItemSource* cups = cupSource.Get();
  // Cups win only when the previous choice was coffee. The flag starts false, so with both kinds
  // ready the order is coffee, cups, coffee, cups.
  if (lastTaskCoffee && cups && cups->CanPickUp()) {
    lastTaskCoffee = false;
    stateMachine.SetState(S::ValidateCupSource);
    co_return;
  }
  // The flag is set even when coffee is not ready and the bot goes for cups after all. Cups
  // therefore keep the first claim at the next choice, until they have been taken by the branch
  // above.
  lastTaskCoffee = true;
  stateMachine.SetState(CoffeeReady() ? S::ValidateCoffeeSource : S::ValidateCupSource);
}

// ---------------------------------------------------------------- cups to the machines

Routine BakeryCoffeeFiller::ValidateCupSource() {
  co_await NextFrame();
  if (HandsFull()) {
    stateMachine.SetState(S::ChooseCupSink);
  } else if (CupsReady()) {
    co_await Seconds(kChooseSettle);
    stateMachine.SetState(S::GoToCupSource);
  } else {
    // Reached with nothing to pick up here. A part load collected at an earlier source still goes
    // to the sink, and empty hands go back to choosing.
    stateMachine.SetState(CarriedItems() > 0 ? S::ChooseCupSink : S::ChooseTask);
  }
}

Routine BakeryCoffeeFiller::GoToCupSource() {
  bool ranDry = false;
  co_await GoToSource(
      cupSource, [this] { return CupsReady(); }, ranDry);
  // The cups went while the bot was on its way. It draws another place and has it validated, since
  // GetCups would find nothing here.
  if (ranDry) {
    CommonStaffManager* common = CommonStaffManager::Instance();
    cupSource = common ? common->GetNextPlateSource() : nullptr;
    stateMachine.SetState(S::ValidateCupSource);
    co_return;
  }
  stateMachine.SetState(S::GetCups);
}

Routine BakeryCoffeeFiller::GetCups() {
  // CupsReady is asked before each pick-up because others may empty the source during the wait. It
  // also proves that the reference is set, which the dereference in the next line relies on. A
  // pick-up that yields nothing just costs one wait.
  while (!HandsFull() && CupsReady()) {
    if (Item* cup = cupSource->PickUpItem(/*isBot=*/true, ItemType::CleanCup)) stacker->AddItemToStack(*cup);
    co_await Seconds(kItemSeconds);
  }
  if (HandsFull()) {
    stateMachine.SetState(S::ChooseCupSink);
    co_return;
  }
  // The source ran dry first: more cups elsewhere before the trip to the machine.
  CommonStaffManager* common = CommonStaffManager::Instance();
  cupSource = common ? common->GetNextPlateSource() : nullptr;
  stateMachine.SetState(S::ValidateCupSource);
}

Routine BakeryCoffeeFiller::ChooseCupSink() {
  co_await NextFrame();
  CommonStaffManager* common = CommonStaffManager::Instance();
  cupSink = common ? common->GetNextCleanPlatesSink() : nullptr;
  stateMachine.SetState(S::GoToCupSink);
}

Routine BakeryCoffeeFiller::GoToCupSink() {
  if (ItemSink* sink = cupSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  // No active cup sink: wait as long as a full sink would make it wait, then look again.
  else
    co_await Seconds(kCupSinkPatience);
  stateMachine.SetState(S::DropCups);
}

Routine BakeryCoffeeFiller::DropCups() {
  // Time of the last cup handed over, at first the time of arrival. Patience runs from here, so a
  // sink that keeps taking cups is never left early: with a patience of one second, a cup accepted
  // after 0.8 seconds allows waiting until about 1.8.
  double noted = world().time().time;
  while (CarriedItems() > 0 && world().time().time - noted < kCupSinkPatience - kTimeSlack) {
    ItemSink* sink = cupSink.Get();
    if (sink && sink->CanReceiveAmount() > 0)
      if (Item* cup = stacker->RemoveItemFromStack(-1)) {
        sink->AddItem(/*isBot=*/true, *cup, false);
        noted = world().time().time;
      }
    co_await Seconds(kItemSeconds);
  }
  // A task is chosen only with empty hands; leftover cups go to the next sink. This keeps cups and
  // coffee from mixing in one stack, where DropCoffee would put cups on the counter.
  stateMachine.SetState(CarriedItems() > 0 ? S::ChooseCupSink : S::ChooseTask);
}

// ---------------------------------------------------------------- coffee to the counter

Routine BakeryCoffeeFiller::ValidateCoffeeSource() {
  co_await NextFrame();
  if (HandsFull()) {
    stateMachine.SetState(S::ChooseCoffeeSink);
  } else if (CoffeeReady()) {
    co_await Seconds(kChooseSettle);
    stateMachine.SetState(S::GoToCoffeeSource);
  } else {
    stateMachine.SetState(CarriedItems() > 0 ? S::ChooseCoffeeSink : S::ChooseTask);
  }
}

Routine BakeryCoffeeFiller::GoToCoffeeSource() {
  bool ranDry = false;
  co_await GoToSource(
      coffeeSource, [this] { return CoffeeReady(); }, ranDry);
  if (ranDry) {
    BakeryStaffManager* bakery = BakeryStaffManager::Instance();
    coffeeSource = bakery ? bakery->GetNextCoffeeSource() : nullptr;
    stateMachine.SetState(S::ValidateCoffeeSource);
    co_return;
  }
  stateMachine.SetState(S::GetCoffee);
}

Routine BakeryCoffeeFiller::GetCoffee() {
  while (!HandsFull() && CoffeeReady()) {
    if (Item* coffee = coffeeSource->PickUpItem(/*isBot=*/true, 0)) stacker->AddItemToStack(*coffee);
    co_await Seconds(kItemSeconds);
  }
  // A part load goes straight to the counter, whereas GetCups would look for a second source
  // first. Full hands take the longer way below, and ValidateCoffeeSource then sends them to the
  // counter too.
  if (!HandsFull()) {
    stateMachine.SetState(S::ChooseCoffeeSink);
    co_return;
  }
  BakeryStaffManager* bakery = BakeryStaffManager::Instance();
  coffeeSource = bakery ? bakery->GetNextCoffeeSource() : nullptr;
  stateMachine.SetState(S::ValidateCoffeeSource);
}

Routine BakeryCoffeeFiller::ChooseCoffeeSink() {
  // Reads the counter from the board again at each check, so the wait also ends when a counter is
  // set or replaced in the meantime. Without a board the reference is empty and counts as having
  // no room.
  const auto readBoard = [this] {
    const BakeryStaffManager* bakery = BakeryStaffManager::Instance();
    coffeeSink = bakery ? bakery->coffeeSink : Ref<ItemSink>();
    return CoffeeSinkHasRoom();
  };
  if (!readBoard()) co_await Idle(readBoard, kChooseInterval);
  co_await Seconds(kChooseSettle);
  stateMachine.SetState(S::GoToCoffeeSink);
}

Routine BakeryCoffeeFiller::GoToCoffeeSink() {
  if (ItemSink* sink = coffeeSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(S::DropCoffee);
}

Routine BakeryCoffeeFiller::DropCoffee() {
  // Has no patience timer like DropCups: once the counter is full the loop ends, and
  // ChooseCoffeeSink does the waiting with the rest of the load still in hand.
  while (CarriedItems() > 0 && CoffeeSinkHasRoom()) {
    if (Item* coffee = stacker->RemoveItemFromStack(-1)) coffeeSink->AddItem(/*isBot=*/true, *coffee, false);
    co_await Seconds(kItemSeconds);
  }
  stateMachine.SetState(CarriedItems() > 0 ? S::ChooseCoffeeSink : S::ChooseTask);
}

}  // namespace ps
