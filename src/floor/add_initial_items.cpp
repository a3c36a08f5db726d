/*
 * Enabling the component starts a routine that waits one frame and then copies the template into
 * the set targets `count` times. AddItem and AddItemsNow make the same copies at once, without
 * reading or setting `added`. Each copy is created at the target's own location and handed to that
 * target.
 */
#include "floor/add_initial_items.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace ps {

void AddInitialItems::Awake() {
  if (!itemSource) itemSource = gameObject().GetComponent<ItemSource>();
  if (!itemSink) itemSink = gameObject().GetComponent<ItemSink>();
}

void AddInitialItems::OnEnable() { StartRoutine(HandleAddingItems(count)); }

Routine AddInitialItems::HandleAddingItems(int countToAdd) {
  co_await NextFrame();
  if (!gameObject().activeInHierarchy() || added) co_return;
  // Set before the target check, so an object with neither target uses up its fill and warns once.
  // An object found inactive above keeps its fill for a later enable.
  added = true;
  if (!itemSource && !itemSink) {
    LogWarning("No target item source found on {}", gameObject().name());
    co_return;
  }
  for (int i = 0; i < countToAdd; ++i) AddItem();
}

void AddInitialItems::AddItem() {
  if (ItemSource* source = itemSource.Get()) AddCopy(*source->itemStackLocation, source->transform(), true);
  if (ItemSink* sink = itemSink.Get()) AddCopy(*sink->itemTargetLocation, sink->transform(), false);
}

void AddInitialItems::AddCopy(Transform& location, Transform& parent, bool toSource) {
  if (!itemTemplate.valid()) {
    LogWarning("AddInitialItems: no item template on {}", gameObject().name());
    return;
  }
  GameObject& copy = world().Instantiate(itemTemplate, location.position(), location.rotation(), &parent);
  Item* item = copy.GetComponent<Item>();
  if (!item) {
    LogWarning("AddInitialItems: the template of {} makes no item", gameObject().name());
    // The copy already stands in the world under the target, so it has to be removed here.
    world().Destroy(copy);
    return;
  }
  if (toSource)
    itemSource->AddItem(*item, -1, true);
  else
    itemSink->AddItem(true, *item, true);
}

void AddInitialItems::AddItemsNow(int countToAdd) {
  for (int i = 0; i < countToAdd; ++i) AddItem();
}

}  // namespace ps
