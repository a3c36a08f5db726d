/*
 * Drives a self-serving customer from the plate queue to the exit as a chain of coroutines. Awake
 * connects the state machine to OnState, which starts the routine of each new state, and that
 * routine ends by setting the next state or by handing over to the base state machine to leave.
 * The waiting, table and pay routines serve both the meal and the drink, and the drinking flag
 * picks the branch. currentLinemanager, currentSource and table carry the customer's place from
 * one routine to the next. Objects needed after a wait are held by Ref or fetched again, since
 * they may be gone by then.
 */
#pragma once
// The routines of SelfServiceCustomer; included only where a restaurant's customer class is instantiated.
#include <vector>

#include "actors/line_manager.h"
#include "actors/self_service_customer.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/bot_location.h"
#include "floor/carry_animation_controller.h"
#include "floor/item.h"
#include "floor/item_source.h"
#include "floor/money_emitter.h"
#include "floor/stacker.h"
#include "floor/tip_jar.h"
#include "framework/game_handler.h"

namespace ps {
namespace self_service {

// Gives null when the line, its target or the target's ItemSource is missing, so callers need just
// one check.
inline ItemSource* SourceOf(const LineManager* line) {
  const GameObject* target = line ? line->targetObject.Get() : nullptr;
  return target ? target->GetComponent<ItemSource>() : nullptr;
}

}  // namespace self_service

template <class Self, class State, class Manager>
void SelfServiceCustomer<Self, State, Manager>::Awake() {
  BaseCustomer::Awake();
  // States set before this line start no routine, as OnChange is what leads to OnState.
  stateMachine.OnChange = [this](State state) { OnState(state); };
}

template <class Self, class State, class Manager>
void SelfServiceCustomer<Self, State, Manager>::OnState(State state) {
  // A customer whose visit has ended starts no further routine, even if a late state change
  // arrives.
  if (HasEnded()) return;
  switch (state) {
    case State::Begin:
      // Begin only picks the plate queue and moves straight on; it has no routine of its own.
      currentLinemanager = platesLineManager;
      SetState(State::GoToLineManager);
      return;
    case State::GoToLineManager:
      StartRoutine(GoToLineManager());
      return;
    case State::WaitInLine:
      StartRoutine(WaitInLine());
      return;
    case State::GetPlate:
      StartRoutine(GetPlate());
      return;
    case State::GoToTable:
      StartRoutine(GoToTable());
      return;
    case State::ChooseFoodLine:
      StartRoutine(ChooseFoodLine());
      return;
    case State::GetFood:
      StartRoutine(GetFood());
      return;
    case State::Eat:
      StartRoutine(Eat());
      return;
    case State::ChooseDrinkLine:
      StartRoutine(ChooseDrinkLine());
      return;
    case State::GetDrink:
      StartRoutine(GetDrink());
      return;
    case State::Drink:
      StartRoutine(Drink());
      return;
    case State::Pay:
      StartRoutine(Pay());
      return;
    case State::LeaveTip:
      StartRoutine(LeaveTip());
      return;
  }
}

template <class Self, class State, class Manager>
void SelfServiceCustomer<Self, State, Manager>::LogFailure(const char* what) const {
  LogError("{}: {}", Self::kLogName, what);
}

// Ends the visit from inside a routine. It only sets the state, so the calling routine must still
// return by itself.
template <class Self, class State, class Manager>
void SelfServiceCustomer<Self, State, Manager>::GiveUp(const char* what) {
  LogFailure(what);
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  baseStateMachine.SetState(BaseCustomerState::Leave);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::GoToLineManager() {
  if (!currentLinemanager) {
    GiveUp("Could not find line");
    co_return;
  }
  co_await GoToLine(currentLinemanager);
  SetState(State::WaitInLine);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::WaitInLine() {
  // While queued, the line's tweens move the transform, so the agent is switched off to keep it
  // from steering against them.
  agent->SetEnabled(false);
  // Cleared before entering, because a true left over from the previous line would end this wait
  // at once.
  firstInLine_ = false;
  // The line stores the callback, so it holds a Ref and does nothing if the customer is gone.
  Ref<SelfServiceCustomer> self(this);
  currentLinemanager->EnterQueue({agent, Ref<Transform>(transform()), kWaiterLength, [self] {
                                    if (SelfServiceCustomer* c = self.Get()) c->firstInLine_ = true;
                                  }});
  while (!firstInLine_) {
    carryAnimationController->SetWaitingState(true);
    co_await Seconds(kLinePollSeconds);
  }
  carryAnimationController->SetWaitingState(false);
  // The drink is tested first: hasPlate is still true from the meal and would send the customer to
  // GetFood.
  if (drinking)
    SetState(State::GetDrink);
  else
    SetState(hasPlate ? State::GetFood : State::GetPlate);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::GetPlate() {
  currentSource = self_service::SourceOf(platesLineManager.Get());
  if (!currentSource) {
    GiveUp("Could not find source");
    co_return;
  }
  // Both checks are needed: the stack may have nothing ready, and PickUpItem may return null.
  // Either way the customer looks again 0.2 seconds later.
  while (!hasPlate) {
    ItemSource* plates = currentSource.Get();
    if (plates && plates->CanPickUp())
      if (Item* plate = plates->PickUpItem(/*isBot=*/true, 0)) {
        stacker->AddItemToStack(*plate);
        hasPlate = true;
      }
    co_await Seconds(kPlatePollSeconds);
  }
  SetState(State::ChooseFoodLine);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::ChooseFoodLine() {
  Manager* manager = Manager::Instance();
  LineManager* next = manager ? manager->GetFoodLineManager(nextFoodLineindex) : nullptr;
  // No line at index 0 means that no counter can serve yet, so the customer waits below. No line
  // at a later index means the food round is over: the last line is left and a table is sought.
  if (nextFoodLineindex > 0 && !next) {
    if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
    SetState(State::GoToTable);
    co_return;
  }
  // Still in the plate queue: the customer keeps its place there until some counter can serve it.
  while (!next) {
    co_await Seconds(kNoLinePollSeconds);
    manager = Manager::Instance();
    next = manager ? manager->GetFoodLineManager(nextFoodLineindex) : nullptr;
  }
  // The wait for space can last many frames, in which the line may be destroyed; the Ref shows
  // that where a plain pointer would dangle.
  Ref<LineManager> chosen(next);
  while (chosen && !chosen->IsSpace()) co_await NextFrame();
  if (!chosen) {
    SetState(State::ChooseFoodLine);
    co_return;
  }
  // The old line is left only once the new one has space, and before currentLinemanager is
  // overwritten, or the customer would stay listed in a line it no longer knows.
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  currentLinemanager = chosen;
  ++nextFoodLineindex;
  co_await GoToLine(chosen);
  SetState(State::WaitInLine);
}

// Reports failure through errorHappened, since a Routine hands back no result here; callers must
// test it after the await. If the source vanishes during the wait, it ends with nothing taken and
// no error.
template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::GetItem(int maxCount) {
  currentSource = self_service::SourceOf(currentLinemanager.Get());
  if (!currentSource) {
    errorHappened = true;
    GiveUp("Could not find source for drinks");
    co_return;
  }
  co_await Seconds(kReachSeconds);
  co_await Seconds(kPickPollSeconds);
  while (currentSource && !currentSource->CanPickUp()) co_await Seconds(kPickPollSeconds);
  // The stock is read before each pick. If kSecondItemFrom were 3 and maxCount 2, a counter
  // holding 3 would give two items and one holding 2 would give one. With a maxCount of 1 the loop
  // ends after the first item.
  int taken = 0;
  while (ItemSource* source = currentSource.Get()) {
    // A counter that held enough ready items when this one was taken gives another.
    const bool wellStocked = source->GetReadyCount() >= Self::kSecondItemFrom;
    Ref<Item> item(source->PickUpItem(/*isBot=*/true, 0));
    if (!item) break;
    stacker->AddItemToStack(*item);
    ++taken;
    co_await Seconds(kPickPollSeconds);
    // The item is billed after a pause in which it may have been destroyed, so it is tested again.
    if (item) AddToBill(*item);
    if (taken >= maxCount || !wellStocked) break;
  }
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::GetFood() {
  // The customer keeps its place at this counter after taking food; ChooseFoodLine gives it up
  // once the next line has space.
  co_await GetItem(kFoodItems);
  if (errorHappened) {
    LogFailure("Error happened while getting food");
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  co_await Seconds(kPickPollSeconds);
  SetState(State::ChooseFoodLine);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::GoToTable() {
  Manager* manager = Manager::Instance();
  BotLocation* seat = nullptr;
  // Serves both parts of the road, asking for a bar table when drinking and a dining table
  // otherwise, every 0.2 seconds until one is free.
  while (!seat) {
    manager = Manager::Instance();
    if (manager) seat = drinking ? manager->GetFreeBarTable() : manager->GetFreeTable();
    if (!seat) co_await Seconds(kTablePollSeconds);
  }
  // Chosen and reserved in one step, so that no two customers take the same table.
  seat->Reserve();
  // Kept for Consume and Pay, which find the seat and the money's target through it. On the drink
  // round the bar table replaces the dining table here.
  table = seat;
  hasReservedTable = true;
  const Transform* spot = seat->targetLocation ? seat->targetLocation.Get() : &seat->transform();
  co_await GoTo(spot->position() + Self::kSitOffset);
  SetState(drinking ? State::Drink : State::Eat);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::Eat() {
  // Consume switches the controller on again once the time is up.
  carryAnimationController->SetDisabled(true);
  animator->Play("Eat");
  // The eating time depends on the bill, so it must be worked out before Pay sets orderValue to
  // zero.
  co_await Consume(Self::EatSeconds(orderValue, GameHandler::GetRewardModifier()));
  if (fatMesh)
    if (MeshRenderer* body = meshRenderer.Get()) body->mesh = fatMesh;
  SetState(State::Pay);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::Consume(float duration) {
  BotLocation* seat = table.Get();
  ItemSource* pile = seat ? seat->gameObject().GetComponent<ItemSource>() : nullptr;
  std::vector<Item*> removed = stacker->RemoveAllItemsFromStack();
  // The removed items are wrapped in Refs because they must survive a long wait before being
  // destroyed below.
  std::vector<Ref<Item>> consumed(removed.begin(), removed.end());
  // The whole stack root is moved, not each item, so its parent and local pose are noted first.
  // Without restoring them, the next things carried would appear on the table or in the hand.
  Transform& root = *stacker->stackRoot;
  Transform* homeParent = root.parent();
  const Vec3 homePosition = root.localPosition();
  const Quat homeRotation = root.localRotation();
  World& w = world();
  Tweens& tweens = w.Get<Tweens>();
  if (drinking && rightHand) {
    root.SetParent(rightHand.Get(), true);
    tweens.LocalMove(root, {0, 0, 0}, kToHandSeconds);
    tweens.LocalRotate(root, kCupDegrees, kToHandSeconds);
  } else if (!drinking) {
    // The plate goes to the pile's stack location, else to the pile itself, else to the table.
    // With no table left the root stays on the customer.
    Transform* onTable = pile ? (pile->itemStackLocation ? pile->itemStackLocation.Get() : &pile->transform())
                              : (seat ? &seat->transform() : nullptr);
    if (onTable) {
      root.SetParent(onTable, true);
      tweens.LocalMove(root, {0, 0, 0}, kToTableSeconds);
    }
  }
  // The body is about to be placed on the seat directly, so the agent is stopped and switched off.
  // Afterwards it is switched on before isStopped is cleared.
  agent->isStopped = true;
  agent->SetEnabled(false);
  co_await NextFrame();

  // The customer walked to a point beside the seat; this pose is put back after the meal, before
  // the agent is switched on again.
  const Vec3 standPosition = transform().position();
  const Quat standRotation = transform().rotation();
  seat = table.Get();
  if (const Transform* spot = seat ? seat->targetLocation.Get() : nullptr)
    transform().SetPositionAndRotation(spot->position(), spot->rotation());
  co_await Seconds(duration);

  carryAnimationController->SetDisabled(false);
  transform().SetPositionAndRotation(standPosition, standRotation);
  agent->SetEnabled(true);
  agent->isStopped = false;
  for (const Ref<Item>& item : consumed)
    if (item) world().Destroy(item->gameObject());
  // Tweens still running would overwrite the restored pose, so they are killed first.
  tweens.Kill(root);
  root.SetParent(homeParent, false);
  root.SetLocalPosition(homePosition);
  root.SetLocalRotation(homeRotation);
  seat = table.Get();
  // The table is looked up again after the wait. Its pile spawns the used item only now, when the
  // consumed ones have been destroyed.
  if (ItemSource* left = seat ? seat->gameObject().GetComponent<ItemSource>() : nullptr) left->SpawnItem();
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::Pay() {
  BotLocation* seat = table.Get();
  Transform* furniture = seat ? seat->transform().parent() : nullptr;
  // Money goes to the parent of the table's transform, or to the customer itself when there is no
  // table or no parent.
  moneyEmitter->moneyTargetLocation = furniture ? Ref<Transform>(*furniture) : Ref<Transform>(transform());
  moneyEmitter->EmitMoney(orderValue);
  // Cleared so that the second payment covers only the drink.
  orderValue = 0;
  co_await Seconds(kAfterPaySeconds);
  SetState(drinking ? State::LeaveTip : State::ChooseDrinkLine);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::ChooseDrinkLine() {
  Manager* manager = Manager::Instance();
  LineManager* line = manager ? manager->GetDrinkLineManager() : nullptr;
  // A restaurant without a drink line skips the drink part and goes straight to the tip.
  if (!line) {
    SetState(State::LeaveTip);
    co_return;
  }
  // Set before WaitInLine runs, which reads it to choose GetDrink. It stays true, so the next Pay
  // leads to the tip and not to a second drink.
  drinking = true;
  currentLinemanager = line;
  co_await GoToLine(currentLinemanager);
  SetState(State::WaitInLine);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::GetDrink() {
  co_await GetItem(kDrinkItems);
  if (errorHappened) {
    LogFailure("Error happened while getting a drink");
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  // The customer holds its place in the drink line until a bar table is free, which keeps those
  // behind it waiting. The table is not reserved here; if another customer takes it first,
  // GoToTable goes on asking.
  while (true) {
    Manager* manager = Manager::Instance();
    if (manager && manager->GetFreeBarTableAmount() > 0) break;
    co_await Seconds(kBarTablePollSeconds);
  }
  co_await Seconds(kLeaveLineSeconds);
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  SetState(State::GoToTable);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::Drink() {
  carryAnimationController->SetDisabled(true);
  animator->Play("Drink");
  co_await Consume(kDrinkSeconds);
  SetState(State::Pay);
}

template <class Self, class State, class Manager>
Routine SelfServiceCustomer<Self, State, Manager>::LeaveTip() {
  const Manager* manager = Manager::Instance();
  Ref<TipJar> jar = manager ? manager->tipJar : Ref<TipJar>();
  // The draw is made only when there is an active jar. With the limit at 0.5, a draw of 0.3 leaves
  // without a tip and 0.7 goes to the jar.
  if (!jar || !jar->gameObject().activeInHierarchy() || world().random().Value01() < kTipChance) {
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  co_await GoTo(jar->GetCustomerPosition());
  co_await Seconds(kBeforeTipSeconds);
  // The jar may have vanished during the walk; then no money is thrown, but the customer still
  // leaves.
  if (jar) jar->ThrowMoney(transform().position(), tipValue);
  co_await Seconds(kAfterTipSeconds);
  baseStateMachine.SetState(BaseCustomerState::Leave);
}

}  // namespace ps
