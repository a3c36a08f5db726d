/*
 * Runs the van as a chain of routines: between Begin and End, OnState starts one routine per
 * state, and that routine normally finishes by setting the next state. The order's data stays in
 * DeliveryManager, which the van polls through Order() and calls when it arrives, is to be paid
 * and leaves. GoTo does the driving for both trips. The manager, the lid and the agent can vanish
 * during a wait, so they are fetched again afterwards.
 */
#include "progression/delivery_driver.h"

#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/item_sink.h"
#include "floor/selective_item_sink.h"
#include "framework/hub.h"
#include "progression/delivery_manager.h"

namespace ps {

void DeliveryDriver::Awake() {
  if (!agent) agent = Ref<NavMeshAgent>(gameObject().GetComponent<NavMeshAgent>());
  Transform& root = itemStackRoot ? *itemStackRoot : transform();
  itemStack = std::make_unique<ItemStack>(root, ItemStackType::VerticalStack, ItemStackTransformType::BezierJump,
                                          /*singleTypeOnly=*/false);
}

void DeliveryDriver::Start() {
  if (Transform* lid = boxLid.Get()) {
    // The lid's pose in the scene counts as the open one, so it must be read before the lid is set
    // to closed.
    boxLidOpenRotation = lid->localEulerAngles();
    lid->SetLocalEulerAngles(boxLidClosedRotation);
  }
  // The handler goes in before the first SetState, so that Begin reaches OnState and sends the van
  // on its way.
  stateMachine.OnChange = [this](DeliveryDriverState state) { OnState(state); };
  Hub::on(HubEvent::LevelUpStart, HubListener(this, &DeliveryDriver::OnLevelUpStart));
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &DeliveryDriver::OnLevelUpEnd));
  subscribed_ = true;
  stateMachine.SetState(DeliveryDriverState::Begin);
}

void DeliveryDriver::OnDestroy() {
  // A van destroyed before Start ran has no listeners to remove.
  if (!subscribed_) return;
  Hub::off(HubEvent::LevelUpStart, HubListener(this, &DeliveryDriver::OnLevelUpStart));
  Hub::off(HubEvent::LevelUpEnd, HubListener(this, &DeliveryDriver::OnLevelUpEnd));
}

// Prefers the manager that created the van and falls back on the singleton. The result can be
// null, so callers check it.
DeliveryManager* DeliveryDriver::Order() const {
  if (DeliveryManager* m = manager.Get()) return m;
  return DeliveryManager::Instance();
}

void DeliveryDriver::OnState(DeliveryDriverState state) {
  switch (state) {
    case DeliveryDriverState::Begin:
      stateMachine.SetState(DeliveryDriverState::GoToLoadPoint);
      break;
    case DeliveryDriverState::GoToLoadPoint:
      StartRoutine(GoToLoadPoint());
      break;
    case DeliveryDriverState::WaitForItems:
      StartRoutine(WaitForItems());
      break;
    case DeliveryDriverState::PickUpItems:
      StartRoutine(PickUpItems());
      break;
    case DeliveryDriverState::GoToExit:
      StartRoutine(GoToExit());
      break;
    case DeliveryDriverState::End:
      world().Destroy(gameObject());
      break;
  }
}

void DeliveryDriver::Honk() {
  ++honks_;
  if (FeedbackPlayer* horn = honkFeedback.Get()) horn->Play();
}

