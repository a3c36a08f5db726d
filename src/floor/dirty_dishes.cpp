/*
 * Feeds dishes onto a pile from one coroutine: it waits for room, then for the spawn delay, then
 * spawns, while the first dish comes without a look at the room. A spawn hands the copy to the
 * source before it sets off belt and hatch, whose tweens do not hold up the loop.
 */
#include "floor/dirty_dishes.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "floor/conveyor_source.h"

namespace ps {

namespace {
constexpr float kBeltRun = 3.7f;
constexpr float kBeltRunSeconds = 0.5f;
constexpr float kDoorSwingSeconds = 0.2f;
constexpr float kDoorHoldSeconds = 0.3f;
constexpr Vec3 kDoorOpen{0, 0, 0};
constexpr Vec3 kDoorClosed{-90, 0, 0};
}  // namespace

void DirtyDishes::SpawnItem() {
  if (!itemSource) {
    LogWarning("DirtyDishes: {} has no item source", gameObject().name());
    return;
  }
  const Transform& at = spawnLocation ? *spawnLocation : transform();
  Item* item = SpawnItemCopy(world(), itemTemplate, at, transform(), "DirtyDishes");
  if (!item) return;
  itemSource->AddItem(*item, 0, false);
  RunBelt(conveyorBelt.Get(), conveoyorTween, kBeltRun, kBeltRunSeconds);
  if (!door) return;
  Tweens& tweens = world().Get<Tweens>();
  Tween& opening = tweens.LocalRotate(*door, kDoorOpen, kDoorSwingSeconds);
  Tween& closing = tweens.LocalRotate(*door, kDoorClosed, kDoorSwingSeconds);
  // The swings run one after the other: 0.2 s opening, 0.3 s held and 0.2 s closing, 0.7 s in all.
  tweens.NewSequence().Append(opening).AppendInterval(kDoorHoldSeconds).Append(closing);
}

Routine DirtyDishes::CreateNewItems() {
  co_await Seconds(kFirstSpawnDelay);
  SpawnItem();
  for (;;) {
    if (itemSource && itemSource->CanReceive()) {
      co_await Seconds(itemSpawnDelay);
      SpawnItem();  // the room found before the wait is not checked again
    }
    // Without this wait a full pile would keep the loop spinning inside a single frame.
    co_await NextFrame();
  }
}

}  // namespace ps
