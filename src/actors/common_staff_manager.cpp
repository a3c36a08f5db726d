/*
 * Hands out places, cooking stations and avoidance priorities to bots that ask for them. Places
 * come from lists walked by a growing cursor, so bots asking in turn are spread over them.
 * Stations move between freeCookers and occupiedCookers: GetNextFreeCooker reserves one by moving
 * it to the occupied list, and ReleaseCooker moves it back. When no free station fits, a held one
 * can be shared without touching either list. The saturated, non-saturated and active lists are
 * scratch space that means nothing between calls.
 */
#include "actors/common_staff_manager.h"

#include <algorithm>

#include "actors/staff_area_prioritizer_manager.h"
#include "actors/staff_base.h"
#include "actors/template_item_type.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "floor/conveyor_source.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_type.h"
#include "floor/worker_conveyor.h"

namespace ps {
namespace {

template <class T>
bool Active(const Ref<T>& place) {
  const T* p = place.Get();
  return p && p->gameObject().activeInHierarchy();
}

template <class T>
bool Contains(const std::vector<Ref<T>>& list, const T* item) {
  return std::any_of(list.begin(), list.end(), [item](const Ref<T>& r) { return r.Get() == item; });
}

template <class T>
void Erase(std::vector<Ref<T>>& list, const T* item) {
  auto it = std::find_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.Get() == item; });
  if (it != list.end()) list.erase(it);
}

// Takes the entry at the cursor and moves on until an active one is taken; one lap at most.
template <class T>
T* NextActive(std::vector<Ref<T>>& list, int& cursor) {
  // An empty list skips the loop, so the modulo never sees zero. With three entries, the cursor at
  // 4 and entry 1 inactive, the draws are 1 and 2; entry 2 is returned and the cursor stands at 6,
  // so the next call starts at entry 0.
  const int count = static_cast<int>(list.size());
  for (int draws = 0; draws < count; ++draws) {
    Ref<T>& entry = list[static_cast<size_t>(cursor % count)];
    ++cursor;
    if (Active(entry)) return entry.Get();
  }
  return nullptr;
}

// Both recipe inputs hold more landed items than half their room.
bool Saturated(WorkerConveyor& station) {
  // A station with fewer than two inputs never counts as saturated, and inputs after the second
  // are not looked at.
  if (station.sinkSetups.size() < 2) return false;
  for (size_t i = 0; i < 2; ++i) {
    ItemSink* sink = station.sinkSetups[i].sink.Get();
    // One input at half or below is enough to answer no: with a capacity of 10, both need at least
    // 6 landed items.
    if (!sink || sink->GetReadyItemCount() <= sink->maxCapacity / 2) return false;
  }
  return true;
}

}  // namespace

void CommonStaffManager::Awake() { RegisterInstance(); }

void CommonStaffManager::Start() {
  // All stations start free; from here on a station is moved between the two lists, never copied
  // into both.
  for (const Ref<WorkerConveyor>& cooker : allCookers) freeCookers.push_back(cooker);
  if (Transform* root = tableSourceRoot.Get())
    for (ItemSource* source : root->gameObject().GetComponentsInChildren<ItemSource>(true))
      tableSources.emplace_back(source);
}

ItemSource* CommonStaffManager::GetNextPlateSource() { return NextActive(cleanPlateSources, cleanPlateSourceIndex); }

ItemSink* CommonStaffManager::GetNextDirtyPlatesSink() { return NextActive(dirtyPlatesSinks, dirtyPlatesSinkIndex); }

ItemSink* CommonStaffManager::GetNextCleanPlatesSink() { return NextActive(cleanPlateSink, cleanPlatesSinkIndex); }

ItemSource* CommonStaffManager::GetNextTableSourceWithPlate() {
  const int count = static_cast<int>(tableSources.size());
  if (count == 0) return nullptr;
  auto usable = [](const Ref<ItemSource>& s) { return Active(s) && s->CanPickUp(); };
  // This first draw comes on top of the lap below. With three tables, none usable and the cursor
  // at 0, the draws are 0, 1, 2 and 0, so the next call starts one table further on.
  Ref<ItemSource>* hand = &tableSources[static_cast<size_t>(tableSourcesIndex++ % count)];
  for (int i = 0; i < count && !usable(*hand); ++i)
    hand = &tableSources[static_cast<size_t>(tableSourcesIndex++ % count)];
  // The loop also ends when its draws run out, so the last table drawn has to be tested once more.
  return usable(*hand) ? hand->Get() : nullptr;
}

ItemType CommonStaffManager::KindOf(const ConveyorSource& source) {
  return TemplateItemType(world(), source.itemTemplate);
}