Routine DeliveryDriver::GoToLoadPoint() {
  DeliveryManager* order = Order();
  Transform* load = order ? order->driverLoadLocation.Get() : nullptr;
  if (!load) {
    LogError("DeliveryDriver: the order has no loading point");
    co_return;
  }
  const Quat parked = load->rotation();
  Honk();
  co_await GoTo(load->position(), nullptr, true);
  // The agent is switched off while parked so that it does not work against the turning tween.
  // GoTo switches it on again for the way out.
  if (NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
  world().Get<Tweens>().Rotate(transform(), parked, kTurnSeconds);
  co_await Seconds(kTurnSeconds);
  if (DeliveryManager* o = Order()) o->DriverArrived();
  if (Transform* lid = boxLid.Get()) world().Get<Tweens>().LocalRotate(*lid, boxLidOpenRotation, kLidOpenSeconds);
  co_await Seconds(kLidOpenSeconds);
  stateMachine.SetState(DeliveryDriverState::WaitForItems);
}

Routine DeliveryDriver::WaitForItems() {
  Honk();
  co_await Seconds(kFirstHonkPause);
  float elapsed = 0;
  while (true) {
    DeliveryManager* order = Order();
    // AllItemsDelivered also stops the order's clock when it returns true. Completion is tested
    // ahead of shouldLeave, so an order finished just as time ran out is still picked up and paid.
    const bool delivered = order && order->AllItemsDelivered();
    if (delivered || shouldLeave || !order) {
      stateMachine.SetState(delivered ? DeliveryDriverState::PickUpItems : DeliveryDriverState::GoToExit);
      co_return;
    }
    elapsed += kWaitPoll;
    if (elapsed > honkIntervallWhileWaiting) {
      // During a level-up the horn is skipped but the count still restarts, so the next honk is a
      // full interval away.
      if (!levelUp) Honk();
      elapsed = 0;
    }
    co_await Seconds(kWaitPoll);
  }
}

Routine DeliveryDriver::PickUpItems() {
  if (DeliveryManager* order = Order()) order->Pay();
  while (true) {
    DeliveryManager* order = Order();
    SelectiveItemSink* sink = order ? order->deliverySink.Get() : nullptr;
    if (!sink || sink->GetReadyItemCount() <= 0) break;
    if (Item* item = sink->GetItem(-1)) itemStack->AddItemToStack(*item);
    co_await Seconds(kLoadItemSeconds);
  }
  co_await Seconds(kAfterLoadSeconds);
  stateMachine.SetState(DeliveryDriverState::GoToExit);
}

Routine DeliveryDriver::GoToExit() {
  if (Transform* board = list.Get()) world().Get<Tweens>().Scale(*board, 0.0f, kListHideSeconds);
  if (itemStack->GetAllItemCount() == 0) {
    if (Transform* lid = boxLid.Get()) world().Get<Tweens>().LocalRotate(*lid, boxLidClosedRotation, kLidCloseSeconds);
    co_await Seconds(kLidCloseSeconds);
  }
  DeliveryManager* order = Order();
  Transform* exit = order ? order->driverExitLocation.Get() : nullptr;
  // The order is released before the drive, so its cooldown starts while the van is still on the
  // road. Without an exit point the van goes straight to End and is destroyed.
  if (order) order->DriverLeaving();
  if (exit) co_await GoTo(exit->position(), nullptr, true);
  stateMachine.SetState(DeliveryDriverState::End);
}

Routine DeliveryDriver::GoTo(Vec3 position, Interrupt interruptCheck, bool addRandomOffset) {
  NavMeshAgent* driving = agent.Get();
  if (!driving) {
    LogError("DeliveryDriver: {} has no navigation agent to drive with", gameObject().name());
    co_return;
  }
  driving->SetEnabled(true);
  if (addRandomOffset) {
    position.x += world().random().Range(0.0f, kRandomOffset);
    position.z += world().random().Range(0.0f, kRandomOffset);
  }
  driving->SetDestination(position);
  driving->isStopped = false;
  co_await NextFrame();
  while (agent && agent->pathPending()) co_await Seconds(kPathPoll);
  co_await NextFrame();
  while (NavMeshAgent* a = agent.Get()) {
    // Arrival is worked out before isStopped is overwritten, so a stop set from elsewhere also
    // ends the drive. The tolerance is twice the stopping distance: with 0.5 the van has arrived
    // within 1 metre of the target, random offset included.
    const bool arrived = glm::distance(transform().position(), position) <= 2 * a->stoppingDistance || a->isStopped;
    a->isStopped = interruptCheck ? interruptCheck() : false;
    if (arrived || a->isStopped) co_return;
    co_await Seconds(kDrivePoll);
  }
}

}  // namespace ps
