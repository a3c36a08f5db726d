/*
 * Creates items on a timer, puts them into its ItemSource and runs the belt and an optional door
 * along with each. Enabling starts the CreateNewItems loop, which calls SpawnItem for each
 * delivery. Start sets the capacity for the current level and subscribes to boost changes, and
 * Upgrade applies the capacity again after raising the level.
 */
#include "floor/conveyor_source.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"

namespace ps {

namespace {
constexpr float kDoorSwingSeconds = 0.2f;
constexpr float kDoorHoldSeconds = 0.3f;
constexpr float kDoorOpenDegrees = 90;
}  // namespace

void ConveyorSource::Initialize() {
  // Enabling the object again returns here, so that path initializes the stats only once.
  if (inited) return;
  inited = true;
  if (stats) stats->Initialize();
}

void ConveyorSource::OnEnable() {
  Initialize();
  if (!HasLevels()) {
    LogError("ConveyorSource: {} has no level table; it stays idle", gameObject().name());
    return;
  }
  StartRoutine(CreateNewItems());
}

void ConveyorSource::Start() {
  // SpawnItem derives both the open and the closed angle from this, so it must be read while the
  // door is closed.
  if (door) origDoorRotation = door->localEulerAngles();
  if (stats) stats->Initialize();
  SetSource();
  Hub::on(HubEvent::BoostChanged, HubListener(this, &ConveyorSource::OnBoostChanged));
}

void ConveyorSource::OnBoostChanged(const HubPayload& payload) {
  FollowMachinesBoost(payload, speedBoost, boostEffect.Get());
}

void ConveyorSource::SetSource() {
  if (HasLevels() && itemSource) ApplyCapacity(*itemSource, stats->GetSourceCapacity());
}

void ConveyorSource::Upgrade(bool skipStatUpgrade) {
  if (!stats || stats->IsMaxed()) return;
  // With skipStatUpgrade the level is left alone and only the capacity is applied again. A maxed
  // table has already returned above.
  if (!skipStatUpgrade) stats->Upgrade();
  SetSource();
}

TileInfoUpgradeData ConveyorSource::GetTileInfo() {
  static const std::vector<ConveyorSourceUpgradeData> kNoRows;
  return FillTileInfo(tileInfoData, stats ? stats->upgradeData : kNoRows, GetCurrentLevel(),
                      [](const ConveyorSourceUpgradeData& r) { return r.itemSpawnDelay; });
}

void ConveyorSource::SpawnItem() {
  if (!itemSource) {
    LogWarning("ConveyorSource: {} has no item source", gameObject().name());
    return;
  }
  const Transform& at = spawnLocation ? *spawnLocation : transform();
  Item* item = SpawnItemCopy(world(), itemTemplate, at, transform(), "ConveyorSource");
  if (!item) return;
  itemSource->AddItem(*item, 0, false);
  RunBelt(conveyorBelt.Get(), conveoyorTween, kBeltRun, kBeltRunSeconds);
  if (!door) return;
  Tweens& tweens = world().Get<Tweens>();
  const Vec3 open{origDoorRotation.x + kDoorOpenDegrees, origDoorRotation.y, origDoorRotation.z};
  // The tweens are made before their sequence, so that a world torn down mid-swing frees them cleanly.
  Tween& opening = tweens.LocalRotate(*door, open, kDoorSwingSeconds);
  Tween& closing = tweens.LocalRotate(*door, origDoorRotation, kDoorSwingSeconds);
  // The door opens, waits and closes in 0.2 + 0.3 + 0.2 = 0.7 seconds.
  tweens.NewSequence().Append(opening).AppendInterval(kDoorHoldSeconds).Append(closing);
}

Routine ConveyorSource::CreateNewItems() {
  co_await Seconds(kFirstSpawnDelay);
  SpawnItem();  // the first one comes whether or not there is room
  // The delay is asked for anew at each wait, so a change in it takes effect from the next item.
  co_await Seconds(SpawnDelay());
  for (;;) {
    if (itemSource && itemSource->CanReceive()) {
      SpawnItem();
      co_await Seconds(SpawnDelay());
    }
    // Also reached after a spawn, so items are at least the spawn delay plus one check step apart.
    // When the source is full or missing, only this step repeats.
    co_await Seconds(kRoomCheckStep);
  }
}

}  // namespace ps
