#pragma once
// A place where items wait to be picked up: a machine's output, a regrowing supply, a table's dirty dishes.
// It may spawn copies of its template at a steady pace while it has room. Carriers react to its trigger;
// staff, customers and stations call it directly.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/world.h"
#include "floor/full_marker.h"
#include "floor/item_stack.h"
#include "floor/world_label.h"
#include "framework/event.h"
#include "progression/tutorial_event_source.h"

namespace ps {

class Collider;

class ItemSource : public Component, public ITutorialEventSource {
 public:
  std::unique_ptr<ItemStack> itemStack;  // made on Awake or first use
  bool onlyForBots = false;              // the player's carrier ignores it
  Ref<Transform> itemStackLocation;      // root of the pile; the source's own transform when unset
  int32_t maxItems = 1;                  // room, landed plus incoming
  ItemStackTransformType itemStackTransformType = ItemStackTransformType::None;
  ItemStackType itemStackType = ItemStackType::VerticalStack;
  bool spawnAutomatically = true;
  Template itemTemplate;          // copied by each spawn; its object carries an Item
  Ref<Transform> spawnLocation;   // where a spawned copy appears; the pile root when unset
  float itemSpawnDelay = 2;       // seconds between spawn attempts, scaled
  Ref<GameObject> maxIndicator;   // optional full marker
  Ref<WorldLabel> capacityText;   // optional "count/room" label
  float activateDelay = 1.5f;     // seconds the trigger stays off after each enable
  Ref<Collider> triggerCollider;  // the first collider of this object when unset
  Event<> OnItemSpawned;
  Event<Item*> OnItemPickup;

  void Awake() override;
  void OnEnable() override;
  void Start() override;

  void AddItem(Item& item, int index = -1, bool teleport = false);
  // A new copy of the template, added on top with the pile's animation; nullptr when the template is unusable.
  Item* SpawnItem();
  bool CanReceive();
  bool CanPickUp();
  bool CanPickUp(ItemType type);
  // A landed item taken out (index below 0 or past the top: the top one), or nullptr when none has landed.
  // isBot false means the player, whose pick-ups the tutorial hears of.
  Item* PickUpItem(bool isBot, int index);
  // The highest landed item of the kind, or nullptr.
  Item* PickUpItem(bool isBot, ItemType type);
  Item* PeekItem(int index);
  int GetReadyCount();
  int GetAllItemCount();
  void SetMax(bool enabled);
  void RefreshCapacityText();
  void AddTutorialEventListener(std::function<void()> callback) override;
  bool markerPending() const { return marker_.pending(); }
  // The pile, made on first use: an object that was never active has not woken yet.
  ItemStack& Pile();

 private:
  Routine CreateNewItems();
  FullMarker marker_;
  std::function<void()> tutorialEventCallback_;
};

// Switches a trigger off at once and on again after a delay, on behalf of owner.
void HoldTriggerOff(Component& owner, Collider* trigger, float seconds);

}  // namespace ps
