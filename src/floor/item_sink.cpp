/*
 * Routes a dropped item one of two ways: into the sink's own pile, which reports the landing
 * through a callback, or on into targetSource, which then also answers for room and readiness.
 * Adding to or taking from the own pile also refreshes the label and the full marker.
 */
#include "floor/item_sink.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace ps {

void ItemSink::Awake() {
  if (!itemTargetLocation) itemTargetLocation = transform();
  if (!triggerCollider) triggerCollider = gameObject().GetComponent<Collider>();
  Pile();
}

ItemStack& ItemSink::Pile() {
  if (!itemStack) {
    // A call may come before Awake has filled in itemTargetLocation, hence the second fallback
    // here.
    Transform& root = itemTargetLocation ? *itemTargetLocation : transform();
    itemStack = std::make_unique<ItemStack>(root, itemStackType, itemStackTransformType, false);
  }
  return *itemStack;
}

void ItemSink::OnEnable() { HoldTriggerOff(*this, triggerCollider.Get(), activateDelay); }

void ItemSink::Start() {
  SetMax(false);
  RefreshCapacityText();
}

void ItemSink::AddTutorialEventListener(std::function<void()> callback) {
  tutorialEventCallback_ = std::move(callback);
}

bool ItemSink::CanReceiveItemType(ItemType type) { return type == itemType; }

int ItemSink::CanReceiveAmount() {
  // A target source reports only whether it has room, so the answer is 1 at most, however many
  // places are free.
  if (ItemSource* target = targetSource.Get()) return target->CanReceive() ? 1 : 0;
  // Items in flight count as well: a capacity of 5 with 3 landed and 1 on its way leaves 1.
  return maxCapacity - Pile().GetAllItemCount();
}

void ItemSink::AddItem(bool isBot, Item& item, bool teleport) {
  bool full = false;
  if (ItemSource* target = targetSource.Get()) {
    target->AddItem(item, -1, teleport);
    OnItemIncoming.Invoke(&item);
    OnItemAdded.Invoke(&item);
    full = !target->CanReceive();
  } else {
    // The landing can come after this call has returned, so the callback holds references it can
    // test, not raw pointers.
    Ref<ItemSink> self = this;
    Ref<Item> handed = item;
    Pile().AddItemToStack(item, -1, teleport, [self, handed] {
      if (self) self->OnItemAdded.Invoke(handed.Get());
    });
    OnItemIncoming.Invoke(&item);
    RefreshCapacityText();
    full = maxCapacity - Pile().GetAllItemCount() <= 0;
  }
  SetMax(full);
  if (!isBot && tutorialEventCallback_) tutorialEventCallback_();
}

Item* ItemSink::GetItem(int index) {
  Item* item = Pile().RemoveItemFromStack(index);
  OnItemRemoved.Invoke(item);
  RefreshCapacityText();
  SetMax(false);
  return item;
}

Item* ItemSink::PeekItem(int index) { return Pile().PeekItemFromStack(index); }

int ItemSink::GetReadyItemCount() {
  ItemSource* target = targetSource.Get();
  if (!target) return Pile().GetReadyItemCount();
  // Readiness of a forwarding sink is reduced to 0 or 1, and asking for it is logged.
  LogWarning("ItemSink: GetReadyItemCount() checked with targetSource attached: {}", target->gameObject().name());
  return target->GetReadyCount() > 0 ? 1 : 0;
}

void ItemSink::SetMax(bool enabled) {
  marker_.indicator = maxIndicator;
  marker_.Set(*this, Pile(), enabled);
}

void ItemSink::RefreshCapacityText() {
  if (WorldLabel* label = capacityText.Get()) label->text = fmt::format("{}/{}", Pile().GetAllItemCount(), maxCapacity);
}

}  // namespace ps
