/*
 * Runs a server that rotates between three jobs: stocking the cooker, bringing sauce to its
 * counter and clearing cups from the bar tables. TryJob picks the job and, for cooking, prepares
 * itemsTypes and sinkIndex, which the cooking states then work through. GoToIncredients and
 * GetIncredients repeat until itemsTypes is empty, after which GoToCookerSink and DropIncredients
 * repeat over the cooker's sinks. Serving repeats while there is sauce and room for it, and
 * cleaning goes from table to table before the trip to the bin. ChooseTask is where the jobs meet
 * again.
 */
#include "actors/baklava_server.h"

#include "actors/bar_table_search.h"
#include "actors/drink_staff_manager.h"
#include "actors/mexican_staff_manager.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_stack.h"
#include "floor/stacker.h"
#include "floor/thrash_bin.h"
#include "floor/worker_conveyor.h"

namespace ps {

void BaklavaServer::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(true);
  // The cooker, the sauce counter and the bin come from one board, while the tables and the check
  // point come from the bar's. Without a cooker or a counter the matching job check below answers
  // no, and the bot does the other jobs.
  if (const MexicanStaffManager* board = MexicanStaffManager::Instance()) {
    baklavaCooker = board->baklavaCooker;
    foodSource = baklavaCooker ? baklavaCooker->source : Ref<ItemSource>();
    foodSink = board->baklavaSink;
    thrashBin = board->thrashBin;
  }
  static constexpr StateRoutine<BaklavaServer, BaklavaServerState> kRoutines[] = {
      {BaklavaServerState::GoToCheckPoint, &BaklavaServer::GoToCheckPoint},
      {BaklavaServerState::ChooseTask, &BaklavaServer::ChooseTask},
      {BaklavaServerState::GoToIncredients, &BaklavaServer::GoToIncredients},
      {BaklavaServerState::GetIncredients, &BaklavaServer::GetIncredients},
      {BaklavaServerState::GoToCookerSink, &BaklavaServer::GoToCookerSink},
      {BaklavaServerState::DropIncredients, &BaklavaServer::DropIncredients},
      {BaklavaServerState::GoToFoodSource, &BaklavaServer::GoToFoodSource},
      {BaklavaServerState::GetFood, &BaklavaServer::GetFood},
      {BaklavaServerState::GoToFoodSink, &BaklavaServer::GoToFoodSink},
      {BaklavaServerState::DropFood, &BaklavaServer::DropFood},
      {BaklavaServerState::ChooseTableSource, &BaklavaServer::ChooseTableSource},
      {BaklavaServerState::GoToTableSource, &BaklavaServer::GoToTableSource},
      {BaklavaServerState::GoToThrashBin, &BaklavaServer::GoToThrashBin},
      {BaklavaServerState::DropDirtyCups, &BaklavaServer::DropDirtyCups},
  };
  RunStates(stateMachine, kRoutines);
}

bool BaklavaServer::SauceReady() const {
  ItemSource* source = foodSource.Get();
  return source && source->CanPickUp();
}

// Null stands both for an index outside the list and for a row without a sink. DropIncredients
// relies on it to see that the last row is done: with two rows, index 2 gives null.
ItemSink* BaklavaServer::CookerSink(int32_t index) const {
  const WorkerConveyor* cooker = baklavaCooker.Get();
  const auto row = static_cast<size_t>(index);
  return cooker && index >= 0 && row < cooker->sinkSetups.size() ? cooker->sinkSetups[row].sink.Get() : nullptr;
}

bool BaklavaServer::ChooseCooker() const {
  const WorkerConveyor* cooker = baklavaCooker.Get();
  return cooker && cooker->CanReceiveResources();
}

// Sauce the counter has no room for would be carried to and fro, and in the end thrown away with the cups.
bool BaklavaServer::ChooseFoodServing() const {
  ItemSink* sink = foodSink.Get();
  return SauceReady() && sink && sink->CanReceiveAmount() > 0;
}

// Only tells whether some active table has something to pick up. Which table to visit is settled
// later in ChooseTableSource, as the cups may be gone by then.
bool BaklavaServer::ChooseTableCleaning() const {
  const DrinkStaffManager* bar = DrinkStaffManager::Instance();
  if (!bar) return false;
  for (const Ref<ItemSource>& table : bar->GetDrinkTableSources())
    if (ItemSource* t = table.Get(); t && t->gameObject().activeInHierarchy() && t->CanPickUp()) return true;
  return false;
}

// ---------------------------------------------------------------- the check point and the job choice

