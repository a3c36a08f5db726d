/*
 * Runs a customer as a chain of coroutines: a state change starts one routine, which ends by
 * setting the next state or by sending the base state machine to Leave. The chosen line, the
 * carried stack and the bill pass between the steps in fields of the object. The place in the line
 * is held from WaitInLine until the juice is in hand, so a routine that gives up in between has to
 * leave the queue too.
 */
#include "restaurants/tutorial/tutorial_customer.h"

#include <cmath>

#include "actors/line_manager.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/carry_animation_controller.h"
#include "floor/item.h"
#include "floor/item_source.h"
#include "floor/money_emitter.h"
#include "floor/stacker.h"
#include "framework/game_handler.h"
#include "restaurants/tutorial/tutorial_customer_manager.h"

namespace ps {

void TutorialCustomer::Awake() {
  BaseCustomer::Awake();
  // Without this hook a state change would start no routine and the customer would stand still.
  stateMachine.OnChange = [this](TutorialCustomerState state) { OnState(state); };
}

// The quotient is truncated before one is taken off: a bill of 45 at a modifier of 10 gives 4.5,
// then 4, then 3. A bill smaller than the modifier gives -1.
int TutorialCustomer::PieceLimit(int64_t bill, double rewardModifier) {
  return SaturateToInt32(std::trunc(static_cast<double>(bill) / rewardModifier) - 1);
}

void TutorialCustomer::OnState(TutorialCustomerState state) {
  switch (state) {
    case TutorialCustomerState::Begin:
      SetState(TutorialCustomerState::ChooseDrinkLine);
      break;
    case TutorialCustomerState::ChooseDrinkLine:
      StartRoutine(ChooseDrinkLine());
      break;
    case TutorialCustomerState::GoToLineManager:
      StartRoutine(GoToLineManager());
      break;
    case TutorialCustomerState::WaitInLine:
      StartRoutine(WaitInLine());
      break;
    case TutorialCustomerState::GetDrink:
      StartRoutine(GetDrink());
      break;
    case TutorialCustomerState::GoToSomewhere:
      StartRoutine(GoToSomewhere());
      break;
    case TutorialCustomerState::Drink:
      StartRoutine(Drink());
      break;
    case TutorialCustomerState::Pay:
      StartRoutine(Pay());
      break;
  }
}

Routine TutorialCustomer::ChooseDrinkLine() {
  TutorialCustomerManager* manager = TutorialCustomerManager::Instance();
  currentLinemanager = manager ? manager->GetDrinkLineManager() : nullptr;
  if (!currentLinemanager) {
    LogError("TutorialCustomer: Could not find next drink line manager");
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  // The walk happens inside this state, so the next one set is WaitInLine.
  co_await GoToLine(currentLinemanager);
  SetState(TutorialCustomerState::WaitInLine);
}

Routine TutorialCustomer::GoToLineManager() {
  co_await GoToLine(currentLinemanager);
  SetState(TutorialCustomerState::WaitInLine);
}

Routine TutorialCustomer::WaitInLine() {
  agent->SetEnabled(false);
  // Cleared before the customer joins the queue, so that a callback arriving during EnterQueue is
  // not lost.
  waitFinished_ = false;
  // The queue keeps the callback, which may outlive the customer; it therefore holds a Ref and
  // tests it before touching the flag.
  Ref<TutorialCustomer> self(this);
  currentLinemanager->EnterQueue({agent, Ref<Transform>(transform()), kWaiterLength, [self] {
                                    if (TutorialCustomer* c = self.Get()) c->waitFinished_ = true;
                                  }});
  while (!waitFinished_) {
    carryAnimationController->SetWaitingState(true);
    co_await Seconds(kLineWaitPollSeconds);
  }
  carryAnimationController->SetWaitingState(false);
  SetState(TutorialCustomerState::GetDrink);
}

Routine TutorialCustomer::GetDrink() {
  co_await GetItem(1);
  // GetItem reports failure through this flag and has already left the queue by then, so only the
  // success path below calls LeaveQueue.
  if (errorHappened) {
    LogError("TutorialCustomer: Error happened while getting a drink");
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  co_await Seconds(kLeaveLineSeconds);
  currentLinemanager->LeaveQueue(*agent);
  SetState(TutorialCustomerState::GoToSomewhere);
}

Routine TutorialCustomer::GetItem(int /*count*/) {
  const GameObject* target = currentLinemanager->targetObject.Get();
  currentSource = target ? target->GetComponent<ItemSource>() : nullptr;
  if (!currentSource) {
    LogError("TutorialCustomer: Could not find source for drinks");
    errorHappened = true;
    currentLinemanager->LeaveQueue(*agent);
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  co_await Seconds(kReachSeconds);
  // The counter is first looked at 0.7 s after arrival (0.5 + 0.2), then every 0.2 s for as long
  // as it has nothing to pick up.
  co_await Seconds(kPickPollSeconds);
  while (!currentSource->CanPickUp()) co_await Seconds(kPickPollSeconds);
  Ref<Item> taken(currentSource->PickUpItem(/*isBot=*/true, 0));
  if (taken) stacker->AddItemToStack(*taken);
  co_await Seconds(kPickPollSeconds);
  // Tested again because the item may have been destroyed during the wait. Without an item nothing
  // is billed, and the customer still goes on to the standing area.
  if (taken) AddToBill(*taken);
}

Routine TutorialCustomer::GoToSomewhere() {
  TutorialCustomerManager* manager = TutorialCustomerManager::Instance();
  // With no manager the customer drinks where it stands.
  const Vec3 spot = manager ? manager->GetDrinkinkPosition(currentLinemanager.Get()) : transform().position();
  co_await GoTo(spot);
  SetState(TutorialCustomerState::Drink);
}

Routine TutorialCustomer::Drink() {
  // Consume switches the carry animation back on once the drink is finished.
  carryAnimationController->SetDisabled(true);
  animator->Play("DrinkStanding");
  co_await Consume(kDrinkSeconds);
  SetState(TutorialCustomerState::Pay);
}

Routine TutorialCustomer::Consume(float duration) {
  std::vector<Item*> taken = stacker->RemoveAllItemsFromStack();
  // Raw pointers could dangle over the waits below; the Refs let the cleanup skip items destroyed
  // meanwhile.
  std::vector<Ref<Item>> items(taken.begin(), taken.end());
  Transform& root = *stacker->stackRoot;
  // The stack root itself moves to the hand, so its parent and local pose are noted first and put
  // back at the end.
  Transform* homeParent = root.parent();
  const Vec3 homePosition = root.localPosition();
  const Quat homeRotation = root.localRotation();
  root.SetParent(rightHand.Get(), true);
  // The cup also turns to the grip's frame, so that it stands in the hand with its straw at the lips.
  world().Get<Tweens>().LocalMove(root, {0, 0, 0}, kToHandSeconds);
  world().Get<Tweens>().LocalRotate(root, {0, 0, 0}, kToHandSeconds);
  agent->isStopped = true;
  agent->SetEnabled(false);
  co_await NextFrame();

  co_await Seconds(duration);

  carryAnimationController->SetDisabled(false);
  agent->SetEnabled(true);
  agent->isStopped = false;
  for (const Ref<Item>& item : items)
    if (item) world().Destroy(item->gameObject());
  // The tweens are stopped before the pose is restored, or one still running could move the root
  // off its home position.
  world().Get<Tweens>().Kill(root);
  root.SetParent(homeParent, false);
  root.SetLocalPosition(homePosition);
  root.SetLocalRotation(homeRotation);
}

Routine TutorialCustomer::Pay() {
  moneyEmitter->moneyTargetLocation = Ref<Transform>(transform());
  moneyEmitter->EmitMoney(orderValue, PieceLimit(orderValue, GameHandler::GetRewardModifier()));
  // Cleared after the payment is emitted, so that the same bill cannot be paid twice.
  orderValue = 0;
  co_await Seconds(kAfterPaySeconds);
  baseStateMachine.SetState(BaseCustomerState::Leave);
}

}  // namespace ps
