/*
 * Drives a sushi bar guest as a state machine: a state change calls OnState, which starts that
 * state's routine, and the routine ends by setting the next state. The seat visit and the tea
 * visit share GoToTable, Consume and Pay; drinkingTea tells them apart and is set once a tea line
 * has been found. The field table points at the seat first and at the tea table later, while
 * orderValue gathers the bill until Pay clears it. Objects that may vanish during a wait are held
 * as Ref and tested again afterwards.
 */
#include "restaurants/sushi/sushi_customer.h"

#include <cmath>
#include <vector>

#include "actors/line_manager.h"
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
#include "floor/sushi_conveyor.h"
#include "floor/tip_jar.h"
#include "framework/game_handler.h"
#include "restaurants/sushi/sushi_customer_manager.h"

namespace ps {

void SushiCustomer::Awake() {
  BaseCustomer::Awake();
  // Bills land between the seat and the aisle, clear of the belt the seat faces.
  if (MoneyEmitter* emitter = moneyEmitter.Get()) {
    emitter->randomTargetRadiusMin = kPayRadiusMin;
    emitter->randomTargetRadiusMax = kPayRadiusMax;
  }
  // Has to be in place before the first state change, because the routines are started only from
  // OnState.
  stateMachine.OnChange = [this](SushiCustomerState state) { OnState(state); };
}

// The whole division makes a step, not a slope: at modifier 3.9 the unit is 30, so a bill of 29
// gives 0 and 2.5 s, 30 gives 1 and 4 s, and 300 gives 10, clamped to 1, also 4 s. A modifier that
// truncates to 0 would divide by zero, so it counts as a short meal.
float SushiCustomer::EatSeconds(int64_t bill, double rewardModifier) {
  const int64_t unit = SaturateToInt64(std::trunc(rewardModifier)) * kBigBill;
  const int64_t q = unit == 0 ? 0 : bill / unit;
  return kShortMealSeconds + kLongMealExtra * static_cast<float>(std::clamp<int64_t>(q, 0, 1));
}

void SushiCustomer::OnState(SushiCustomerState state) {
  // Once the customer has ended, a late state change from a routine still running starts nothing
  // new.
  if (HasEnded()) return;
  switch (state) {
    case SushiCustomerState::Begin:
      SetState(SushiCustomerState::ChooseTable);
      return;
    case SushiCustomerState::ChooseTable:
      StartRoutine(ChooseTable());
      return;
    case SushiCustomerState::GoToTable:
      StartRoutine(GoToTable());
      return;
    case SushiCustomerState::WaitForFood:
      StartRoutine(WaitForFood());
      return;
    case SushiCustomerState::GetFood:
      StartRoutine(GetFood());
      return;
    case SushiCustomerState::Eat:
      StartRoutine(Eat());
      return;
    case SushiCustomerState::ChooseTeaLine:
      StartRoutine(ChooseTeaLine());
      return;
    case SushiCustomerState::GoToTeaLine:
      StartRoutine(GoToTeaLine());
      return;
    case SushiCustomerState::WaitInLine:
      StartRoutine(WaitInLine());
      return;
    case SushiCustomerState::GetTea:
      StartRoutine(GetTea());
      return;
    case SushiCustomerState::DrinkTea:
      StartRoutine(DrinkTea());
      return;
    case SushiCustomerState::Pay:
      StartRoutine(Pay());
      return;
    case SushiCustomerState::LeaveTip:
      StartRoutine(LeaveTip());
      return;
    case SushiCustomerState::Leave:
      // From here the base customer's own state machine takes over the way out.
      baseStateMachine.SetState(BaseCustomerState::Leave);
      return;
    case SushiCustomerState::MoveWithFortune:
    case SushiCustomerState::End:
      return;
  }
}

Routine SushiCustomer::ChooseTable() {
  SushiCustomerManager* manager = SushiCustomerManager::Instance();
  // A missing manager and a full bar both give an empty seat, and the customer leaves without
  // eating.
  const SushiSeat seat = manager ? manager->GetFreeTable() : SushiSeat{};
  if (!seat.seat) {
    LogError("No free table found");
    SetState(SushiCustomerState::Leave);
    co_return;
  }
  table = seat.seat;
  sushiConveyor = seat.belt;
  tableSource = Ref<ItemSource>(seat.seat->gameObject().GetComponent<ItemSource>());
  // Chosen and reserved in one step, so that no two customers take one seat.
  seat.seat->Reserve();
  hasReservedTable = true;
  SetState(SushiCustomerState::GoToTable);
}

Routine SushiCustomer::GoToTable() {
  if (BotLocation* seat = table.Get()) co_await GoTo(seat->transform().position() + kSeatApproach);
  // GetTea has already put the tea table into table, so the same walk serves both visits and only
  // the next state differs.
  SetState(drinkingTea ? SushiCustomerState::DrinkTea : SushiCustomerState::WaitForFood);
}

// With the agent off, the sitting pose can be written straight to the transform. Consume switches
// the agent and the carry animation back on, so each call here needs a Consume after it.
void SushiCustomer::SitDown() {
  carryAnimationController->SetDisabled(true);
  if (NavMeshAgent* a = agent.Get(); a && a->enabled()) {
    a->isStopped = true;
    a->SetEnabled(false);
  }
}

Routine SushiCustomer::WaitForFood() {
  SitDown();
  co_await NextFrame();
  // The standing pose is kept before the customer is put on the seat; Consume returns it there
  // after the meal.
  origPosition_ = transform().position();
  origRotation_ = transform().rotation();
  if (const Transform* spot = table ? table->targetLocation.Get() : nullptr)
    transform().SetPositionAndRotation(spot->position(), spot->rotation());
  animator->Play("WaitSitting");
  while (true) {
    SushiConveyor* belt = sushiConveyor.Get();
    const BotLocation* seat = table.Get();
    // Belt and seat are looked up again each frame, as either may go away while the customer
    // waits. There is no time limit.
    if (belt && seat && belt->IsItemInBelt(*seat)) break;
    co_await NextFrame();
  }
  SetState(SushiCustomerState::GetFood);
}

Routine SushiCustomer::GetFood() {
  SushiConveyor* belt = sushiConveyor.Get();
  const BotLocation* seat = table.Get();
  Transform* dish = belt && seat ? belt->GetItemFromBelt(*seat) : nullptr;
  foodItem = dish ? Ref<Transform>(*dish) : Ref<Transform>();
  co_await NextFrame();
  // The belt may have given nothing, or the dish may have gone during the frame's wait; either way
  // the customer goes back to waiting.
  if (!foodItem) {
    LogError("No item found");
    SetState(SushiCustomerState::WaitForFood);
    co_return;
  }
  // A dish can hold several items, and each one found under it goes on the bill.
  for (Item* item : foodItem->gameObject().GetComponentsInChildren<Item>(true)) AddToBill(*item);
  ItemSource* pile = tableSource.Get();
  // The dish goes to the pile's stack location if one is set, otherwise to the pile's own
  // transform.
  Transform* onSeat = pile ? (pile->itemStackLocation ? pile->itemStackLocation.Get() : &pile->transform()) : nullptr;
  if (onSeat) {
    foodItem->SetParent(onSeat, true);
    world().Get<Tweens>().LocalMove(*foodItem, {0, 0, 0}, kToSeatSeconds);
  }
  // Lasts as long as the move above, so that eating starts once the dish has arrived.
  co_await Seconds(kToSeatSeconds);
  SetState(SushiCustomerState::Eat);
}

Routine SushiCustomer::Eat() {
  animator->Play("Eat");
  // The meal's length depends on the bill, so it has to be worked out before Pay sets orderValue
  // to zero.
  co_await Consume(EatSeconds(orderValue, GameHandler::GetRewardModifier()), foodItem);
  if (fatMesh)
    if (MeshRenderer* body = meshRenderer.Get()) body->mesh = fatMesh;
  SetState(SushiCustomerState::Pay);
}

Routine SushiCustomer::Consume(float duration, Ref<Transform> dish) {
  std::vector<Item*> removed = stacker->RemoveAllItemsFromStack();
  // Held as Ref through the wait, since an item destroyed meanwhile must not be destroyed again.
  std::vector<Ref<Item>> consumed(removed.begin(), removed.end());
  Transform& root = *stacker->stackRoot;
  // The stack root's place is remembered because drinking hangs it on the hand; it is put back
  // below so that the stack can be used normally again.
  Transform* homeParent = root.parent();
  const Vec3 homePosition = root.localPosition();
  const Quat homeRotation = root.localRotation();
  Tweens& tweens = world().Get<Tweens>();
  if (drinkingTea) {
    if (rightHand) {
      root.SetParent(rightHand.Get(), true);
      tweens.LocalMove(root, {0, 0, 0}, kToHandSeconds);
      tweens.LocalRotate(root, kCupDegrees, kToHandSeconds);
    }
    // The tea visit does not pass through WaitForFood, so the standing pose is saved and the seat
    // taken here instead.
    origPosition_ = transform().position();
    origRotation_ = transform().rotation();
    if (const Transform* spot = table ? table->targetLocation.Get() : nullptr)
      transform().SetPositionAndRotation(spot->position(), spot->rotation());
  }
  co_await Seconds(duration);

  carryAnimationController->SetDisabled(false);
  // The customer is moved back to where it stood before the agent is enabled, so that the agent
  // resumes from there and not from the seat.
  transform().SetPositionAndRotation(origPosition_, origRotation_);
  agent->SetEnabled(true);
  agent->isStopped = false;
  for (const Ref<Item>& item : consumed)
    if (item) world().Destroy(item->gameObject());
  if (dish) world().Destroy(dish->gameObject());
  // Stops the moves towards the hand first; one still running would overwrite the restored pose.
  tweens.Kill(root);
  root.SetParent(homeParent, false);
  root.SetLocalPosition(homePosition);
  root.SetLocalRotation(homeRotation);
  const BotLocation* seat = table.Get();
  // The pile belongs to whatever table points at now: the seat after the meal, the tea table after
  // the tea.
  if (ItemSource* left = seat ? seat->gameObject().GetComponent<ItemSource>() : nullptr) left->SpawnItem();
}

Routine SushiCustomer::Pay() {
  // The money falls on the open floor behind the stool, where the guest stood to sit down.
  BotLocation* seat = table.Get();
  // Without a table the money lands around the customer itself.
  moneyEmitter->moneyTargetLocation = Ref<Transform>(seat ? seat->transform() : transform());
  moneyEmitter->EmitMoney(orderValue);
  // Cleared so that the tea is charged alone: after a meal of 40 and a tea of 15, the second
  // payment is 15, not 55.
  orderValue = 0;
  co_await Seconds(kAfterPaySeconds);
  SetState(drinkingTea ? SushiCustomerState::LeaveTip : SushiCustomerState::ChooseTeaLine);
}

// With no line to join, drinkingTea stays false and the customer goes straight on to the tip.
Routine SushiCustomer::ChooseTeaLine() {
  SushiCustomerManager* manager = SushiCustomerManager::Instance();
  LineManager* line = manager ? manager->GetFortuneLineManager() : nullptr;
  co_await NextFrame();
  if (!line) {
    SetState(SushiCustomerState::LeaveTip);
    co_return;
  }
  currentLinemanager = line;
  drinkingTea = true;
  SetState(SushiCustomerState::GoToTeaLine);
}

Routine SushiCustomer::GoToTeaLine() {
  co_await GoToLine(currentLinemanager);
  SetState(SushiCustomerState::WaitInLine);
}

Routine SushiCustomer::WaitInLine() {
  agent->SetEnabled(false);
  // Cleared before joining, since the queue may call back at once when it is empty.
  firstInLine_ = false;
  // The queue keeps the callback, so it holds a Ref and does nothing if the customer is gone by
  // then.
  Ref<SushiCustomer> self(this);
  if (LineManager* line = currentLinemanager.Get())
    line->EnterQueue({agent, Ref<Transform>(transform()), kWaiterLength, [self] {
                        if (SushiCustomer* c = self.Get()) c->firstInLine_ = true;
                      }});
  // Ends when the callback has fired or the line itself has disappeared; the second case falls
  // through to the warning and the exit.
  while (!firstInLine_ && currentLinemanager) {
    carryAnimationController->SetWaitingState(true);
    co_await Seconds(kLinePollSeconds);
  }
  carryAnimationController->SetWaitingState(false);
  if (drinkingTea && firstInLine_) {
    SetState(SushiCustomerState::GetTea);
    co_return;
  }
  LogWarning("SushiCustomer: Error happened while waiting in line");
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  SetState(SushiCustomerState::Leave);
}

// Runs inside GetTea, which reads errorHappened afterwards to learn that no counter was found. The
// first look at the counter comes after 0.5 + 0.2 = 0.7 s, then every 0.2 s until something can be
// picked up. If the source vanishes meanwhile, nothing is stacked or billed.
Routine SushiCustomer::GetItem() {
  const LineManager* line = currentLinemanager.Get();
  const GameObject* counter = line ? line->targetObject.Get() : nullptr;
  currentSource = Ref<ItemSource>(counter ? counter->GetComponent<ItemSource>() : nullptr);
  if (!currentSource) {
    LogError("SushiCustomer: Could not find source for drinks");
    errorHappened = true;
    if (LineManager* l = currentLinemanager.Get()) l->LeaveQueue(*agent);
    SetState(SushiCustomerState::Leave);
    co_return;
  }
  co_await Seconds(kReachSeconds);
  co_await Seconds(kPickPollSeconds);
  while (currentSource && !currentSource->CanPickUp()) co_await Seconds(kPickPollSeconds);
  ItemSource* source = currentSource.Get();
  Ref<Item> tea(source ? source->PickUpItem(/*isBot=*/true, 0) : nullptr);
  if (tea) stacker->AddItemToStack(*tea);
  co_await Seconds(kPickPollSeconds);
  if (tea) AddToBill(*tea);
}

Routine SushiCustomer::GetTea() {
  co_await GetItem();
  if (errorHappened) {
    LogError("SushiCustomer: Error happened while getting tea");
    SetState(SushiCustomerState::Leave);
    co_return;
  }
  SushiCustomerManager* manager = SushiCustomerManager::Instance();
  // First in the queue, the customer keeps its place there until a tea table is free.
  while (!manager || manager->GetFreeTeaTableAmount() <= 0) {
    co_await Seconds(kTeaTablePollSeconds);
    manager = SushiCustomerManager::Instance();
  }
  // No wait lies between the count, the choice and the reservation, so a count above 0 means this
  // is not null and no other customer can take the table in between.
  BotLocation* teaTable = manager->GetFreeTeaTable();
  teaTable->Reserve();
  table = teaTable;
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  SetState(SushiCustomerState::GoToTable);
}

Routine SushiCustomer::DrinkTea() {
  SitDown();
  animator->Play("Drink");
  // No dish is passed: the cup is on the carried stack, which Consume empties itself.
  co_await Consume(kTeaSeconds, Ref<Transform>());
  SetState(SushiCustomerState::Pay);
}

Routine SushiCustomer::LeaveTip() {
  const SushiCustomerManager* manager = SushiCustomerManager::Instance();
  Ref<TipJar> jar = manager ? manager->tipJar : Ref<TipJar>();
  // The draw comes last, so it is made only when there is an active jar. A draw of 0.3 leaves no
  // tip, 0.5 or more does.
  if (!jar || !jar->gameObject().activeInHierarchy() || world().random().Value01() < kTipChance) {
    SetState(SushiCustomerState::Leave);
    co_return;
  }
  co_await GoTo(jar->GetCustomerPosition());
  co_await Seconds(kBeforeTipSeconds);
  // Tested again, as the jar may have gone during the walk or the pause.
  if (jar) jar->ThrowMoney(transform().position(), tipValue);
  co_await Seconds(kAfterTipSeconds);
  SetState(SushiCustomerState::Leave);
}

}  // namespace ps
