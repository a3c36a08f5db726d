#pragma once
// The van of one delivery order. It drives from the spawn point to the loading point, parks, opens its load box
// and honks; it waits until the order is complete or its time is up. A complete order is paid and loaded one
// item at a time; then the van drives to the exit (an empty van closes its lid first) and removes itself.
#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "floor/item_stack.h"
#include "framework/state_machine.h"

namespace ps {

class DeliveryManager;
class FeedbackPlayer;
class NavMeshAgent;

enum class DeliveryDriverState : int32_t {
  Begin = 0,
  GoToLoadPoint = 1,
  WaitForItems = 2,
  PickUpItems = 3,
  GoToExit = 4,
  End = 5,
};

class DeliveryDriver : public Component {
 public:
  using Interrupt = std::function<bool()>;
  static constexpr float kTurnSeconds = 0.5f;  // parking: turning to the loading point's facing
  static constexpr float kLidOpenSeconds = 0.5f;
  static constexpr float kLidCloseSeconds = 0.3f;
  static constexpr float kListHideSeconds = 0.5f;
  static constexpr float kFirstHonkPause = 1;  // after the honk on arrival, before the waiting starts
  static constexpr float kWaitPoll = 0.2f;
  static constexpr float kLoadItemSeconds = 0.1f;
  static constexpr float kAfterLoadSeconds = 0.5f;
  static constexpr float kPathPoll = 0.2f;
  static constexpr float kDrivePoll = 0.1f;
  static constexpr float kRandomOffset = 0.1f;  // metres added to a target's x and z, each at random

  StateMachine<DeliveryDriverState> stateMachine{DeliveryDriverState::Begin};
  Ref<NavMeshAgent> agent;  // found on the van when unset
  Ref<Transform> itemStackRoot;
  std::unique_ptr<ItemStack> itemStack;
  Ref<FeedbackPlayer> honkFeedback;
  float honkIntervallWhileWaiting = 30;
  Ref<Transform> boxLid;
  Vec3 boxLidOpenRotation{0, 0, 0};  // taken from the lid when the van starts
  Vec3 boxLidClosedRotation{-90, 0, 0};
  Ref<Transform> list;
  bool shouldLeave = false;
  bool levelUp = false;
  Ref<DeliveryManager> manager;  // the order; set when the van is created

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The order's time is up: leave at the next check.
  void Leave() { shouldLeave = true; }
  virtual Routine GoTo(Vec3 position, Interrupt interruptCheck, bool addRandomOffset);

  Routine GoToLoadPoint();
  Routine WaitForItems();
  Routine PickUpItems();
  Routine GoToExit();

  int honkCount() const { return honks_; }

 private:
  DeliveryManager* Order() const;
  void OnState(DeliveryDriverState state);
  void Honk();
  void OnLevelUpStart() { levelUp = true; }
  void OnLevelUpEnd() { levelUp = false; }

  int honks_ = 0;
  bool subscribed_ = false;
};

}  // namespace ps
