#include "restaurants/buffet/buffet_customer.h"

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
#include "restaurants/buffet/buffet_customer_manager.h"

namespace ps {
namespace {

ItemSource* SourceOf(const LineManager* line) {
  const GameObject* target = line ? line->targetObject.Get() : nullptr;
  return target ? target->GetComponent<ItemSource>() : nullptr;
}

}  // namespace

void BuffetCustomer::Awake() {
  BaseCustomer::Awake();
  stateMachine.OnChange = [this](BuffetCustomerState state) { OnState(state); };
}

float BuffetCustomer::EatSeconds(int64_t bill, double rewardModifier) {
  const int64_t unit = SaturateToInt64(std::trunc(rewardModifier)) * kBigBill;
  const int64_t q = unit == 0 ? 0 : bill / unit;
  if (q < 0) return kShortMealSeconds;
  return kShortMealSeconds + kLongMealExtra * static_cast<float>(std::min<int64_t>(q, 1));
}

void BuffetCustomer::OnState(BuffetCustomerState state) {
  if (HasEnded()) return;
  switch (state) {
    case BuffetCustomerState::Begin:
      currentLinemanager = platesLineManager;
      SetState(BuffetCustomerState::GoToLineManager);
      return;
    case BuffetCustomerState::GoToLineManager:
      StartRoutine(GoToLineManager());
      return;
    case BuffetCustomerState::WaitInLine:
      StartRoutine(WaitInLine());
      return;
    case BuffetCustomerState::GetPlate:
      StartRoutine(GetPlate());
      return;
    case BuffetCustomerState::GoToTable:
      StartRoutine(GoToTable());
      return;
    case BuffetCustomerState::ChooseFoodLine:
      StartRoutine(ChooseFoodLine());
      return;
    case BuffetCustomerState::GetFood:
      StartRoutine(GetFood());
      return;
    case BuffetCustomerState::Eat:
      StartRoutine(Eat());
      return;
    case BuffetCustomerState::ChooseDrinkLine:
      StartRoutine(ChooseDrinkLine());
      return;
    case BuffetCustomerState::GetDrink:
      StartRoutine(GetDrink());
      return;
    case BuffetCustomerState::Drink:
      StartRoutine(Drink());
      return;
    case BuffetCustomerState::Pay:
      StartRoutine(Pay());
      return;
    case BuffetCustomerState::LeaveTip:
      StartRoutine(LeaveTip());
      return;
  }
}

void BuffetCustomer::GiveUp(const char* message) {
  LogError("{}", message);
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  baseStateMachine.SetState(BaseCustomerState::Leave);
}

Routine BuffetCustomer::GoToLineManager() {
  if (!currentLinemanager) {
    GiveUp("BuffetCustomer: Could not find line");
    co_return;
  }
  co_await GoToLine(currentLinemanager);
  SetState(BuffetCustomerState::WaitInLine);
}

Routine BuffetCustomer::WaitInLine() {
  agent->SetEnabled(false);
  firstInLine_ = false;
  Ref<BuffetCustomer> self(this);
  currentLinemanager->EnterQueue({agent, Ref<Transform>(transform()), kWaiterLength, [self] {
                                    if (BuffetCustomer* c = self.Get()) c->firstInLine_ = true;
                                  }});
  while (!firstInLine_) {
    carryAnimationController->SetWaitingState(true);
    co_await Seconds(kLinePollSeconds);
  }
  carryAnimationController->SetWaitingState(false);
  if (drinking)
    SetState(BuffetCustomerState::GetDrink);
  else
    SetState(hasPlate ? BuffetCustomerState::GetFood : BuffetCustomerState::GetPlate);
}

Routine BuffetCustomer::GetPlate() {
  currentSource = SourceOf(platesLineManager.Get());
  if (!currentSource) {
    GiveUp("BuffetCustomer: Could not find source");
    co_return;
  }
  while (!hasPlate) {
    ItemSource* plates = currentSource.Get();
    if (plates && plates->CanPickUp())
      if (Item* plate = plates->PickUpItem(/*isBot=*/true, 0)) {
        stacker->AddItemToStack(*plate);
        hasPlate = true;
      }
    co_await Seconds(kPlatePollSeconds);
  }
  SetState(BuffetCustomerState::ChooseFoodLine);
}

Routine BuffetCustomer::ChooseFoodLine() {
  BuffetCustomerManager* manager = BuffetCustomerManager::Instance();
  LineManager* next = manager ? manager->GetFoodLineManager(nextFoodLineindex) : nullptr;
  if (nextFoodLineindex > 0 && !next) {
    if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
    SetState(BuffetCustomerState::GoToTable);
    co_return;
  }
  // Still in the plate queue: the customer keeps its place there until some counter can serve it.
  while (!next) {
    co_await Seconds(kNoLinePollSeconds);
    manager = BuffetCustomerManager::Instance();
    next = manager ? manager->GetFoodLineManager(nextFoodLineindex) : nullptr;
  }
  Ref<LineManager> chosen(next);
  while (chosen && !chosen->IsSpace()) co_await NextFrame();
  if (!chosen) {
    SetState(BuffetCustomerState::ChooseFoodLine);
    co_return;
  }
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  currentLinemanager = chosen;
  ++nextFoodLineindex;
  co_await GoToLine(chosen);
  SetState(BuffetCustomerState::WaitInLine);
}

Routine BuffetCustomer::GetItem(int maxCount) {
  currentSource = SourceOf(currentLinemanager.Get());
  if (!currentSource) {
    errorHappened = true;
    GiveUp("BuffetCustomer: Could not find source for drinks");
    co_return;
  }
  co_await Seconds(kReachSeconds);
  co_await Seconds(kPickPollSeconds);
  while (currentSource && !currentSource->CanPickUp()) co_await Seconds(kPickPollSeconds);
  int taken = 0;
  while (ItemSource* source = currentSource.Get()) {
    // A counter that held more than twenty ready items when this one was taken gives another.
    const bool wellStocked = source->GetReadyCount() > kWellStocked;
    Ref<Item> item(source->PickUpItem(/*isBot=*/true, 0));
    if (!item) break;
    stacker->AddItemToStack(*item);
    ++taken;
    co_await Seconds(kPickPollSeconds);
    if (item) AddToBill(*item);
    if (taken >= maxCount || !wellStocked) break;
  }
}

Routine BuffetCustomer::GetFood() {
  co_await GetItem(kFoodItems);
  if (errorHappened) {
    LogError("BuffetCustomer: Error happened while getting food");
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  co_await Seconds(kPickPollSeconds);
  SetState(BuffetCustomerState::ChooseFoodLine);
}

Routine BuffetCustomer::GoToTable() {
  BuffetCustomerManager* manager = BuffetCustomerManager::Instance();
  BotLocation* seat = nullptr;
  while (!seat) {
    manager = BuffetCustomerManager::Instance();
    if (manager) seat = drinking ? manager->GetFreeBarTable() : manager->GetFreeTable();
    if (!seat) co_await Seconds(kTablePollSeconds);
  }
  // Chosen and reserved in one step, so that no two customers take the same table.
  seat->Reserve();
  table = seat;
  hasReservedTable = true;
  const Transform* spot = seat->targetLocation ? seat->targetLocation.Get() : &seat->transform();
  co_await GoTo(spot->position() + kSitOffset);
  SetState(drinking ? BuffetCustomerState::Drink : BuffetCustomerState::Eat);
}

Routine BuffetCustomer::Eat() {
  carryAnimationController->SetDisabled(true);
  animator->Play("Eat");
  co_await Consume(EatSeconds(orderValue, GameHandler::GetRewardModifier()));
  if (fatMesh)
    if (MeshRenderer* body = meshRenderer.Get()) body->mesh = fatMesh;
  SetState(BuffetCustomerState::Pay);
}

Routine BuffetCustomer::Consume(float duration) {
  BotLocation* seat = table.Get();
  ItemSource* pile = seat ? seat->gameObject().GetComponent<ItemSource>() : nullptr;
  std::vector<Item*> removed = stacker->RemoveAllItemsFromStack();
  std::vector<Ref<Item>> consumed(removed.begin(), removed.end());
  Transform& root = *stacker->stackRoot;
  Transform* homeParent = root.parent();
  const Vec3 homePosition = root.localPosition();
  const Quat homeRotation = root.localRotation();
  Tweens& tweens = world().Get<Tweens>();
  if (drinking && rightHand) {
    root.SetParent(rightHand.Get(), true);
    tweens.LocalMove(root, {0, 0, 0}, kToHandSeconds);
    tweens.LocalRotate(root, kCupDegrees, kToHandSeconds);
  } else if (!drinking) {
    Transform* onTable = pile ? (pile->itemStackLocation ? pile->itemStackLocation.Get() : &pile->transform())
                              : (seat ? &seat->transform() : nullptr);
    if (onTable) {
      root.SetParent(onTable, true);
      tweens.LocalMove(root, {0, 0, 0}, kToTableSeconds);
    }
  }
  agent->isStopped = true;
  agent->SetEnabled(false);
  co_await NextFrame();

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
  tweens.Kill(root);
  root.SetParent(homeParent, false);
  root.SetLocalPosition(homePosition);
  root.SetLocalRotation(homeRotation);
  seat = table.Get();
  if (ItemSource* left = seat ? seat->gameObject().GetComponent<ItemSource>() : nullptr) left->SpawnItem();
}

Routine BuffetCustomer::Pay() {
  BotLocation* seat = table.Get();
  Transform* furniture = seat ? seat->transform().parent() : nullptr;
  moneyEmitter->moneyTargetLocation = furniture ? Ref<Transform>(*furniture) : Ref<Transform>(transform());
  moneyEmitter->EmitMoney(orderValue);
  orderValue = 0;
  co_await Seconds(kAfterPaySeconds);
  SetState(drinking ? BuffetCustomerState::LeaveTip : BuffetCustomerState::ChooseDrinkLine);
}

Routine BuffetCustomer::ChooseDrinkLine() {
  BuffetCustomerManager* manager = BuffetCustomerManager::Instance();
  LineManager* line = manager ? manager->GetDrinkLineManager() : nullptr;
  if (!line) {
    SetState(BuffetCustomerState::LeaveTip);
    co_return;
  }
  drinking = true;
  currentLinemanager = line;
  co_await GoToLine(currentLinemanager);
  SetState(BuffetCustomerState::WaitInLine);
}

Routine BuffetCustomer::GetDrink() {
  co_await GetItem(kDrinkItems);
  if (errorHappened) {
    LogError("BuffetCustomer: Error happened while getting a drink");
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  while (true) {
    BuffetCustomerManager* manager = BuffetCustomerManager::Instance();
    if (manager && manager->GetFreeBarTableAmount() > 0) break;
    co_await Seconds(kBarTablePollSeconds);
  }
  co_await Seconds(kLeaveLineSeconds);
  if (LineManager* line = currentLinemanager.Get()) line->LeaveQueue(*agent);
  SetState(BuffetCustomerState::GoToTable);
}

Routine BuffetCustomer::Drink() {
  carryAnimationController->SetDisabled(true);
  animator->Play("Drink");
  co_await Consume(kDrinkSeconds);
  SetState(BuffetCustomerState::Pay);
}

Routine BuffetCustomer::LeaveTip() {
  const BuffetCustomerManager* manager = BuffetCustomerManager::Instance();
  Ref<TipJar> jar = manager ? manager->tipJar : Ref<TipJar>();
  if (!jar || !jar->gameObject().activeInHierarchy() || world().random().Value01() < kTipChance) {
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  co_await GoTo(jar->GetCustomerPosition());
  co_await Seconds(kBeforeTipSeconds);
  if (jar) jar->ThrowMoney(transform().position(), tipValue);
  co_await Seconds(kAfterTipSeconds);
  baseStateMachine.SetState(BaseCustomerState::Leave);
}

}  // namespace ps