Routine BaklavaServer::GoToCheckPoint() {
  const DrinkStaffManager* bar = DrinkStaffManager::Instance();
  if (const Transform* point = bar ? bar->drinkServerCheckPoint.Get() : nullptr)
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
  // The jobs start from empty hands, so anything already in the stack goes to the bin before the
  // first choice.
  if (CarriedItems() > 0) {
    LogWarning("Bar server has items in stack");
    stateMachine.SetState(BaklavaServerState::GoToThrashBin);
    co_return;
  }
  stateMachine.SetState(BaklavaServerState::ChooseTask);
}

bool BaklavaServer::TryJob(BaklavaServerState& next) {
  // Moves the starting job on by one at each attempt, also when the last one found nothing. With
  // three jobs and the index now at 4, the order is serving, cleaning, cooking; at 5 it is
  // cleaning, cooking, serving. The index does not jump to the job that was found, so a job may
  // come up twice running when the others have no work.
  ++choosingIndex;
  for (int i = 0; i < kJobs; ++i) {
    switch ((choosingIndex + i) % kJobs) {
      case 0:
        if (!ChooseCooker()) break;
        // Sets up the cooking round: delivery starts at the first row, and itemsTypes gets one
        // entry for each row that has a sink, in row order. Both must be reset here, as the last
        // round leaves sinkIndex past the rows it served.
        sinkIndex = 0;
        itemsTypes.clear();
        for (const WorkerSinkSetup& row : baklavaCooker->sinkSetups)
          if (const ItemSink* sink = row.sink.Get()) itemsTypes.push_back(sink->itemType);
        next = BaklavaServerState::GoToIncredients;
        return true;
      case 1:
        if (!ChooseFoodServing()) break;
        next = BaklavaServerState::GoToFoodSource;
        return true;
      default:
        if (!ChooseTableCleaning()) break;
        next = BaklavaServerState::ChooseTableSource;
        return true;
    }
  }
  return false;
}

Routine BaklavaServer::ChooseTask() {
  co_await NextFrame();
  // Filled by TryJob only when it answers true. The idle check writes to it by reference, and it
  // survives the wait as a local of this coroutine.
  BaklavaServerState next = BaklavaServerState::ChooseTask;
  if (!TryJob(next)) {
    const DrinkStaffManager* bar = DrinkStaffManager::Instance();
    co_await StepAside(bar ? bar->drinkServerCheckPoint.Get() : nullptr, kCheckPointJitter, kAsideDistance);
    co_await Idle([this, &next] { return TryJob(next); }, kChooseInterval);
  }
  stateMachine.SetState(next);
}

// ---------------------------------------------------------------- cooking

Routine BaklavaServer::GoToIncredients() {
  if (itemsTypes.empty()) {
    stateMachine.SetState(BaklavaServerState::GoToCookerSink);
    co_return;
  }
  const ItemType type = itemsTypes.front();
  MexicanStaffManager* board = MexicanStaffManager::Instance();
  const ConveyorSource* spawner = board ? board->GetIncredientSourceWithType(type) : nullptr;
  incredientSource_ = spawner ? spawner->itemSource : Ref<ItemSource>();
  // The type stays at the front of itemsTypes, so after the wait the same ingredient is looked up
  // again. The bot does not turn to another job in the meantime.
  if (!incredientSource_) {
    LogError("No source for {}", ItemTypeName(type));
    co_await Seconds(kNoSourceRetry);
    stateMachine.SetState(BaklavaServerState::GoToIncredients);
    co_return;
  }
  co_await GoTo(StandingPoint(*incredientSource_), {}, true);
  stateMachine.SetState(BaklavaServerState::GetIncredients);
}

Routine BaklavaServer::GetIncredients() {
  // Needs a list that is not empty. GoToIncredients sees to that, since it leaves for the cooker
  // when no type is left.
  const ItemType type = itemsTypes.front();
  const WorkerConveyor* cooker = baklavaCooker.Get();
  const WorkerSinkSetup* row = nullptr;
  if (cooker)
    for (const WorkerSinkSetup& r : cooker->sinkSetups)
      if (r.sink && r.sink->itemType == type) {
        row = &r;
        break;
      }
  // A reference of its own, because row points into the cooker's list and that list need not stay
  // the same across the waits below. After this block row is not used again.
  Ref<ItemSink> sink = row ? row->sink : Ref<ItemSink>();
  // Enough for several batches: a row that needs 2, with a carry capacity of 3, gives 6. Items of
  // this type already in the stack count towards it.
  const int need = row ? row->amountNeed * maxCarryCapacity : 0;
  int have = stacker ? stacker->Pile().CountType(type, false) : 0;
  // Also bounded by what the sink can take at this moment: with a need of 6 and room for 4 the bot
  // stops at 4. A source that is empty for now does not end the loop, it only leads to another
  // wait.
  while (incredientSource_ && sink && stacker && have < need && have < sink->CanReceiveAmount()) {
    if (incredientSource_->CanPickUp())
      if (Item* item = incredientSource_->PickUpItem(/*isBot=*/true, 0)) {
        stacker->AddItemToStack(*item);
        ++have;
      }
    co_await Seconds(kTakeSeconds);
  }
  // The type is finished even if less than the need was collected, so the list shrinks on each
  // visit and the round reaches the cooker.
  if (!itemsTypes.empty()) itemsTypes.erase(itemsTypes.begin());
  stateMachine.SetState(itemsTypes.empty() ? BaklavaServerState::GoToCookerSink : BaklavaServerState::GoToIncredients);
}

