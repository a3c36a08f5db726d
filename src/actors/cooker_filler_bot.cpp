/*
 * Carries out the steps of a cook's round on the station in currentCooker. SettleOnUsableCooker
 * fills itemsTypes from the station's rows, Collect works on the front entry, and FeedSink empties
 * the matching items into the row at sinkIndex. The caller removes collected entries and resets
 * sinkIndex, while NextRow advances it and releases the station at the end. Stations, sinks and
 * the agent can disappear during a wait, so they are looked up again afterwards.
 */
#include "actors/cooker_filler_bot.h"

#include "actors/common_staff_manager.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "floor/worker_conveyor.h"

namespace ps {

void CookerFillerBot::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(false);
}

// A bot switched off in the middle of a round gives its station back; otherwise the board would go
// on listing it as occupied.
void CookerFillerBot::OnDisable() {
  StaffBase::OnDisable();
  ReleaseCooker();
}

// Can be called with nothing held, and forgets the station even when there is no board to tell.
void CookerFillerBot::ReleaseCooker() {
  WorkerConveyor* station = currentCooker.Get();
  CommonStaffManager* board = CommonStaffManager::Instance();
  if (station && board) board->ReleaseCooker(*station);
  currentCooker = nullptr;
}

Routine CookerFillerBot::GoTo(Vec3 position, Interrupt /*interruptCallback*/, bool addRandomPosition) {
  if (!SetOff(position, addRandomPosition)) co_return;
  // The wait comes before the first look, so a walk that has set off lasts at least one poll. With
  // a stopping distance of 0.5 it ends at 1 metre or less.
  do {
    co_await Seconds(kWalkPoll);
  } while (agent && agent->remainingDistance() > 2 * agent->stoppingDistance && !agent->isStopped);
}

Routine CookerFillerBot::WalkToCheckPoint() {
  const CommonStaffManager* board = CommonStaffManager::Instance();
  if (const Transform* point = board ? board->cookerFillerCheckPoint.Get() : nullptr)
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
}

Routine CookerFillerBot::StepAside() {
  const CommonStaffManager* board = CommonStaffManager::Instance();
  co_await StaffBase::StepAside(board ? board->cookerFillerCheckPoint.Get() : nullptr, kCheckPointJitter,
                                kAsideDistance);
}

// Overwrites currentCooker without releasing it, so a station still held must be given back first
// or it stays occupied.
void CookerFillerBot::AskForCooker() {
  CommonStaffManager* board = CommonStaffManager::Instance();
  currentCooker = board ? board->GetNextFreeCooker(*this) : nullptr;
}

bool CookerFillerBot::CookerUsable() const {
  const WorkerConveyor* station = currentCooker.Get();
  return station && station->CanReceiveResources();
}

Routine CookerFillerBot::SettleOnUsableCooker() {
  if (!CookerUsable())
    co_await Idle(
        [this] {
          // Released before asking, so the station is free again when the board chooses; with a
          // single station the bot can get the same one back.
          ReleaseCooker();
          AskForCooker();
          return CookerUsable();
        },
        kChooseInterval);
  co_await Seconds(kChooseSettle);
  // Rows without a sink are left out here but still counted by sinkIndex: three rows with an empty
  // middle one list two ingredients, and feeding passes over row 1.
  itemsTypes.clear();
  if (const WorkerConveyor* station = currentCooker.Get())
    for (const WorkerSinkSetup& row : station->sinkSetups)
      if (const ItemSink* sink = row.sink.Get()) itemsTypes.push_back(sink->itemType);
}

const RecipeRow* CookerFillerBot::RowOf(ItemType type) const {
  if (const WorkerConveyor* station = currentCooker.Get())
    for (const WorkerSinkSetup& row : station->sinkSetups)
      if (row.sink && row.sink->itemType == type) return &row;
  return nullptr;
}

Routine CookerFillerBot::Collect(Ref<ItemSource> source, bool stopWhenDry, bool& cameShort) {
  cameShort = false;
  const ItemType type = itemsTypes.front();
  // The row is read only before the first wait; the loop works on the copied sink reference and
  // amount.
  const RecipeRow* row = RowOf(type);
  Ref<ItemSink> sink = row ? row->sink : Ref<ItemSink>();
  // A capacity of 2 and a recipe amount of 3 make 6. A bot already carrying 4 takes 2 more, and if
  // the input has room for only 5 it stops at 5.
  const int need = maxCarryCapacity * (row ? row->amountNeed : 0);
  int have = stacker ? stacker->Pile().CountType(type, false) : 0;
  // An ingredient nobody makes cannot be had: the bot feeds the station what it has.
  while (source && sink && stacker && have < need && have < sink->CanReceiveAmount()) {
    if (source->CanPickUp()) {
      if (Item* item = source->PickUpItem(/*isBot=*/true, 0)) {
        stacker->AddItemToStack(*item);
        ++have;
      }
    } else if (stopWhenDry) {
      cameShort = true;
      co_return;
    }
    co_await Seconds(kTakeSeconds);
  }
}

// Answers none for a lost station, an index past the last row or a row without a sink; walking and
// feeding then end at once.
ItemSink* CookerFillerBot::FedSink() const {
  const WorkerConveyor* station = currentCooker.Get();
  const auto row = static_cast<size_t>(sinkIndex);
  return station && row < station->sinkSetups.size() ? station->sinkSetups[row].sink.Get() : nullptr;
}

Routine CookerFillerBot::WalkToFedSink() {
  if (ItemSink* sink = FedSink()) co_await GoTo(StandingPoint(*sink), {}, true);
}

Routine CookerFillerBot::FeedSink() {
  while (true) {
    ItemSink* sink = FedSink();
    Stacker* carrier = stacker.Get();
    if (!sink || !carrier || !carrier->Pile().ContainsType(sink->itemType, false)) co_return;
    // The item leaves the pile whether or not there is room, so each pass brings the loop nearer
    // its end. With three carried and room for two that stays filled, two are added and the third
    // is destroyed.
    Item* item = carrier->RemoveItemFromStack(sink->itemType);
    if (sink->CanReceiveAmount() <= 0) {
      if (item) world().Destroy(item->gameObject());
      co_await Seconds(kDiscardSeconds);
    } else {
      if (item) sink->AddItem(/*isBot=*/true, *item, false);
      co_await Seconds(kItemSeconds);
    }
    co_await NextFrame();
  }
}

// With two rows the first call moves to row 1 and answers true; the second releases the station
// and answers false. A lost station also ends the round.
bool CookerFillerBot::NextRow() {
  ++sinkIndex;
  const WorkerConveyor* station = currentCooker.Get();
  if (station && static_cast<size_t>(sinkIndex) < station->sinkSetups.size()) return true;
  ReleaseCooker();
  return false;
}

}  // namespace ps
