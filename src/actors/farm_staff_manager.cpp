/*
 * Answers where a kind of produce can be fetched, spreading the staff by a random starting point.
 * Start collects the sources per kind, and rows of the same kind add to one list. Inactive sources
 * are collected as well, so the lookup tests that at each call.
 */
#include "actors/farm_staff_manager.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "floor/item_source.h"

namespace ps {

void FarmStaffManager::Awake() { RegisterInstance(); }

void FarmStaffManager::Start() {
  for (const FarmStaffManagerData& row : farmStaffManagerData) {
    // This makes the kind's entry even for a row without a root, so its lookup returns none
    // without the error.
    std::vector<Ref<ItemSource>>& list = ingredientSources[row.itemType];
    if (const Transform* root = row.farmRoots.Get())
      for (ItemSource* source : root->gameObject().GetComponentsInChildren<ItemSource>(true)) list.emplace_back(source);
  }
}

ItemSource* FarmStaffManager::GetSourceWithType(ItemType type) {
  auto it = ingredientSources.find(type);
  if (it == ingredientSources.end()) {
    LogError("No source found for type: {}", ItemTypeName(type));
    return nullptr;
  }
  const std::vector<Ref<ItemSource>>& list = it->second;
  const int count = static_cast<int>(list.size());
  if (count == 0) return nullptr;
  const int start = world().random().Range(0, count);
  for (int i = 0; i < count; ++i) {
    ItemSource* s = list[static_cast<size_t>((start + i) % count)].Get();
    if (s && s->gameObject().activeInHierarchy()) return s;
  }
  return nullptr;
}

}  // namespace ps
