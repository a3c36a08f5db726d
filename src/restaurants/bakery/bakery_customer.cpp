/*
 * Runs one customer's visit as a chain of states: coffee line, food lines, table, meal, payment,
 * perhaps an ice cream with a second payment, tip, exit. OnState starts the coroutine for the
 * state just entered, and that coroutine sets the next state as its last act. The lines share
 * WaitInLine and GetItem, which work on currentLinemanager, so it must be set before them. A
 * missing source sets errorHappened and sends the customer to Leave, and the callers of GetItem
 * check the flag so as not to overwrite that state.
 */
#include "restaurants/bakery/bakery_customer.h"

#include <algorithm>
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
#include "floor/tip_jar.h"
#include "framework/game_handler.h"
#include "restaurants/bakery/bakery_customer_manager.h"

namespace ps {
namespace {

ItemSource* SourceOf(const LineManager* line) {
  const GameObject* target = line ? line->targetObject.Get() : nullptr;
  return target ? target->GetComponent<ItemSource>() : nullptr;
}

ItemSource* PileOf(const BotLocation* seat) { return seat ? seat->gameObject().GetComponent<ItemSource>() : nullptr; }

}  // namespace

void BakeryCustomer::Awake() {
  BaseCustomer::Awake();
  stateMachine.OnChange = [this](BakeryCustomerState state) { OnState(state); };
}

float BakeryCustomer::EatSeconds(int64_t bill, double rewardModifier) {
  // The modifier is truncated first: at 2.7 the threshold is 2 * kBigBill, and a bill at or above
  // it adds kLongMealExtra once, however large it is. A modifier from 0 up to 1 truncates to 0,
  // and the zero test then avoids the division and gives the short meal.
  const int64_t unit = SaturateToInt64(std::trunc(rewardModifier)) * kBigBill;
  const int64_t q = unit == 0 ? 0 : bill / unit;
  return kShortMealSeconds + kLongMealExtra * static_cast<float>(std::clamp<int64_t>(q, 0, 1));
}

void BakeryCustomer::OnState(BakeryCustomerState state) {
  // Once the customer has ended, a late state change from a routine still running starts nothing.
  if (HasEnded()) return;
  using S = BakeryCustomerState;
  switch (state) {
    case S::Begin:
      currentLinemanager = coffeeLineManager;
      StartRoutine(GoToCoffeeLine());
      return;
    case S::GetCoffee:
      StartRoutine(GetCoffee());
      return;
    case S::ChooseFoodLine:
      StartRoutine(ChooseFoodLine());
      return;
    case S::GetFood:
      StartRoutine(GetFood());
      return;
    case S::GoToTable:
      StartRoutine(GoToTable());
      return;
    case S::DrinkAndEat:
      StartRoutine(DrinkAndEat());
      return;
    case S::ChooseIcecreamLine:
      StartRoutine(ChooseIcecreamLine());
      return;
    case S::GetIcecream:
      StartRoutine(GetIcecream());
      return;
    case S::Pay:
      StartRoutine(Pay());
      return;
    case S::LeaveTip:
      StartRoutine(LeaveTip());
      return;
    case S::Leave:
      // An error path may send a leaving customer away again; one walk out is enough.
      if (!leaving_) StartRoutine(WalkOut());
      leaving_ = true;
      return;
    case S::End:
      baseStateMachine.SetState(BaseCustomerState::End);
      return;
  }
}

void BakeryCustomer::GiveUp(const char* message) {
  LogError("{}", message);
  // Leaves the queue first, so that a customer walking out does not keep its place in the line.
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  SetState(BakeryCustomerState::Leave);
}

Routine BakeryCustomer::WalkOut() {
  co_await GoTo(leavePosition);
  SetState(BakeryCustomerState::End);
}

Routine BakeryCustomer::GoToCoffeeLine() {
  if (!currentLinemanager) {
    GiveUp("BakeryCustomer: Could not find the coffee line");
    co_return;
  }
  co_await GoToLine(currentLinemanager);
  co_await WaitInLine();
  SetState(BakeryCustomerState::GetCoffee);
}

Routine BakeryCustomer::WaitInLine() {
  agent->SetEnabled(false);
  // Cleared before EnterQueue, since the queue may call back at once when nobody is ahead;
  // clearing it afterwards would lose that call and the loop below would not end.
  firstInLine_ = false;
  Ref<BakeryCustomer> self(this);
  currentLinemanager->EnterQueue({agent, Ref<Transform>(transform()), kWaiterLength, [self] {
                                    if (BakeryCustomer* c = self.Get()) c->firstInLine_ = true;
                                  }});
  while (!firstInLine_) {
    carryAnimationController->SetWaitingState(true);
    co_await Seconds(kLinePollSeconds);
  }
  carryAnimationController->SetWaitingState(false);
}

Routine BakeryCustomer::GetItem() {
  currentSource = SourceOf(currentLinemanager.Get());
  if (!currentSource) {
    errorHappened = true;
    GiveUp("BakeryCustomer: Could not find source for item");
    co_return;
  }
  co_await Seconds(kReachSeconds);
  co_await Seconds(kPickPollSeconds);
  while (currentSource && !currentSource->CanPickUp()) co_await Seconds(kPickPollSeconds);
  // The source may vanish during the wait. The loop then ends with a null source and no item, and
  // the customer goes on without it and without errorHappened.
  ItemSource* source = currentSource.Get();
  Ref<Item> item(source ? source->PickUpItem(/*isBot=*/true, 0) : nullptr);
  if (!item) co_return;
  stacker->AddItemToStack(*item);
  co_await Seconds(kPickPollSeconds);
  if (item) AddToBill(*item);
}

Routine BakeryCustomer::GetCoffee() {
  currentLinemanager = coffeeLineManager;
  co_await GetItem();
  co_await Seconds(kPickPollSeconds);
  hasCoffee = true;
  // GetItem has already set Leave on an error, and moving on here would start a food queue next to
  // the walk out.
  if (!errorHappened) SetState(BakeryCustomerState::ChooseFoodLine);
}

Routine BakeryCustomer::ChooseFoodLine() {
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  BakeryCustomerManager* manager = BakeryCustomerManager::Instance();
  LineManager* next = manager ? manager->GetFoodLineManager(nextFoodLineindex) : nullptr;
  currentLinemanager = next;
  if (!next) {
    SetState(BakeryCustomerState::GoToTable);
    co_return;
  }
  // Raised before the walk, so the next round asks for the following line: 0, then 1, then 2,
  // until the manager returns null and the customer goes to a table.
  ++nextFoodLineindex;
  co_await GoToLine(currentLinemanager);
  co_await WaitInLine();
  SetState(BakeryCustomerState::GetFood);
}

Routine BakeryCustomer::GetFood() {
  co_await GetItem();
  co_await Seconds(kPickPollSeconds);
  if (!errorHappened) SetState(BakeryCustomerState::ChooseFoodLine);
}

Routine BakeryCustomer::GoToTable() {
  BotLocation* seat = nullptr;
  while (!seat) {
    BakeryCustomerManager* manager = BakeryCustomerManager::Instance();
    seat = manager ? manager->GetFreeTable() : nullptr;
    if (!seat) co_await Seconds(kTablePollSeconds);
  }
  // Chosen and reserved in one step, so that no two customers take the same table.
  seat->Reserve();
  table = seat;
  hasReservedTable = true;
  const Transform* spot = seat->targetLocation ? seat->targetLocation.Get() : &seat->transform();
  co_await GoTo(spot->position() + kSitOffset);
  SetState(BakeryCustomerState::DrinkAndEat);
}

Routine BakeryCustomer::DrinkAndEat() {
  carryAnimationController->SetDisabled(true);
  agent->isStopped = true;
  agent->SetEnabled(false);
  // Saved before the jump to the seat, as the customer is put back here before its agent is
  // enabled again.
  const Vec3 standPosition = transform().position();
  const Quat standRotation = transform().rotation();
  BotLocation* seat = table.Get();
  if (const Transform* spot = seat ? seat->targetLocation.Get() : nullptr)
    transform().SetPositionAndRotation(spot->position(), spot->rotation());

  Transform& root = *stacker->stackRoot;
  // The stack root goes to the table with the items on it; its parent and local pose are kept so
  // the same root can be put back on the customer after the meal.
  Transform* homeParent = root.parent();
  const Vec3 homePosition = root.localPosition();
  const Quat homeRotation = root.localRotation();
  Tweens& tweens = world().Get<Tweens>();
  ItemSource* pile = PileOf(seat);
  if (Transform* onTable =
          pile ? (pile->itemStackLocation ? pile->itemStackLocation.Get() : &pile->transform()) : nullptr) {
    root.SetParent(onTable, true);
    tweens.LocalMove(root, {0, 0, 0}, kToTableSeconds);
  }
  co_await Seconds(kToTableSeconds);

  co_await Drink();
  // Drink has taken its item off the stack by now, so a count above 0 means something is left to
  // eat; with coffee alone Eat is skipped.
  if (stacker->GetAllItemCount() > 0) co_await Eat();
  // The table is looked up again because seat was read before several waits and may no longer
  // exist.
  if (ItemSource* left = PileOf(table.Get())) left->SpawnItem();

  transform().SetPositionAndRotation(standPosition, standRotation);
  carryAnimationController->SetDisabled(false);
  agent->SetEnabled(true);
  agent->isStopped = false;
  tweens.Kill(root);
  root.SetParent(homeParent, false);
  root.SetLocalPosition(homePosition);
  root.SetLocalRotation(homeRotation);
  SetState(BakeryCustomerState::Pay);
}

Routine BakeryCustomer::Drink() {
  Ref<Item> cup(stacker->RemoveItemFromStack(0));
  if (cup && rightHand) {
    Transform& held = cup->transform();
    held.SetParent(rightHand.Get(), true);
    Tweens& tweens = world().Get<Tweens>();
    tweens.LocalMove(held, {0, 0, 0}, kToHandSeconds);
    tweens.LocalRotate(held, kCupDegrees, kToHandSeconds);
  }
  animator->Play("Drink");
  co_await Consume(kDrinkSeconds);
  if (cup) {
    world().Get<Tweens>().Kill(cup->transform());
    world().Destroy(cup->gameObject());
  }
}

Routine BakeryCustomer::Eat() {
  animator->Play("Eat");
  // Has to come before Pay, which sets orderValue to 0 and would leave nothing to measure the meal
  // by.
  co_await Consume(EatSeconds(orderValue, GameHandler::GetRewardModifier()));
  std::vector<Item*> removed = stacker->RemoveAllItemsFromStack();
  for (Item* item : removed)
    if (item) world().Destroy(item->gameObject());
  if (fatMesh)
    if (MeshRenderer* body = meshRenderer.Get()) body->mesh = fatMesh;
}

Routine BakeryCustomer::Consume(float duration) { co_await Seconds(duration); }

Routine BakeryCustomer::Pay() {
  const BotLocation* seat = table.Get();
  Transform* furniture = seat ? seat->transform().parent() : nullptr;
  // This runs up to twice. The meal's money goes to the furniture the seat belongs to; an ice
  // cream is paid where the customer stands, as is a meal whose seat has no parent.
  moneyEmitter->moneyTargetLocation =
      gettingIcecream || !furniture ? Ref<Transform>(transform()) : Ref<Transform>(*furniture);
  moneyEmitter->EmitMoney(orderValue);
  // Starts the second bill at nothing: a meal of 30 and an ice cream of 5 emit 30 and then 5, not
  // 35.
  orderValue = 0;
  co_await Seconds(kAfterPaySeconds);
  SetState(gettingIcecream ? BakeryCustomerState::LeaveTip : BakeryCustomerState::ChooseIcecreamLine);
}

Routine BakeryCustomer::ChooseIcecreamLine() {
  BakeryCustomerManager* manager = BakeryCustomerManager::Instance();
  LineManager* line = manager ? manager->GetIcecreamLineManager() : nullptr;
  if (!line) {
    SetState(BakeryCustomerState::LeaveTip);
    co_return;
  }
  // This flag is what ends the loop: the next Pay goes on to LeaveTip instead of coming back here.
  gettingIcecream = true;
  currentLinemanager = line;
  co_await GoToLine(currentLinemanager);
  co_await WaitInLine();
  SetState(BakeryCustomerState::GetIcecream);
}

Routine BakeryCustomer::GetIcecream() {
  co_await GetItem();
  if (errorHappened) {
    LogError("BakeryCustomer: Error happened while getting an icecream");
    co_return;
  }
  co_await Seconds(kPickPollSeconds);
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  SetState(BakeryCustomerState::Pay);
}

Routine BakeryCustomer::LeaveTip() {
  const BakeryCustomerManager* manager = BakeryCustomerManager::Instance();
  Ref<TipJar> jar = manager ? manager->tipJar : Ref<TipJar>();
  if (!jar || !jar->gameObject().activeInHierarchy() || world().random().Value01() < kTipChance) {
    SetState(BakeryCustomerState::Leave);
    co_return;
  }
  co_await GoTo(jar->GetCustomerPosition());
  co_await Seconds(kBeforeTipSeconds);
  // The jar may have gone during the walk and the pause, so the Ref is tested once more.
  if (jar) jar->ThrowMoney(transform().position(), tipValue);
  co_await Seconds(kAfterTipSeconds);
  SetState(BakeryCustomerState::Leave);
}

}  // namespace ps
