/*
 * Runs a machine's work as coroutines: enabling starts a loop that looks for a ready input, and
 * each work rides the input to the operation point, waits out the duration, swaps it for a copy of
 * the product and holds that until the source has room. The loop awaits each work before it looks
 * again, so it runs one at a time. Starting and upgrading copy the level's numbers into
 * baseDuration and the capacities, which later works read. Subclasses plug into the start check
 * and the improving hooks.
 */
#include "floor/conveyor_transformer.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace ps {

namespace {
// Waits frame by frame until a tween has completed or is gone.
Routine WaitForTween(TweenRef tween) {
  while (tween && tween->IsActive() && !tween->IsComplete()) co_await NextFrame();
}
}  // namespace

void ConveyorTransformer::OnEnable() {
  if (!sink) LogError("ConveyorTransformer: sink is null on {}", gameObject().name());
  if (BrokenLevels()) {
    LogError("ConveyorTransformer: {} has an empty level table; it stays idle", gameObject().name());
    return;
  }
  StartRoutine(HandleItems());
}

void ConveyorTransformer::OnDisable() {
  if (!sink) LogError("ConveyorTransformer: sink is null on {}", gameObject().name());
  StopAllRoutines();
  inProgress = false;  // a work cut off here never finishes; the next enabling starts clean
}

void ConveyorTransformer::OnStartStep() {
  Initialize();
  Hub::on(HubEvent::BoostChanged, HubListener(this, &ConveyorTransformer::OnBoostChanged));
}

void ConveyorTransformer::OnBoostChanged(const HubPayload& payload) {
  FollowMachinesBoost(payload, speedBoost, boostEffect.Get());
}

void ConveyorTransformer::Initialize() {
  if (inited) return;
  // Set before the level check, so a call that finds no levels also uses up the one
  // initialisation.
  inited = true;
  if (!HasLevels()) return;
  stats->Initialize();
  baseDuration = stats->GetBaseDuration();
  SetSourceAndSinks();
}

void ConveyorTransformer::SetSourceAndSinks() {
  if (!HasLevels()) return;
  if (source) ApplyCapacity(*source, stats->GetSourceCapacity());
  if (sink) ApplyCapacity(*sink, SinkCapacityAt(stats->GetSinkCapacities(), 0));
}

void ConveyorTransformer::Upgrade(bool skipStatUpgrade) {
  // This test comes first, so at the top level even a call with skipStatUpgrade returns without
  // applying the numbers again.
  if (!HasLevels() || stats->IsMaxed()) return;
  if (!skipStatUpgrade) stats->Upgrade();
  baseDuration = stats->GetBaseDuration();
  SetSourceAndSinks();
}

TileInfoUpgradeData ConveyorTransformer::GetTileInfo() {
  static const std::vector<TransformerUpgradeData> kNoRows;
  return FillTileInfo(
      tileInfoData, stats ? stats->upgradeData : kNoRows, GetCurrentLevel(),
      [](const TransformerUpgradeData& r) { return r.baseDuration; },
      [](const TransformerUpgradeData& r) { return r.sourceCapacity; },
      [](const TransformerUpgradeData& r) { return SinkCapacityAt(r.sinkCapacities, 0); });
}

bool ConveyorTransformer::CheckIfCanStart() { return sink && sink->GetReadyItemCount() > 0 && !inProgress; }

Routine ConveyorTransformer::HandleItems() {
  co_await NextFrame();
  co_await Seconds(activateDelay);
  for (;;) {
    if (CheckIfCanStart())
      if (Item* input = sink->GetItem(0)) co_await StartWork(Ref<Item>(input));
    co_await Seconds(kLoopStep);
  }
}

Routine ConveyorTransformer::StartWork(Ref<Transform> bundle) {
  if (!bundle) co_return;
  // The added Item lets a bundle take the same path as a plain input, including its destruction
  // once the product is made.
  co_await StartWork(Ref<Item>(bundle->gameObject().AddComponent<Item>()));
}

Routine ConveyorTransformer::StartWork(Ref<Item> input) {
  if (!input) co_return;
  inProgress = true;
  RunBelt(conveyorBelt.Get(), conveoyorTween, kBeltRun, baseDuration / kRideShare);
  Tweens& tweens = world().Get<Tweens>();
  // Without an operation point the target is the input's own place, so the ride only takes time.
  const Vec3 at = operationLocation ? operationLocation->position() : input->transform().position();
  // With the default duration of 5 the ride lasts 5 / 5 = 1 second before the boost is applied.
  Tween& ride = tweens.Move(input->transform(), at, Boosted(baseDuration / kRideShare, speedBoost));
  co_await WaitForTween(ride.SetEase(Ease::Linear));
  // The input may be destroyed during a wait, so it is tested after each one; inProgress must be
  // cleared on every early exit, or CheckIfCanStart would refuse all later inputs.
  if (!input) {
    inProgress = false;
    co_return;
  }
  OnImprovingStart(*input);
  co_await Seconds(Boosted(baseDuration, speedBoost));
  if (!input) {
    inProgress = false;
    co_return;
  }
  Transform& in = input->transform();
  // The copy takes its position, rotation and parent from the input, so it is made before the
  // input is destroyed.
  Item* made = SpawnItemCopyAt(world(), newItem, in.position(), in.rotation(), in.parent());
  world().Destroy(input->gameObject());
  if (!made) {
    LogWarning("ConveyorTransformer: the product template of {} makes no item", gameObject().name());
    inProgress = false;
    co_return;
  }
  // Held as a Ref because the product can disappear while it waits. With a full or unset source
  // the wait goes on frame by frame with inProgress still set, so no new input is taken.
  Ref<Item> product = made;
  OnImprovingEnd(*made);
  while (product && !(source && source->CanReceive())) co_await NextFrame();
  inProgress = false;
  if (!product) co_return;  // taken away while it waited for room
  // The wait ends with a live product only when the source is set and has room, so neither is
  // tested again.
  source->AddItem(*product, 0, false);
  RunBelt(conveyorBelt.Get(), conveoyorTween, kBeltRun, Boosted(baseDuration / kRideShare, speedBoost));
}

}  // namespace ps
