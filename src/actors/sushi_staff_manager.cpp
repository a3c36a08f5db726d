/*
 * Picks belts by lowest score and stations by rotation. Both belt searches start from a limit that
 * a score must beat strictly, so a tie goes to the belt earlier in the list.
 */
#include "actors/sushi_staff_manager.h"

#include "actors/common_staff_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/sushi_conveyor.h"
#include "floor/worker_conveyor.h"

namespace ps {

SushiConveyor* SushiStaffManager::GetNextSushiConveyor() {
  SushiConveyor* best = nullptr;
  float bestScore = kNoFoodBelt;
  for (const Ref<SushiConveyor>& belt : sushiConveyors) {
    SushiConveyor* b = belt.Get();
    if (!b || !b->gameObject().activeInHierarchy()) continue;
    ItemSink* sink = b->foodSink.Get();
    // A full or missing sink scores 99999, above the starting limit of 9999, so such a belt can
    // never win.
    const float score = !sink || sink->CanReceiveAmount() <= 0 ? kFullFoodSink : b->GetFoodValue();
    if (bestScore > score) {
      best = b;
      bestScore = score;
    }
  }
  return best;
}

WorkerConveyor* SushiStaffManager::GetNextFoodSource() {
  const CommonStaffManager* board = CommonStaffManager::Instance();
  if (!board) return nullptr;
  const int n = static_cast<int>(board->allCookers.size());
  for (int i = 0; i < n; ++i) {
    // The index carries over between calls, and skipped stations use up their turn. With 3
    // stations and an index of 4, the search tries stations 1, 2 and 0. An empty list never
    // reaches the modulo.
    WorkerConveyor* station = board->allCookers[static_cast<size_t>(foodSourceIndex++ % n)].Get();
    if (!station || !station->enabled() || !station->gameObject().activeInHierarchy()) continue;
    if (ItemSource* tray = station->source.Get(); tray && tray->CanPickUp()) return station;
  }
  return nullptr;
}

ItemSink* SushiStaffManager::GetNextCleanPlatesSink() {
  SushiConveyor* best = nullptr;
  float bestScore = kNoPlateBelt;
  for (const Ref<SushiConveyor>& belt : sushiConveyors) {
    SushiConveyor* b = belt.Get();
    const ItemSink* sink = b ? b->plateSink.Get() : nullptr;
    if (!sink || !sink->gameObject().activeInHierarchy()) continue;
    const float score = b->GetPlateValue();
    if (bestScore > score) {
      best = b;
      bestScore = score;
    }
  }
  if (!best) {
    LogError("No active SushiConveyor found");
    return nullptr;
  }
  return best->plateSink.Get();
}

}  // namespace ps
