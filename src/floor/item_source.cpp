/*
 * Keeps a pile that others pick from and, if set to, refills it from a template. Items enter
 * through AddItem, whether spawned here or handed over by a sink, and leave through the index form
 * of PickUpItem, which the form by kind also ends in. Both ends refresh the label and the full
 * marker.
 */
#include "floor/item_source.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "framework/util.h"

namespace ps {

// Needs an owner that can run the routine which switches the trigger on again; the handle is
// tested then because the collider may be gone by that time.
void HoldTriggerOff(Component& owner, Collider* trigger, float seconds) {
  if (!trigger) return;
  trigger->SetEnabled(false);
  Ref<Collider> handle = trigger;
  owner.StartRoutine(Util::Schedule(seconds, [handle] {
    if (handle) handle->SetEnabled(true);
  }));
}

void ItemSource::Awake() {
  if (!itemStackLocation) itemStackLocation = transform();
  if (!triggerCollider) triggerCollider = gameObject().GetComponent<Collider>();
  Pile();
}

ItemStack& ItemSource::Pile() {
  if (!itemStack) {
    Transform& root = itemStackLocation ? *itemStackLocation : transform();
    itemStack = std::make_unique<ItemStack>(root, itemStackType, itemStackTransformType, false);
  }
  return *itemStack;
}

void ItemSource::OnEnable() { HoldTriggerOff(*this, triggerCollider.Get(), activateDelay); }

void ItemSource::Start() {
  SetMax(false);
  if (spawnAutomatically) StartRoutine(CreateNewItems());
}

Routine ItemSource::CreateNewItems() {
  for (;;) {
    // The attempt comes before the wait, so the first copy does not wait for itemSpawnDelay. A
    // full pile skips its turn and is asked again one delay later.
    if (CanReceive()) SpawnItem();
    co_await Seconds(itemSpawnDelay);
  }
}

void ItemSource::AddItem(Item& item, int index, bool teleport) {
  Pile().AddItemToStack(item, index, teleport);
  RefreshCapacityText();
  SetMax(Pile().GetAllItemCount() >= maxItems);
}

Item* ItemSource::SpawnItem() {
  if (!itemTemplate.valid()) {
    LogWarning("ItemSource: no item template on {}", gameObject().name());
    return nullptr;
  }
  // Relies on Awake having filled itemStackLocation; the rotation comes from the pile root even
  // when the copy appears at spawnLocation.
  const Transform& from = spawnLocation ? *spawnLocation : *itemStackLocation;
  GameObject& copy = world().Instantiate(itemTemplate, from.position(), itemStackLocation->rotation(), &transform());
  Item* item = copy.GetComponent<Item>();
  if (!item) {
    LogWarning("ItemSource: the template of {} makes no item", gameObject().name());
    world().Destroy(copy);
    return nullptr;
  }
  // Added before the event, so listeners already find the copy counted in the pile.
  AddItem(*item, -1, false);
  OnItemSpawned.Invoke();
  return item;
}

bool ItemSource::CanReceive() { return Pile().GetAllItemCount() < maxItems; }
bool ItemSource::CanPickUp() { return Pile().GetReadyItemCount() > 0; }
bool ItemSource::CanPickUp(ItemType type) { return Pile().ContainsType(type, false); }

Item* ItemSource::PickUpItem(bool isBot, int index) {
  // Items still in flight cannot be picked up; leaving here also spares the stack's warning about
  // an empty pile.
  if (Pile().GetReadyItemCount() == 0) return nullptr;
  Item* item = Pile().RemoveItemFromStack(index);
  RefreshCapacityText();
  SetMax(false);
  OnItemPickup.Invoke(item);
  if (!isBot && tutorialEventCallback_) tutorialEventCallback_();
  return item;
}

Item* ItemSource::PickUpItem(bool isBot, ItemType type) {
  const auto& items = Pile().GetItems();
  // Searches from the top down; the index stays valid because nothing changes the pile before the
  // pick-up.
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
    if (items[static_cast<size_t>(i)]->itemType == type) return PickUpItem(isBot, i);
  return nullptr;
}

Item* ItemSource::PeekItem(int index) { return Pile().PeekItemFromStack(index); }
int ItemSource::GetReadyCount() { return Pile().GetReadyItemCount(); }
int ItemSource::GetAllItemCount() { return Pile().GetAllItemCount(); }

void ItemSource::SetMax(bool enabled) {
  marker_.indicator = maxIndicator;
  marker_.Set(*this, Pile(), enabled);
}

void ItemSource::RefreshCapacityText() {
  if (WorldLabel* label = capacityText.Get()) label->text = fmt::format("{}/{}", Pile().GetAllItemCount(), maxItems);
}

void ItemSource::AddTutorialEventListener(std::function<void()> callback) {
  tutorialEventCallback_ = std::move(callback);
}

}  // namespace ps
