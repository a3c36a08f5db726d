/*
 * Finds the spawner that gives a wanted kind of item, using a list of kinds that runs parallel to
 * the list of spawners.
 */
#include "actors/mexican_staff_manager.h"

#include "actors/template_item_type.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"

namespace ps {

ConveyorSource* MexicanStaffManager::GetIncredientSourceWithType(ItemType itemType) {
  // The kinds are read again only when the number of spawners changes; swapping one for another at
  // equal length keeps the old kind. A missing spawner still gets an entry, so that both lists
  // share their indexes.
  if (kinds_.size() != incredientsSources.size()) {
    kinds_.clear();
    for (const Ref<ConveyorSource>& source : incredientsSources)
      kinds_.push_back(source ? TemplateItemType(world(), source->itemTemplate) : ItemType::Any);
  }
  for (size_t i = 0; i < incredientsSources.size(); ++i)
    if (ConveyorSource* s = incredientsSources[i].Get(); s && kinds_[i] == itemType) return s;
  LogError("No ConveyorSource found with item type {}", ItemTypeName(itemType));
  return nullptr;
}

}  // namespace ps