ConveyorSource* CommonStaffManager::GetIncredientSourceWithType(ItemType itemType) {
  for (const Ref<ConveyorSource>& source : incredientsSources)
    if (ConveyorSource* s = source.Get(); s && KindOf(*s) == itemType) return s;
  LogError("No ConveyorSource found with item type {}", ItemTypeName(itemType));
  return nullptr;
}

WorkerConveyor* CommonStaffManager::GetNextFreeCooker(StaffBase& staff) {
  const std::vector<Ref<WorkerConveyor>>* candidates = &allCookers;
  if (StaffAreaPrioritizerManager* areas = StaffAreaPrioritizerManager::Instance()) {
    candidates = &areas->GetPrioritizedCookers(allCookers, staff);
    if (candidates->empty()) {
      candidates = &allCookers;
      LogError("No prioritized cookers found for staff {}", staff.gameObject().name());
    }
  }
  const std::vector<Ref<WorkerConveyor>>& p = *candidates;
  Random& random = world().random();

  // The steering below applies only when some active candidate is saturated; otherwise the choice
  // falls through to the round robin.
  saturatedCookers.clear();
  for (const Ref<WorkerConveyor>& c : p)
    if (Active(c) && Saturated(*c)) saturatedCookers.push_back(c);
  if (!saturatedCookers.empty()) {
    auto keep = [&](const Ref<WorkerConveyor>& c) {
      return Contains(p, c.Get()) && Active(c) && !Contains(saturatedCookers, c.Get());
    };
    nonSaturatedCookers.clear();
    for (const Ref<WorkerConveyor>& c : freeCookers)
      if (keep(c)) nonSaturatedCookers.push_back(c);
    if (!nonSaturatedCookers.empty()) {
      WorkerConveyor* chosen =
          nonSaturatedCookers[static_cast<size_t>(random.Range(0, static_cast<int>(nonSaturatedCookers.size())))].Get();
      // Moving the station to the occupied list is the reservation: later calls no longer find it
      // among the free ones.
      Erase(freeCookers, chosen);
      occupiedCookers.emplace_back(chosen);
      return chosen;
    }
    // The list is still empty here, so it needs no clearing. A station picked from the occupied
    // ones is shared and stays listed there once.
    for (const Ref<WorkerConveyor>& c : occupiedCookers)
      if (keep(c)) nonSaturatedCookers.push_back(c);
    if (!nonSaturatedCookers.empty())
      return nonSaturatedCookers[static_cast<size_t>(random.Range(0, static_cast<int>(nonSaturatedCookers.size())))]
          .Get();
  }

  // Reached when no candidate is saturated, or when every active candidate in both lists is; in
  // the second case a saturated station may be handed out.
  const int count = static_cast<int>(freeCookers.size());
  for (int i = 0; i < count; ++i) {
    // The entry is copied because Erase below shifts the list under it. With four free stations
    // and the cursor at 5 the search starts at index 1; the cursor grows by one per station taken,
    // not per entry skipped.
    const Ref<WorkerConveyor> c = freeCookers[static_cast<size_t>((i + cookerIndex) % count)];
    if (!Active(c) || !Contains(p, c.Get())) continue;
    ++cookerIndex;
    Erase(freeCookers, c.Get());
    occupiedCookers.push_back(c);
    return c.Get();
  }
  if (occupiedCookers.empty()) {
    LogWarning("Not even occupied cookers are available");
    return nullptr;
  }
  // Nothing free fits but some station is held, so a random active candidate is shared and both
  // lists stay as they are.
  activeCookers.clear();
  for (const Ref<WorkerConveyor>& c : p)
    if (Active(c)) activeCookers.push_back(c);
  if (activeCookers.empty()) return nullptr;
  return activeCookers[static_cast<size_t>(random.Range(0, static_cast<int>(activeCookers.size())))].Get();
}

void CommonStaffManager::ReleaseCooker(WorkerConveyor& cooker) {
  // Two bots may share a station. The first release frees it, and this check keeps another one
  // from listing it as free twice.
  if (!Contains(occupiedCookers, &cooker)) return;
  Erase(occupiedCookers, &cooker);
  freeCookers.emplace_back(&cooker);
}

int CommonStaffManager::GetPriority() {
  Random& random = world().random();
  // Recording stops at 76 entries, while 10 to 89 gives 80 values, so the redraw loop below has at
  // least five unused values to find. Without this limit it would never end once all 80 were
  // taken.
  if (agentPriories.size() > kPriorityRecords) {
    LogWarning("Agent priories is getting too big");
    return random.Range(kPriorityMin, kPriorityMax + 1);
  }
  int value = 0;
  do {
    value = random.Range(kPriorityMin, kPriorityMax + 1);
  } while (std::find(agentPriories.begin(), agentPriories.end(), value) != agentPriories.end());
  agentPriories.push_back(value);
  return value;
}

}  // namespace ps
