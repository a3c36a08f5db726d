/*
 * Works through a sink's items one at a time: each moves to the work spot, stays for baseDuration
 * and goes on to the source. Arrivals raise waitingItems and the loop lowers it.
 */
#include "floor/improver.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace ps {

void Improver::Start() {
  if (!sink || !source) {
    LogError("Improver: {} needs a sink and a source; it stays idle", gameObject().name());
    return;
  }
  sink->OnItemAdded.Add(this, [this](Item*) { ++waitingItems; });
  StartRoutine(HandleImproving());
}

Routine Improver::HandleImproving() {
  for (;;) {
    Item* taken = waitingItems > 0 && sink ? sink->GetItem(-1) : nullptr;
    // Lowered even when the sink gave nothing, so a stale count runs out.
    if (waitingItems > 0) --waitingItems;
    if (!taken) {
      co_await Seconds(kLoopStep);
      continue;
    }
    Ref<Item> item = taken;
    Tweens& tweens = world().Get<Tweens>();
    if (operationLocation) tweens.Move(item->transform(), operationLocation->position(), kMoveSeconds);
    OnImprovingStart(*item);
    const double done = world().time().time + baseDuration;
    while (world().time().time < done) co_await NextFrame();
    // Either may have gone during the wait; the loop then carries on with the next item.
    if (item && source) {
      OnImprovingEnd(*item);
      const Vec2 u = world().random().InsideUnitCircle();
      // Scatters finished items by up to a third of their longest side: 0.6 gives 0.2 units.
      const float m = std::max({item->size.x, item->size.y, item->size.z}) / 3;
      const Vec3 ready = readyLocation ? readyLocation->position() : item->transform().position();
      tweens.Move(item->transform(), ready + Vec3{u.x * m, 0, u.y * m}, kMoveSeconds);
      source->AddItem(*item, -1, false);
    }
    co_await Seconds(kLoopStep);
  }
}

}  // namespace ps
