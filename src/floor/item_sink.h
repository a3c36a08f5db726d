#pragma once
// A place where items are dropped: a machine's input, a serving counter, a trash bin. It takes one kind of
// item up to a capacity, or hands everything straight on to a target source, so that one pile is both
// where items are dropped and where they are picked up. Callers check the kind and the room first.
#include <functional>
#include <memory>

#include "floor/full_marker.h"
#include "floor/item_source.h"
#include "floor/item_stack.h"
#include "floor/world_label.h"
#include "framework/event.h"
#include "progression/tutorial_event_source.h"

namespace ps {

class Collider;

class ItemSink : public Component, public ITutorialEventSource {
 public:
  std::unique_ptr<ItemStack> itemStack;  // made on Awake or first use
  Ref<Transform> itemTargetLocation;     // root of the pile; the sink's own transform when unset
  ItemType itemType = ItemType::Any;     // the one kind taken
  int32_t maxCapacity = 5;               // room, landed plus incoming
  ItemStackType itemStackType = ItemStackType::VerticalStack;
  ItemStackTransformType itemStackTransformType = ItemStackTransformType::LiftAndDrop;
  Ref<ItemSource> targetSource;   // when set, every item goes straight into it
  Event<Item*> OnItemIncoming;    // handed in
  Event<Item*> OnItemAdded;       // landed (at once when forwarded)
  Event<Item*> OnItemRemoved;     // taken out by GetItem; the item may be absent
  Ref<GameObject> maxIndicator;   // optional full marker
  Ref<WorldLabel> capacityText;   // optional "count/room" label
  float activateDelay = 1.5f;     // seconds the trigger stays off after each enable
  Ref<Collider> triggerCollider;  // the first collider of this object when unset

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void AddTutorialEventListener(std::function<void()> callback) override;
  virtual bool CanReceiveItemType(ItemType type);
  // Free places; 0 or below means full.
  int CanReceiveAmount();
  // Hands an item in; isBot false means the player, whose drops the tutorial hears of.
  void AddItem(bool isBot, Item& item, bool teleport);
  // A landed item taken out (index below 0 or past the top: the top one), or nullptr.
  Item* GetItem(int index);
  Item* PeekItem(int index);
  int GetReadyItemCount();
  ItemStack& GetItemStack() { return Pile(); }
  void SetMax(bool enabled);
  void RefreshCapacityText();
  bool markerPending() const { return marker_.pending(); }
  // The pile, made on first use: an object that was never active has not woken yet.
  ItemStack& Pile();

 private:
  FullMarker marker_;
  std::function<void()> tutorialEventCallback_;
};

}  // namespace ps
