/*
 * Runs the bar server as a ring of states, one routine per state, where a routine ends by setting
 * the state that follows. The three rounds share one pattern: choose a place, walk there, pick up,
 * walk to the sink, drop. They also share one stacker, so what is still carried decides many of
 * the branches. Sources and sinks picked in a choose state are kept in members for the walking and
 * handling states after it.
 */
#include "actors/buffet_bar_server.h"

#include "actors/bar_table_search.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"

namespace ps {

void BuffetBarServer::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(true);
  // These places are read from the board once; without a board they stay empty, so DrinkReady
  // answers false and the walks to the clean-cup and drink sinks are skipped.
  if (const DrinkStaffManager* bar = DrinkStaffManager::Instance()) {
    cleanCupSink = bar->cleanCupSink;
    drinkCupSink = bar->drinkCupSink;
    drinkCupSource = bar->drinkCupSource;
  }
  // Pairs a state with the routine that carries it out. A new state needs a row here as well as
  // its enum value; Begin and End have none.
  static constexpr StateRoutine<BuffetBarServer, BuffetBarServerState> kRoutines[] = {
      {BuffetBarServerState::GoToCheckPoint, &BuffetBarServer::GoToCheckPoint},
      {BuffetBarServerState::ChooseCleanCupSource, &BuffetBarServer::ChooseCleanCupSource},
      {BuffetBarServerState::GoToCleanCupSource, &BuffetBarServer::GoToCleanCupSource},
      {BuffetBarServerState::GetCleanCups, &BuffetBarServer::GetCleanCups},
      {BuffetBarServerState::GoToCleanCupSink, &BuffetBarServer::GoToCleanCupSink},
      {BuffetBarServerState::DropCleanCups, &BuffetBarServer::DropCleanCups},
      {BuffetBarServerState::ChooseDrinkCup, &BuffetBarServer::ChooseDrinkCup},
      {BuffetBarServerState::GoToDrinkCupSource, &BuffetBarServer::GoToDrinkCupSource},
      {BuffetBarServerState::GetDrinkCups, &BuffetBarServer::GetDrinkCups},
      {BuffetBarServerState::GoToDrinkCupSink, &BuffetBarServer::GoToDrinkCupSink},
      {BuffetBarServerState::DropDrinkCups, &BuffetBarServer::DropDrinkCups},
      {BuffetBarServerState::ChooseDirtyCupSource, &BuffetBarServer::ChooseDirtyCupSource},
      {BuffetBarServerState::GoToDirtyCupSource, &BuffetBarServer::GoToDirtyCupSource},
      {BuffetBarServerState::ChooseDirtyCupSink, &BuffetBarServer::ChooseDirtyCupSink},
      {BuffetBarServerState::GoToDirtyCupSink, &BuffetBarServer::GoToDirtyCupSink},
      {BuffetBarServerState::DropDirtyCups, &BuffetBarServer::DropDirtyCups},
  };
  RunStates(stateMachine, kRoutines);
}

// Asked twice in a round: to decide whether to set out, and again during the walk, since the
// drinks may be gone before the bar server arrives.
bool BuffetBarServer::DrinkReady() const {
  ItemSource* source = drinkCupSource.Get();
  return source && source->CanPickUp();
}

bool BuffetBarServer::DirtySinkHasRoom() const {
  ItemSink* sink = dirtyCupSink.Get();
  return sink && sink->CanReceiveAmount() > 0;
}

// ---------------------------------------------------------------- the check point

Routine BuffetBarServer::GoToCheckPoint() {
  const DrinkStaffManager* bar = DrinkStaffManager::Instance();
  // Without a check point the walk is skipped and work starts at the tables straight away. Carried
  // items are only logged here; the next state deals with them.
  if (const Transform* point = bar ? bar->drinkServerCheckPoint.Get() : nullptr) {
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
    if (CarriedItems() > 0) LogWarning("Bar server has items in stack");
  }
  stateMachine.SetState(BuffetBarServerState::ChooseDirtyCupSource);
}

// ---------------------------------------------------------------- clean cups to the tap

Routine BuffetBarServer::ChooseCleanCupSource() {
  // Lets at least one frame pass for every choice, because an interrupted walk leads straight back
  // to this state.
  co_await NextFrame();
  if (HandsFull()) {
    stateMachine.SetState(BuffetBarServerState::GoToCleanCupSink);
    co_return;
  }
  DrinkStaffManager* bar = DrinkStaffManager::Instance();
  cleanCupSource = bar ? bar->GetNextCleanCupSource() : nullptr;
  if (cleanCupSource)
    stateMachine.SetState(BuffetBarServerState::GoToCleanCupSource);
  else
    stateMachine.SetState(CarriedItems() > 0 ? BuffetBarServerState::GoToCleanCupSink
                                             : BuffetBarServerState::ChooseDrinkCup);
}

Routine BuffetBarServer::GoToCleanCupSource() {
  bool interrupted = false;
  co_await GoToSource(
      cleanCupSource,
      [this] {
        ItemSource* s = cleanCupSource.Get();
        return s && s->CanPickUp(ItemType::CleanCup);
      },
      interrupted);
  stateMachine.SetState(interrupted ? BuffetBarServerState::ChooseCleanCupSource : BuffetBarServerState::GetCleanCups);
}

