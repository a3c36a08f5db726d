/*
 * Hands out the bakery's work places in turn: the getters share one template and give it a list, a
 * cursor and the step from entry to answer.
 */
#include "actors/bakery_staff_manager.h"

#include "engine/scene/game_object.h"
#include "floor/conveyor_transformer.h"
#include "floor/item_source.h"

namespace ps {
namespace {

bool Active(const Component* c) { return c && c->gameObject().activeInHierarchy(); }

// One lap of the cursor over the list at most; `pick` turns an entry into what is handed out (none: skipped).
template <class T, class Pick>
auto NextActive(std::vector<Ref<T>>& list, int& cursor, Pick pick) -> decltype(pick(list.front().Get())) {
  const int count = static_cast<int>(list.size());
  // With three entries and the cursor at 4, the lap visits 1, 2 and 0.
  for (int draws = 0; draws < count; ++draws) {
    T* entry = list[static_cast<size_t>(cursor % count)].Get();
    ++cursor;
    // The activity test applies to the answer, not the entry: for ice cream the maker's output
    // must be active. The cursor has already moved on, so the next call starts behind this entry.
    if (auto* answer = entry ? pick(entry) : nullptr; Active(answer)) return answer;
  }
  return nullptr;
}

}  // namespace

void BakeryStaffManager::Awake() { RegisterInstance(); }

ItemSource* BakeryStaffManager::GetNextCoffeeSource() {
  return NextActive(coffeeSources, coffeeSourceIndex, [](ItemSource* s) { return s; });
}

ConveyorTransformer* BakeryStaffManager::GetNextIcecreamMaker() {
  return NextActive(icecreamCookers, icecreamCookersIndex, [](ConveyorTransformer* m) { return m; });
}

ItemSource* BakeryStaffManager::GetNextIcecreamSource() {
  return NextActive(icecreamCookers, icecreamSourcesIndex, [](ConveyorTransformer* m) { return m->source.Get(); });
}

}  // namespace ps