Routine BaklavaServer::GoToCookerSink() {
  if (ItemSink* sink = CookerSink(sinkIndex)) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(BaklavaServerState::DropIncredients);
}

Routine BaklavaServer::DropIncredients() {
  while (true) {
    // Sink and stacker are looked up anew each time round, since either may have gone during the
    // waits at the end of the loop.
    ItemSink* sink = CookerSink(sinkIndex);
    Stacker* carrier = stacker.Get();
    if (!sink || !carrier || !carrier->Pile().ContainsType(sink->itemType, false)) break;
    Item* item = carrier->RemoveItemFromStack(sink->itemType);
    if (!item) break;
    // The item has already left the stack, so it must go somewhere. If the sink filled up since
    // the ingredients were fetched, the surplus is destroyed, and none of this type is carried
    // into the next job.
    if (sink->CanReceiveAmount() > 0) {
      sink->AddItem(/*isBot=*/true, *item, false);
      co_await Seconds(kItemSeconds);
    } else {
      world().Destroy(item->gameObject());
      co_await Seconds(kDiscardSeconds);
    }
    co_await NextFrame();
  }
  ++sinkIndex;
  stateMachine.SetState(CookerSink(sinkIndex) ? BaklavaServerState::GoToCookerSink : BaklavaServerState::ChooseTask);
}

// ---------------------------------------------------------------- serving

Routine BaklavaServer::GoToFoodSource() {
  bool interrupted = false;
  co_await GoToSource(
      foodSource, [this] { return SauceReady(); }, interrupted);
  // Sauce that is gone before the bot arrives ends the job, and the choice starts afresh.
  stateMachine.SetState(interrupted ? BaklavaServerState::ChooseTask : BaklavaServerState::GetFood);
}

Routine BaklavaServer::GetFood() {
  co_await PickUpItems(foodSource, ItemType::Any, kTimeout);
  stateMachine.SetState(CarriedItems() > 0 ? BaklavaServerState::GoToFoodSink : BaklavaServerState::ChooseTask);
}

Routine BaklavaServer::GoToFoodSink() {
  if (ItemSink* sink = foodSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(BaklavaServerState::DropFood);
}

Routine BaklavaServer::DropFood() {
  co_await DropAllItems(foodSink, kTimeout);
  // While sauce is ready and the counter has room, the bot serves again without passing through
  // TryJob, so the rotation stands still for that time.
  stateMachine.SetState(ChooseFoodServing() ? BaklavaServerState::GoToFoodSource : BaklavaServerState::ChooseTask);
}

// ---------------------------------------------------------------- cleaning

Routine BaklavaServer::ChooseTableSource() {
  co_await NextFrame();
  // GoToTableSource comes back here after each table, so one trip to the bin can serve several
  // tables. The round ends with full hands or when no table with cups is found.
  if (HandsFull()) {
    stateMachine.SetState(BaklavaServerState::GoToThrashBin);
    co_return;
  }
  bool found = false;
  co_await FindBarTableWithCups(barTableSource, found, kTableTries, kTableTryInterval);
  if (found)
    stateMachine.SetState(BaklavaServerState::GoToTableSource);
  else
    stateMachine.SetState(CarriedItems() > 0 ? BaklavaServerState::GoToThrashBin : BaklavaServerState::ChooseTask);
}

Routine BaklavaServer::GoToTableSource() {
  co_await CollectCupsAtBarTable(*this, barTableSource, kTableApproach);
  stateMachine.SetState(BaklavaServerState::ChooseTableSource);
}

Routine BaklavaServer::GoToThrashBin() {
  ThrashBin* bin = thrashBin.Get();
  // Walks to the bin's drop zone if it has one, otherwise to the bin itself. Without a bin there
  // is no walk, and the next state passes an empty sink to DropAllItems.
  if (const Transform* zone = bin ? (bin->dropZone ? bin->dropZone.Get() : &bin->transform()) : nullptr)
    co_await GoTo(zone->position(), {}, true);
  stateMachine.SetState(BaklavaServerState::DropDirtyCups);
}

Routine BaklavaServer::DropDirtyCups() {
  ThrashBin* bin = thrashBin.Get();
  co_await DropAllItems(bin ? bin->sink : Ref<ItemSink>(), kTimeout);
  stateMachine.SetState(BaklavaServerState::ChooseTask);
}

}  // namespace ps
