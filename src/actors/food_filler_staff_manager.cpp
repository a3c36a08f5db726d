/*
 * Decides which counter a food filler serves next and where its food is fetched. Counters come in
 * rotation from the full list or from the one the area prioritizer returns for the bot. The food's
 * place is found by matching the counter's item type with what each source, field or cooker
 * yields. Whether that place can give anything now is left to the bot, which tests it after each
 * draw.
 */
#include "actors/food_filler_staff_manager.h"

#include "actors/common_staff_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "actors/template_item_type.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/grow_source.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/worker_conveyor.h"

namespace ps {

void FoodFillerStaffManager::Awake() { RegisterInstance(); }

ItemType FoodFillerStaffManager::KindOf(const Template& itemTemplate) {
  // The name is part of the key, so a different template at the same address is probed afresh.
  const auto key = std::make_pair(&itemTemplate, itemTemplate.name);
  if (auto it = kinds_.find(key); it != kinds_.end()) return it->second;
  const ItemType type = TemplateItemType(world(), itemTemplate);
  kinds_[key] = type;
  return type;
}

ItemSink* FoodFillerStaffManager::GetNextFoodSink(StaffBase& staff) {
  const std::vector<Ref<ItemSink>>* list = &foodSinks;
  if (StaffAreaPrioritizerManager* areas = StaffAreaPrioritizerManager::Instance())
    list = &areas->GetPrioritizedFoodSinks(foodSinks, staff);
  // One cursor serves lists of different lengths: at 7, a list of five gives index 2 and one of
  // three gives index 1.
  const int count = static_cast<int>(list->size());
  if (count == 0) return nullptr;
  for (int draw = 1;; ++draw) {
    const Ref<ItemSink>& sink = (*list)[static_cast<size_t>(foodSinkIndex++ % count)];
    if (sink && sink->gameObject().activeInHierarchy()) return sink.Get();
    if (draw >= kSinkDraws) {
      LogError("GetNextFoodSink: Safety count reached 0");
      return sink.Get();
    }
  }
}

ItemSource* FoodFillerStaffManager::GetNextFoodSource(ItemType itemType) {
  if (customSources) {
    for (const Ref<ItemSource>& source : foodSources)
      if (source && KindOf(source->itemTemplate) == itemType) return source.Get();
    std::vector<GrowSource*> fields;
    for (const Ref<GrowSource>& field : growSources)
      if (field && field->GetItemType() == itemType) fields.push_back(field.Get());
    // A lone field is answered without asking whether it is ripe; with several, a random ripe one
    // is preferred.
    if (fields.size() == 1) return fields.front()->itemSource.Get();
    if (fields.size() > 1) {
      std::vector<GrowSource*> ripe;
      for (GrowSource* field : fields)
        if (ItemSource* s = field->itemSource.Get(); s && s->CanPickUp()) ripe.push_back(field);
      // None ripe: the first field, which its bot waits at until something grows.
      if (ripe.empty()) return fields.front()->itemSource.Get();
      return ripe[static_cast<size_t>(world().random().Range(0, static_cast<int>(ripe.size())))]->itemSource.Get();
    }
    LogError("No custom food source with item type {}", ItemTypeName(itemType));
    return nullptr;
  }
  if (const CommonStaffManager* common = CommonStaffManager::Instance())
    for (const Ref<WorkerConveyor>& cooker : common->allCookers)
      if (cooker && KindOf(cooker->newItem) == itemType) return cooker->source.Get();
  LogError("No food source with item type {}", ItemTypeName(itemType));
  return nullptr;
}

}  // namespace ps
