#pragma once
// The food filler's work, shared by every bot that restocks food counters: it asks the food-filler board for
// the next counter and the place that gives its food, fetches as much as it may carry, one item every 0.25 s,
// and drops it into the counter, one every 0.2 s and a frame, for at most two seconds before it chooses again.
// `E` is the bot class's own state enumeration, with the values of FoodFillerStateValues.
#include "actors/food_filler_staff_manager.h"
#include "actors/staff_base.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "framework/state_machine.h"

namespace ps {

template <class E>
class FoodFillerBot : public StaffBase {
 public:
  static constexpr float kCheckPointJitter = 0.8f;
  static constexpr float kChooseInterval = 0.5f;
  static constexpr float kTakeSeconds = 0.25f;
  static constexpr float kChooseSettle = 0.1f;

  StateMachine<E> stateMachine{E::Begin};
  Ref<ItemSource> foodSource;
  Ref<ItemSink> foodSink;

 protected:
  void StartStep() override {
    StaffBase::StartStep();
    TakeStackerAndAgent(false);
    static constexpr StateRoutine<FoodFillerBot, E> kRoutines[] = {
        {E::GoToCheckPoint, &FoodFillerBot::GoToCheckPoint}, {E::ChooseFoodSink, &FoodFillerBot::ChooseFoodSink},
        {E::GoToFoodSource, &FoodFillerBot::GoToFoodSource}, {E::GetFood, &FoodFillerBot::GetFood},
        {E::GoToFoodSink, &FoodFillerBot::GoToFoodSink},     {E::DropFood, &FoodFillerBot::DropFood},
    };
    RunStates(stateMachine, kRoutines);
  }

 private:
  ItemType Food() const {
    const ItemSink* sink = foodSink.Get();
    return sink ? sink->itemType : ItemType::Any;
  }

  bool SourceCanGive() {
    ItemSource* source = foodSource.Get();
    return source && source->CanPickUp();
  }

  // Draws a counter and its food's source; answers whether the trip can be made now.
  bool Draw() {
    FoodFillerStaffManager* board = FoodFillerStaffManager::Instance();
    if (!board) return false;
    ItemSink* sink = board->GetNextFoodSink(*this);
    foodSink = sink;
    foodSource = sink ? board->GetNextFoodSource(sink->itemType) : nullptr;
    return sink && sink->CanReceiveAmount() != 0 && SourceCanGive();
  }

  int Carried() {
    Stacker* carrier = stacker.Get();
    return carrier ? carrier->Pile().CountType(Food(), false) : 0;
  }

  Routine GoToCheckPoint() {
    co_await NextFrame();
    co_await NextFrame();
    const FoodFillerStaffManager* board = FoodFillerStaffManager::Instance();
    if (const Transform* point = board ? board->buffetFillerCheckPoint.Get() : nullptr)
      co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
    stateMachine.SetState(E::ChooseFoodSink);
  }

  Routine ChooseFoodSink() {
    co_await NextFrame();
    if (!Draw()) co_await Idle([this] { return Draw(); }, kChooseInterval);
    co_await Seconds(kChooseSettle);
    stateMachine.SetState(E::GoToFoodSource);
  }

  Routine GoToFoodSource() {
    bool interrupted = false;
    if (ItemSource* source = foodSource.Get())
      co_await GoTo(
          StandingPoint(*source),
          [this, &interrupted] {
            interrupted = !SourceCanGive();
            return interrupted;
          },
          true);
    else
      interrupted = true;
    stateMachine.SetState(interrupted ? E::ChooseFoodSink : E::GetFood);
  }

  Routine GetFood() {
    int have = Carried();
    while (true) {
      ItemSink* sink = foodSink.Get();
      ItemSource* source = foodSource.Get();
      if (!sink || !source || sink->CanReceiveAmount() <= 0 || have >= maxCarryCapacity ||
          (!source->CanPickUp() && have != 0))
        break;
      if (source->CanPickUp())
        if (Item* item = source->PickUpItem(true, 0)) {
          if (Stacker* carrier = stacker.Get()) carrier->AddItemToStack(*item);
          ++have;
        }
      co_await Seconds(kTakeSeconds);
    }
    stateMachine.SetState(E::GoToFoodSink);
  }

  Routine GoToFoodSink() {
    if (ItemSink* sink = foodSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
    stateMachine.SetState(E::DropFood);
  }

  Routine DropFood() {
    const double start = world().time().time;
    while (true) {
      Stacker* carrier = stacker.Get();
      ItemSink* sink = foodSink.Get();
      if (!carrier || !sink || !carrier->Pile().ContainsType(Food(), false) ||
          world().time().time - start >= kDropCap - kTimeSlack)
        break;
      if (sink->CanReceiveAmount() <= 0) {
        co_await NextFrame();
        continue;
      }
      if (Item* item = carrier->RemoveItemFromStack(Food())) sink->AddItem(true, *item, false);
      co_await Seconds(kItemSeconds);
      co_await NextFrame();
    }
    co_await NextFrame();
    stateMachine.SetState(E::ChooseFoodSink);
  }
};

}  // namespace ps
