/*
 * Sorts cookers, ingredient sources and food sinks into circular areas by distance, and gives each
 * bot an area from its position in the list of its kind. UpdateAreas runs at the start, once more
 * a second later and whenever a locked room opens, and adds only places that are active at that
 * moment. Nothing is stored per bot: AreaOf works out the share on each call, so a bot's area can
 * change as others of its kind come and go. The three getters fall back to the caller's full list
 * when the bot has no area or nothing in it is active.
 */
#include "actors/staff_area_prioritizer_manager.h"

#include <algorithm>

#include "actors/common_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/staff_base.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "floor/conveyor_source.h"
#include "floor/item_sink.h"
#include "floor/worker_conveyor.h"
#include "framework/hub.h"
#include "framework/util.h"

namespace ps {
namespace {

template <class T>
bool Active(const Ref<T>& place) {
  const T* p = place.Get();
  return p && p->gameObject().activeInHierarchy();
}

// Each area is tested by itself, so a place where two circles overlap is listed in both. The
// distance includes height, and a place exactly at the radius is outside.
template <class T>
void AddInside(const std::vector<Ref<T>>& places, const StaffAreaPrioritizerArea& area, std::vector<Ref<T>>& into) {
  const Transform* center = area.areaCenter.Get();
  if (!center) return;
  for (const Ref<T>& place : places) {
    if (!Active(place)) continue;
    if (glm::distance(place->transform().position(), center->position()) >= area.areaRadius) continue;
    // UpdateAreas runs repeatedly over the same places, so one already listed must not be added
    // again.
    if (std::none_of(into.begin(), into.end(), [&](const Ref<T>& r) { return r.Get() == place.Get(); }))
      into.push_back(place);
  }
}

template <class T>
bool AnyActive(const std::vector<Ref<T>>& list) {
  return std::any_of(list.begin(), list.end(), [](const Ref<T>& r) { return Active(r); });
}

}  // namespace

void StaffAreaPrioritizerManager::Awake() {
  RegisterInstance();
  Hub::on(HubEvent::LockedRoomUnlocked, HubListener(this, &StaffAreaPrioritizerManager::UpdateAreas));
  subscribed_ = true;
}

void StaffAreaPrioritizerManager::Start() {
  // Entries present before the start are dropped here; from then on the lists are only added to.
  for (StaffAreaPrioritizerArea& area : areas) {
    area.cookersInArea.clear();
    area.sourcesInArea.clear();
    area.foodsinksInArea.clear();
  }
  UpdateAreas();
  Ref<StaffAreaPrioritizerManager> self(this);
  StartRoutine(Util::Schedule(kSecondUpdate, [self] {
    if (StaffAreaPrioritizerManager* m = self.Get()) m->UpdateAreas();
  }));
}

void StaffAreaPrioritizerManager::OnDestroy() {
  if (subscribed_) Hub::off(HubEvent::LockedRoomUnlocked, HubListener(this, &StaffAreaPrioritizerManager::UpdateAreas));
}

void StaffAreaPrioritizerManager::UpdateAreas() {
  const CommonStaffManager* common = CommonStaffManager::Instance();
  const FoodFillerStaffManager* food = FoodFillerStaffManager::Instance();
  for (StaffAreaPrioritizerArea& area : areas) {
    // Either manager may be absent. Its lists are then left as they are, and a later pass can
    // still fill them.
    if (common) {
      AddInside(common->allCookers, area, area.cookersInArea);
      AddInside(common->incredientsSources, area, area.sourcesInArea);
    }
    if (food) AddInside(food->foodSinks, area, area.foodsinksInArea);
  }
}

void StaffAreaPrioritizerManager::AddStaff(StaffBase& staff) {
  workers[static_cast<size_t>(staff.staffType)].emplace_back(&staff);
}

// Erasing moves every later bot of the kind up one place. With 2 areas and 4 bots, removing bot 0
// turns bot 1 into bot 0, which moves it from area 1 to area 0.
void StaffAreaPrioritizerManager::RemoveStaff(StaffBase& staffBase) {
  auto& list = workers[static_cast<size_t>(staffBase.staffType)];
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<StaffBase>& r) { return r.Get() == &staffBase; });
  if (it != list.end()) list.erase(it);
}

StaffAreaPrioritizerArea* StaffAreaPrioritizerManager::AreaOf(const StaffBase& staff) {
  const auto& list = workers[static_cast<size_t>(staff.staffType)];
  const size_t n = list.size();
  const size_t a = areas.size();
  // Testing for zero areas first also keeps the remainder below from dividing by zero. With fewer
  // bots than areas nobody gets one, as some areas would stay empty.
  if (a == 0 || n < a) return nullptr;
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<StaffBase>& r) { return r.Get() == &staff; });
  // A bot missing from the list (enabled before the prioritizer existed) works everywhere.
  if (it == list.end()) return nullptr;
  const auto k = static_cast<size_t>(it - list.begin());
  // With 7 bots and 3 areas, n - n % a is 6: bots 0 to 5 get areas 0, 1, 2, 0, 1, 2 and bot 6
  // works everywhere.
  if (k >= n - n % a) return nullptr;
  return &areas[k % a];
}

const std::vector<Ref<WorkerConveyor>>& StaffAreaPrioritizerManager::GetPrioritizedCookers(
    const std::vector<Ref<WorkerConveyor>>& allCookers, const StaffBase& staff) {
  StaffAreaPrioritizerArea* area = AreaOf(staff);
  // The result refers to one of the two lists and is no copy, so the caller's list must outlive
  // it. One active entry is enough to choose the area's list, which may still hold inactive ones.
  return area && AnyActive(area->cookersInArea) ? area->cookersInArea : allCookers;
}

const std::vector<Ref<ItemSink>>& StaffAreaPrioritizerManager::GetPrioritizedFoodSinks(
    const std::vector<Ref<ItemSink>>& allSinks, const StaffBase& staff) {
  StaffAreaPrioritizerArea* area = AreaOf(staff);
  return area && AnyActive(area->foodsinksInArea) ? area->foodsinksInArea : allSinks;
}

const std::vector<Ref<ConveyorSource>>& StaffAreaPrioritizerManager::GetPrioritizedConveyorSources(
    const std::vector<Ref<ConveyorSource>>& allSources, const StaffBase& staff) {
  StaffAreaPrioritizerArea* area = AreaOf(staff);
  return area && AnyActive(area->sourcesInArea) ? area->sourcesInArea : allSources;
}

}  // namespace ps