Routine BuffetBarServer::GetCleanCups() {
  co_await PickUpItems(cleanCupSource, ItemType::CleanCup, kTimeout);
  // Cups still flying into the pile do not count here: a short pick-up looks for another source first.
  Stacker* carrier = stacker.Get();
  const int landed = carrier ? carrier->GetItemCount() : 0;
  // With a capacity of 4 and 3 cups landed, it goes back to choosing; there HandsFull is asked
  // first, before another source is drawn. A missing stacker counts as 0 landed.
  stateMachine.SetState(landed < maxCarryCapacity ? BuffetBarServerState::ChooseCleanCupSource
                                                  : BuffetBarServerState::GoToCleanCupSink);
}

Routine BuffetBarServer::GoToCleanCupSink() {
  // Without a sink there is no walk, but the drop state still follows, so the ring keeps turning.
  if (ItemSink* sink = cleanCupSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(BuffetBarServerState::DropCleanCups);
}

Routine BuffetBarServer::DropCleanCups() {
  co_await DropAllItems(cleanCupSink, kTimeout);
  stateMachine.SetState(BuffetBarServerState::ChooseDrinkCup);
}

// ---------------------------------------------------------------- drinks to the counter

Routine BuffetBarServer::ChooseDrinkCup() {
  // Each drop returns here, which makes the round repeat for as long as drinks are ready; the
  // first time none are, the bar server turns to the tables.
  co_await NextFrame();
  stateMachine.SetState(DrinkReady() ? BuffetBarServerState::GoToDrinkCupSource
                                     : BuffetBarServerState::ChooseDirtyCupSource);
}

Routine BuffetBarServer::GoToDrinkCupSource() {
  bool interrupted = false;
  co_await GoToSource(
      drinkCupSource, [this] { return DrinkReady(); }, interrupted);
  stateMachine.SetState(interrupted ? BuffetBarServerState::ChooseDirtyCupSource : BuffetBarServerState::GetDrinkCups);
}

Routine BuffetBarServer::GetDrinkCups() {
  co_await PickUpItems(drinkCupSource, ItemType::Any, kTimeout);
  // The pick-up can end with nothing in hand, for instance when the time runs out; the trip to the
  // counter is then left out.
  stateMachine.SetState(CarriedItems() > 0 ? BuffetBarServerState::GoToDrinkCupSink
                                           : BuffetBarServerState::ChooseDirtyCupSource);
}

Routine BuffetBarServer::GoToDrinkCupSink() {
  if (ItemSink* sink = drinkCupSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(BuffetBarServerState::DropDrinkCups);
}

Routine BuffetBarServer::DropDrinkCups() {
  co_await DropAllItems(drinkCupSink, kTimeout);
  stateMachine.SetState(BuffetBarServerState::ChooseDrinkCup);
}

// ---------------------------------------------------------------- used cups to the washer

Routine BuffetBarServer::ChooseDirtyCupSource() {
  co_await NextFrame();
  co_await NextFrame();
  // Clearing a table leads back to this state, so cups from several tables are gathered in one
  // trip until the hands are full or the search finds no more.
  if (HandsFull()) {
    stateMachine.SetState(BuffetBarServerState::ChooseDirtyCupSink);
    co_return;
  }
  bool found = false;
  // With 10 tries 0.1 seconds apart, a search without success takes about one second of game time
  // before the round is given up.
  co_await FindBarTableWithCups(barTableSource, found, kTableTries, kTableTryInterval);
  if (found)
    stateMachine.SetState(BuffetBarServerState::GoToDirtyCupSource);
  else
    stateMachine.SetState(CarriedItems() > 0 ? BuffetBarServerState::ChooseDirtyCupSink
                                             : BuffetBarServerState::ChooseCleanCupSource);
}

Routine BuffetBarServer::GoToDirtyCupSource() {
  co_await CollectCupsAtBarTable(*this, barTableSource, kTableApproach);
  stateMachine.SetState(BuffetBarServerState::ChooseDirtyCupSource);
}

Routine BuffetBarServer::ChooseDirtyCupSink() {
  CommonStaffManager* board = CommonStaffManager::Instance();
  dirtyCupSink = board ? board->GetNextDirtyPlatesSink() : nullptr;
  // Used cups have nowhere else to go, so it waits here until a washer has room; a missing washer
  // counts as one without room.
  if (!DirtySinkHasRoom())
    co_await Idle(
        [this] {
          CommonStaffManager* b = CommonStaffManager::Instance();
          // The condition draws the next washer each time it is asked, so one full washer does not
          // hold up the wait. The member must be updated here because the walk and the drop use it
          // afterwards.
          dirtyCupSink = b ? b->GetNextDirtyPlatesSink() : nullptr;
          return DirtySinkHasRoom();
        },
        kChooseInterval);
  co_await Seconds(kChooseSettle);
  stateMachine.SetState(BuffetBarServerState::GoToDirtyCupSink);
}

Routine BuffetBarServer::GoToDirtyCupSink() {
  if (ItemSink* sink = dirtyCupSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(BuffetBarServerState::DropDirtyCups);
}

Routine BuffetBarServer::DropDirtyCups() {
  co_await DropAllItems(dirtyCupSink, kTimeout);
  // Cups left over, say because the washer filled up during the drop, send it to choose a washer
  // again. Only with empty hands does it go on to the clean cups, so the two kinds are not mixed
  // in one load.
  stateMachine.SetState(CarriedItems() > 0 ? BuffetBarServerState::ChooseDirtyCupSink
                                           : BuffetBarServerState::ChooseCleanCupSource);
}

}  // namespace ps
