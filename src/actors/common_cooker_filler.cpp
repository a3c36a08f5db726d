#include "actors/common_cooker_filler.h"

#include <algorithm>

#include "actors/common_staff_manager.h"
#include "actors/farm_staff_manager.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "floor/worker_conveyor.h"

namespace ps {

void CommonCookerFiller::StartStep() {
  StaffBase::StartStep();
  if (auto* s = gameObject().GetComponent<Stacker>()) stacker = *s;
  if (auto* a = gameObject().GetComponent<NavMeshAgent>()) agent = *a;
  stateMachine.OnChange = [this](CommonCookerFillerState state) { OnState(state); };
  stateMachine.SetState(CommonCookerFillerState::Begin);
}

void CommonCookerFiller::OnDisable() {
  StaffBase::OnDisable();
  ReleaseCooker();
}

void CommonCookerFiller::ReleaseCooker() {
  WorkerConveyor* station = currentCooker.Get();
  CommonStaffManager* board = CommonStaffManager::Instance();
  if (station && board) board->ReleaseCooker(*station);
  currentCooker = nullptr;
}

void CommonCookerFiller::OnState(CommonCookerFillerState state) {
  switch (state) {
    case CommonCookerFillerState::Begin:
      stateMachine.SetState(CommonCookerFillerState::GoToCheckPoint);
      return;
    case CommonCookerFillerState::GoToCheckPoint:
      StartRoutine(GoToCheckPoint());
      return;
    case CommonCookerFillerState::ChooseCooker:
      StartRoutine(ChooseCooker());
      return;
    case CommonCookerFillerState::ChooseAndGoToIncredients:
      StartRoutine(ChooseAndGoToIncredients());
      return;
    case CommonCookerFillerState::GetIncredients:
      StartRoutine(GetIncredients());
      return;
    case CommonCookerFillerState::GoToCookerSink:
      StartRoutine(GoToCookerSink());
      return;
    case CommonCookerFillerState::DropIncredients:
      StartRoutine(DropIncredients());
      return;
    case CommonCookerFillerState::End:
      return;
  }
}

Routine CommonCookerFiller::GoTo(Vec3 position, Interrupt /*interruptCallback*/, bool addRandomPosition) {
  NavMeshAgent* walker = agent.Get();
  if (!walker) {
    LogError("CommonCookerFiller: {} has no navigation agent to walk with", gameObject().name());
    co_return;
  }
  walker->SetEnabled(true);
  if (addRandomPosition) {
    position.x += world().random().Range(0.0f, 2 * walker->radius);
    position.z += world().random().Range(0.0f, 2 * walker->radius);
  }
  walker->SetDestination(position);
  do {
    co_await Seconds(kWalkPoll);
  } while (agent && agent->remainingDistance() > 2 * agent->stoppingDistance && !agent->isStopped);
}

bool CommonCookerFiller::CookerUsable() const {
  const WorkerConveyor* station = currentCooker.Get();
  return station && station->CanReceiveResources();
}

Routine CommonCookerFiller::GoToCheckPoint() {
  const CommonStaffManager* board = CommonStaffManager::Instance();
  if (const Transform* point = board ? board->cookerFillerCheckPoint.Get() : nullptr)
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
  stateMachine.SetState(CommonCookerFillerState::ChooseCooker);
}

Routine CommonCookerFiller::ChooseCooker() {
  co_await NextFrame();
  co_await NextFrame();
  sinkIndex = 0;
  CommonStaffManager* board = CommonStaffManager::Instance();
  currentCooker = board ? board->GetNextFreeCooker(*this) : nullptr;
  if (!CookerUsable())
    co_await Idle(
        [this] {
          ReleaseCooker();
          CommonStaffManager* b = CommonStaffManager::Instance();
          currentCooker = b ? b->GetNextFreeCooker(*this) : nullptr;
          return CookerUsable();
        },
        kChooseInterval);
  co_await Seconds(kChooseSettle);
  itemsTypes.clear();
  if (const WorkerConveyor* station = currentCooker.Get())
    for (const WorkerSinkSetup& row : station->sinkSetups)
      if (const ItemSink* sink = row.sink.Get()) itemsTypes.push_back(sink->itemType);
  stateMachine.SetState(itemsTypes.empty() ? CommonCookerFillerState::ChooseCooker
                                           : CommonCookerFillerState::ChooseAndGoToIncredients);
}

Routine CommonCookerFiller::ChooseAndGoToIncredients() {
  const ItemType type = itemsTypes.front();
  if (useFarms) {
    FarmStaffManager* farms = FarmStaffManager::Instance();
    currentSource = farms ? farms->GetSourceWithType(type) : nullptr;
  } else {
    CommonStaffManager* board = CommonStaffManager::Instance();
    const ConveyorSource* spawner = board ? board->GetIncredientSourceWithType(type) : nullptr;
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
  const ItemType type = itemsTypes.front();
  const WorkerConveyor* station = currentCooker.Get();
  const WorkerSinkSetup* row = nullptr;
  if (station)
    for (const WorkerSinkSetup& r : station->sinkSetups)
      if (r.sink && r.sink->itemType == type) {
        row = &r;
        break;
      }
  Ref<ItemSink> sink = row ? row->sink : Ref<ItemSink>();
  const int need = maxCarryCapacity * (row ? row->amountNeed : 0);
  int have = stacker ? stacker->Pile().CountType(type, false) : 0;
  bool ranDry = false;
  // An ingredient nobody makes cannot be had: the bot feeds the station what it has.
  while (currentSource && sink && have < need && have < sink->CanReceiveAmount()) {
    ItemSource* source = currentSource.Get();
    if (source->CanPickUp()) {
      if (Item* item = source->PickUpItem(/*isBot=*/true, 0)) {
        stacker->AddItemToStack(*item);
        ++have;
      }
      co_await Seconds(kTakeSeconds);
    } else if (!useFarms) {
      co_await Seconds(kTakeSeconds);
    } else {
      ranDry = true;
      break;
    }
  }
  if (ranDry) {
    stateMachine.SetState(CommonCookerFillerState::ChooseAndGoToIncredients);
    co_return;
  }
  itemsTypes.erase(itemsTypes.begin());
  stateMachine.SetState(itemsTypes.empty() ? CommonCookerFillerState::GoToCookerSink
                                           : CommonCookerFillerState::ChooseAndGoToIncredients);
}

Routine CommonCookerFiller::GoToCookerSink() {
  const WorkerConveyor* station = currentCooker.Get();
  const auto row = static_cast<size_t>(sinkIndex);
  if (station && row < station->sinkSetups.size())
    if (ItemSink* sink = station->sinkSetups[row].sink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(CommonCookerFillerState::DropIncredients);
}

Routine CommonCookerFiller::DropIncredients() {
  while (true) {
    const WorkerConveyor* station = currentCooker.Get();
    const auto row = static_cast<size_t>(sinkIndex);
    ItemSink* sink = station && row < station->sinkSetups.size() ? station->sinkSetups[row].sink.Get() : nullptr;
    Stacker* carrier = stacker.Get();
    if (!sink || !carrier || !carrier->Pile().ContainsType(sink->itemType, false)) {
      ++sinkIndex;
      if (station && static_cast<size_t>(sinkIndex) < station->sinkSetups.size()) {
        stateMachine.SetState(CommonCookerFillerState::GoToCookerSink);
      } else {
        ReleaseCooker();
        stateMachine.SetState(CommonCookerFillerState::ChooseCooker);
      }
      co_return;
    }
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

}  // namespace ps
