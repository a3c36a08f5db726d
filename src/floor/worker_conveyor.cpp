/*
 * Runs a belt kitchen from one endless loop, Handle, which starts a separate Work routine for each
 * bundle so that several places can be busy together. Work rides the bundle to its place, has it
 * worked once per product and starts MoveToSource for each result. The routines share two claims:
 * a place's reserved flag, held from gathering until the batch ends, and itemsGoingToSource, which
 * counts products still riding so that they are not sent to a full pile.
 */
#include "floor/worker_conveyor.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "floor/item_copy.h"
#include "progression/mission_manager.h"

namespace ps {

void WorkerConveyor::OnEnable() {
  Initialize();
  if (!HasLevels()) {
    LogError("WorkerConveyor: {} has no level table; it stays idle", gameObject().name());
    return;
  }
  StartRoutine(Handle());
}

void WorkerConveyor::Start() {
  Initialize();
  Hub::on(HubEvent::BoostChanged, HubListener(this, &WorkerConveyor::OnBoostChanged));
}

void WorkerConveyor::OnBoostChanged(const HubPayload& payload) {
  FollowMachinesBoost(payload, speedBoost, boostEffect.Get());
}

// Called from both OnEnable and Start; the flag lets whichever comes first do the setup, and the
// loop needs it done before it begins.
void WorkerConveyor::Initialize() {
  if (inited) return;
  inited = true;
  if (!stats) return;
  stats->Initialize();
  SetBeltSpeed();
  SetSourceAndSinks();
}

void WorkerConveyor::SetBeltSpeed() {
  if (!HasLevels()) return;
  // The belt covers its span in a tenth of the work time: a duration of 4 seconds gives 0.4, so
  // the speed is 2 / 0.4 = 5. A duration of 0 keeps the former speed and avoids a division by
  // zero.
  const float work = stats->GetBaseDuration() * kBeltShare;
  if (work > 0) beltSpeed = kBeltSpan / work;
}

void WorkerConveyor::SetSourceAndSinks() {
  if (!HasLevels()) return;
  if (source) ApplyCapacity(*source, stats->GetSourceCapacity());
  const std::vector<int32_t> capacities = stats->GetSinkCapacities();
  if (capacities.size() < sinkSetups.size())
    LogError("WorkerConveyor: {} has {} recipe rows but its level gives {} sink capacities", gameObject().name(),
             sinkSetups.size(), capacities.size());
  // Stops at the shorter list: with three recipe rows and two capacities, the third sink keeps the
  // capacity it had.
  for (size_t i = 0; i < sinkSetups.size() && i < capacities.size(); ++i)
    if (ItemSink* s = sinkSetups[i].sink.Get()) ApplyCapacity(*s, capacities[i]);
}

void WorkerConveyor::Upgrade(bool skipStatUpgrade) {
  if (!stats || stats->IsMaxed()) return;
  if (!skipStatUpgrade) stats->Upgrade();
  SetBeltSpeed();
  SetSourceAndSinks();
}

// The speed figures come from the work duration, the rows from the pile's capacity and the first
// two sinks. Without a stat table an empty one stands in.
TileInfoUpgradeData WorkerConveyor::GetTileInfo() {
  static const std::vector<TransformerUpgradeData> kNoRows;
  return FillTileInfo(
      tileInfoData, stats ? stats->upgradeData : kNoRows, GetCurrentLevel(),
      [](const TransformerUpgradeData& r) { return r.baseDuration; },
      [](const TransformerUpgradeData& r) { return r.sourceCapacity; },
      [](const TransformerUpgradeData& r) { return SinkCapacityAt(r.sinkCapacities, 0); },
      [](const TransformerUpgradeData& r) { return SinkCapacityAt(r.sinkCapacities, 1); });
}

void WorkerConveyor::OnUnlock() {
  if (MissionManager* missions = MissionManager::Instance())
    missions->AddEvent(MissionType::Unlock, MissionTargetType::CookerWorker);
}

bool WorkerConveyor::CheckIfIncredientsReady() { return source && source->CanReceive() && RecipeReady(sinkSetups); }

WorkerSlot* WorkerConveyor::TryGetFreeWorkerSlot() {
  const int n = static_cast<int>(workerSlots.size());
  if (n == 0) return nullptr;
  for (int k = 0; k < n; ++k) {
    // Wraps any stored index into the list, even a negative one or one left from a longer list:
    // with three places, 4 starts at 1 and -1 starts at 2.
    const int i = ((nextWorkerSlotIndex % n) + n + k) % n;
    WorkerSlot* slot = workerSlots[static_cast<size_t>(i)].Get();
    // Only a cook works a bundle: a place the player may work but nobody staffs would keep its bundle for ever.
    if (slot && slot->IsFree() && slot->hasNpcWorker) {
      // The start moves one step from where this search began, not from the place found. It stays
      // put when no place is free.
      nextWorkerSlotIndex = (nextWorkerSlotIndex % n + 1) % n;
      return slot;
    }
  }
  return nullptr;
}

int WorkerConveyor::CountActiveWorkerSlots() {
  workersActive = 0;
  for (const Ref<WorkerSlot>& slot : workerSlots)
    if (slot && slot->gameObject().activeInHierarchy()) ++workersActive;
  return workersActive;
}

void WorkerConveyor::MoveConveyor(float duration) { moveUntil = static_cast<float>(world().time().time) + duration; }

void WorkerConveyor::Update() {
  if (moveUntil > world().time().time && conveyorBelt)
    conveyorBelt->Move(beltSpeed * world().time().delta * speedBoost);
}

void WorkerConveyor::CountWorkers() {
  const int active = CountActiveWorkerSlots();
  if (stats && stats->GetWorkerCount() < active) stats->SetWorkerCount(active);  // the saved count only rises
}

Routine WorkerConveyor::Handle() {
  co_await NextFrame();
  co_await NextFrame();
  for (;;) {
    // The recipe is checked first because a successful search for a place also advances the
    // rotation.
    WorkerSlot* slot = CheckIfIncredientsReady() ? TryGetFreeWorkerSlot() : nullptr;
    if (slot) {
      slot->reserved = true;
      const Transform& at = combineLocation ? *combineLocation : transform();
      Ref<Transform> bundle = GatherBundle(transform(), at, sinkSetups);
      // The place may be destroyed during the wait, so it is held by a Ref, which Work can test,
      // and not by the raw pointer.
      Ref<WorkerSlot> place = slot;
      co_await Seconds(kGatherSeconds);
      // Not awaited, so the loop can serve another place while this bundle is worked.
      StartRoutine(Work(place, bundle));
    }
    CountWorkers();
    co_await Seconds(kLoopStep);
  }
}

Routine WorkerConveyor::Ride(Ref<Transform> thing, Vec3 to) {
  if (!thing) co_return;
  // Falls back to 1 so that a zero speed cannot divide. At speed 5 a distance of 10 takes 2
  // seconds before the boost, which is read once, at the start of the ride.
  const float speed = beltSpeed > 0 ? beltSpeed : 1;
  const float seconds = Boosted(glm::distance(thing->position(), to) / speed, speedBoost);
  MoveConveyor(seconds);
  TweenRef ride = world().Get<Tweens>().Move(*thing, to, seconds).SetEase(Ease::Linear);
  while (ride && ride->IsActive() && !ride->IsComplete()) co_await NextFrame();
}

// Place and bundle can vanish during any wait, so they are tested again before use. The early
// exits from the batch loop still reach the cleanup at the end.
Routine WorkerConveyor::Work(Ref<WorkerSlot> slot, Ref<Transform> bundle) {
  if (slot && bundle) {
    const Vec3 place = slot->workLocation ? slot->workLocation->position() : slot->transform().position();
    co_await Ride(bundle, place);
  }
  for (int32_t made = 0; made < batchSize && slot && bundle; ++made) {
    // Duration and boost are read anew for each product, so a change applies from the next one.
    // Without stats a work lasts one second.
    slot->GiveWork(Boosted(stats ? stats->GetBaseDuration() : 1.0f, speedBoost));
    while (slot && slot->isWorked) co_await NextFrame();
    if (!slot || !bundle) break;
    Ref<Item> product = SpawnItemCopyAt(world(), newItem, bundle->position(), bundle->rotation(), bundle->parent());
    if (!product) {
      LogWarning("WorkerConveyor: the product template of {} makes no item", gameObject().name());
      break;
    }
    bundle->gameObject().SetActive(false);
    // Riding products already claim free room. With 10 places and 7 items, three riders fill the
    // rest and this one waits; with two riding it may go.
    while (source && itemsGoingToSource >= source->maxItems - source->GetAllItemCount())
      co_await Seconds(kRoomCheckStep);
    if (bundle) bundle->gameObject().SetActive(true);
    if (!product || !source) continue;  // taken away while it waited for room
    // Counted with no wait since the room check, so another bundle's routine cannot claim the same
    // room in between.
    ++itemsGoingToSource;
    StartRoutine(MoveToSource(product));
  }
  if (bundle) world().Destroy(bundle->gameObject());
  if (slot) slot->reserved = false;
}

Routine WorkerConveyor::MoveToSource(Ref<Item> product) {
  if (product) {
    const Vec3 end = readyLocation ? readyLocation->position() : transform().position();
    co_await Ride(Ref<Transform>(product->transform()), end);
  }
  // The count drops even if the product was lost on the way, or its room would stay claimed. No
  // wait separates this from AddItem, so the room does not look free in between.
  itemsGoingToSource = std::max(itemsGoingToSource - 1, 0);
  if (product && source) source->AddItem(*product, 0, false);
}

}  // namespace ps
