#pragma once
// The pile a character carries. Walking into a source's trigger starts picking up from its bottom at the
// carrier's pace until the pile is full; walking into a sink's trigger drops the accepted items, top first,
// half as fast again. Staff and customers also move items by calling it directly.
//
// For the player (isBot false) the limit and the pace follow the upgrades and the stacking boosts, a sign
// shows when the pile is full, the stacking sound rises with the pile, and every pick-up and drop counts
// for the daily missions.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "floor/carry_animation_controller.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_stack.h"
#include "framework/hub.h"

namespace ps {

// The player's upgrade levels that size the pile, and how many levels each upgrade has.
struct StackerUpgradeLevels {
  int32_t stackSize = 0;
  int32_t stackSizeLevels = 0;
  int32_t stackingSpeed = 0;
  int32_t stackingSpeedLevels = 0;
};

class Stacker : public Component {
 public:
  static constexpr float kPollSeconds = 0.1f;  // a refused pick-up or drop tries again after this
  static constexpr float kSignDelay = 0.5f;    // the full sign appears this long after the pile fills

  Ref<Transform> stackRoot;  // root of the pile; this object's transform when unset
  Ref<Transform> middlePointRoot;
  bool stackInFront = true;
  bool isBot = true;
  bool manualOnly = false;  // triggers are ignored; only direct calls move items
  Ref<CarryAnimationController> carryAnimationController;
  std::unique_ptr<ItemStack> itemStack;                    // made on Awake or first use
  std::vector<ItemType> itemTypeWhiteListForAutoStacking;  // empty: every kind
  Ref<FeedbackPlayer> stackingFeedBack;
  Ref<FeedbackPlayer> stackFullFeedback;
  Ref<Transform> maxStackSign;
  Ref<ParticleSystem> boostEffect;
  float stackSizeBoost = 1;
  float stackingSpeedBoost = 1;
  int32_t maxStackSize = 4;  // below 1: no limit
  int32_t maxStackSizeInMinLevel = 4;
  int32_t maxStackSizeInMaxLevel = 35;
  float sinkSpeedUp = 1.5f;
  float stackingSpeed = 0.5f;  // seconds per item
  float stackingSpeedInMinLevel = 0.5f;
  float stackingSpeedInMaxLevel = 0.1f;
  float origPitch = 1;  // the stacking sound's pitch when made
  float maxPitch = 3;
  int32_t maxPitchInSize = 10;
  // Where the player's upgrade levels come from; without it the player has none.
  std::function<StackerUpgradeLevels()> upgradeLevels;

  std::vector<std::pair<Ref<ItemSink>, RoutineHandle>> sinkHandling;
  std::vector<std::pair<Ref<ItemSource>, RoutineHandle>> sourceHandling;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  void AddItemToStack(Item& item);
  Item* RemoveItemFromStack(ItemType itemType);
  Item* RemoveItemFromStack(int index);
  std::vector<Item*> RemoveAllItemsFromStack();
  void BeforeRemoving();
  void AfterRemoving();
  ItemStack& GetITemStack() { return Pile(); }
  int GetItemCount() { return Pile().GetReadyItemCount(); }
  int GetAllItemCount() { return Pile().GetAllItemCount(); }
  void SetManualOnly(bool manual);
  void ClearSinkAndSourceHandlers();
  void SetUpgrades();
  // The item limit with the boost; 0 when there is none.
  int32_t StackLimit() const;
  bool IsFull();
  void HandleMaxStack();
  void PlayStackingFeedback();

  // The pile, made on first use: an object that was never active has not woken yet.
  ItemStack& Pile();

  Routine HandleSource(Ref<ItemSource> source);
  Routine HandleSink(Ref<ItemSink> sink);

 private:
  void OnBoostChanged(const HubPayload& payload);
  void OnPlayerUpgraded();
  void SetCarrying(bool carrying);
  float PickUpSeconds() const;
  bool WhiteListed(ItemType type) const;
  RoutineHandle maxSignRoutine_;
};

// The staff bots' carrier.
class StackerStaff : public Stacker {};

}  // namespace ps
