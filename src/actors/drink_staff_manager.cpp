/*
 * Hands bar staff their next clean-cup place or bar table in rotation. The table sources are
 * gathered once in Start, so whether one is active is tested at each draw; the cup places are read
 * from the shared board at every call. Each cursor only counts up and is wrapped by the list's
 * size when used.
 */
#include "actors/drink_staff_manager.h"

#include "actors/common_staff_manager.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "floor/item_source.h"

namespace ps {

void DrinkStaffManager::Awake() { RegisterInstance(); }

void DrinkStaffManager::Start() {
  if (Transform* root = drinkTableSourceRoot.Get())
    for (ItemSource* source : root->gameObject().GetComponentsInChildren<ItemSource>(true))
      drinkTableSources.emplace_back(source);
}

ItemSource* DrinkStaffManager::GetNextCleanCupSource() {
  const CommonStaffManager* common = CommonStaffManager::Instance();
  if (!common) return nullptr;
  const auto& sources = common->cleanPlateSources;
  const int count = static_cast<int>(sources.size());
  for (int i = 0; i < count; ++i) {
    ItemSource* s = sources[static_cast<size_t>((cleanCupSourceIndex + i) % count)].Get();
    if (s && s->gameObject().activeInHierarchy() && s->CanPickUp(ItemType::CleanCup)) {
      // The step is taken from the old cursor, not from the place found: from 0, a cup at index 2
      // leaves it at 1.
      ++cleanCupSourceIndex;
      return s;
    }
  }
  return nullptr;
}

// Skipped tables use up turns too.
ItemSource* DrinkStaffManager::GetNextDrinkTableSource() {
  const int count = static_cast<int>(drinkTableSources.size());
  if (count == 0) return nullptr;
  ItemSource* drawn = drinkTableSources[static_cast<size_t>(drinkTableSourcesIndex++ % count)].Get();
  for (int further = 1; !(drawn && drawn->gameObject().activeInHierarchy()); ++further) {
    drawn = drinkTableSources[static_cast<size_t>(drinkTableSourcesIndex++ % count)].Get();
    if (further >= kTableDraws) {
      LogError("GetNextDrinkTableSource: safetyCount >= 50");
      break;
    }
  }
  return drawn;
}

}  // namespace ps
