/*
 * Runs the bot's delivery loop as a state machine: each routine ends by setting the next state, so
 * choosing, fetching, loading, walking and dropping repeat, while the check point only leads into
 * the loop. Choose fixes the belt and station for a trip, and the later steps look them up again
 * through their references. The announcement made on leaving for the belt shrinks with each drop,
 * and the next choice withdraws the rest.
 */
#include "actors/sushi_food_filler.h"

#include "actors/sushi_staff_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "floor/sushi_conveyor.h"
#include "floor/worker_conveyor.h"

namespace ps {

void SushiFoodFiller::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(false);
  static constexpr StateRoutine<SushiFoodFiller, SushiFoodFillerState> kRoutines[] = {
      {SushiFoodFillerState::GoToCheckPoint, &SushiFoodFiller::GoToCheckPoint},
      {SushiFoodFillerState::ChooseFoodSink, &SushiFoodFiller::ChooseFoodSink},
      {SushiFoodFillerState::GoToFoodSource, &SushiFoodFiller::GoToFoodSource},
      {SushiFoodFillerState::GetFood, &SushiFoodFiller::GetFood},
      {SushiFoodFillerState::GoToFoodSink, &SushiFoodFiller::GoToFoodSink},
      {SushiFoodFillerState::DropFood, &SushiFoodFiller::DropFood},
  };
  RunStates(stateMachine, kRoutines);
}

bool SushiFoodFiller::SinkHasRoom() const {
  const SushiConveyor* belt = sushiConveyor.Get();
  ItemSink* sink = belt ? belt->foodSink.Get() : nullptr;
  return sink && sink->CanReceiveAmount() > 0;
}

bool SushiFoodFiller::SourceCanGive() const {
  ItemSource* source = foodSource.Get();
  return source && source->CanPickUp();
}

// Sets the belt even when the answer is false, which ChooseFoodSink relies on for a bot that still
// carries dishes. Each call also moves the manager's station rotation on.
bool SushiFoodFiller::Choose() {
  SushiStaffManager* board = SushiStaffManager::Instance();
  sushiConveyor = board ? board->GetNextSushiConveyor() : nullptr;
  WorkerConveyor* station = board ? board->GetNextFoodSource() : nullptr;
  foodSource = station ? station->source : Ref<ItemSource>();
  return sushiConveyor && SinkHasRoom() && SourceCanGive();
}

// Withdraws first, so a repeated announcement replaces the old one instead of adding to it.
void SushiFoodFiller::Announce() {
  Withdraw();
  SushiConveyor* belt = sushiConveyor.Get();
  if (!belt) return;
  announced_ = CarriedItems();
  announcedOn_ = belt;
  belt->ChangeIncomingFood(announced_);
}

// Works on the belt remembered at announcing time, since sushiConveyor may have changed by now.
// After 3 announced and 2 dropped, it takes back 1.
void SushiFoodFiller::Withdraw() {
  if (SushiConveyor* belt = announcedOn_.Get(); belt && announced_ > 0) belt->ChangeIncomingFood(-announced_);
  announced_ = 0;
  announcedOn_ = Ref<SushiConveyor>();
}

Routine SushiFoodFiller::GoToCheckPoint() {
  const SushiStaffManager* board = SushiStaffManager::Instance();
  if (const Transform* point = board ? board->buffetFillerCheckPoint.Get() : nullptr)
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
  stateMachine.SetState(SushiFoodFillerState::ChooseFoodSink);
}

Routine SushiFoodFiller::ChooseFoodSink() {
  // GoToFoodSource returns here without any wait when it has no source, so this frame's pause
  // keeps the two states from chasing each other within one frame.
  co_await NextFrame();
  // Must come before Choose, so that the belts are not scored with this bot's own outdated
  // announcement.
  Withdraw();
  const bool usable = Choose();
  // Leftover dishes go straight to the new belt, whether or not a station has more.
  if (sushiConveyor && CarriedItems() > 0) {
    stateMachine.SetState(SushiFoodFillerState::GoToFoodSink);
    co_return;
  }
  if (!usable) co_await Idle([this] { return Choose(); }, kChooseInterval);
  co_await Seconds(kChooseSettle);
  stateMachine.SetState(SushiFoodFillerState::GoToFoodSource);
}

Routine SushiFoodFiller::GoToFoodSource() {
  bool interrupted = !foodSource;
  if (ItemSource* source = foodSource.Get())
    co_await GoTo(
        StandingPoint(*source),
        [this, &interrupted] {
          // Checked during the walk too: if the tray is emptied meanwhile, the bot chooses again
          // instead of loading.
          interrupted = !SourceCanGive();
          return interrupted;
        },
        true);
  stateMachine.SetState(interrupted ? SushiFoodFillerState::ChooseFoodSink : SushiFoodFillerState::GetFood);
}

Routine SushiFoodFiller::GetFood() {
  // With empty hands the bot waits at an empty tray; with at least one dish it leaves as soon as
  // the tray is empty. With a capacity of 4 and 2 dishes on the tray it takes 2 and goes. A belt
  // that fills up ends the loading at any count, even zero.
  while (SinkHasRoom() && CarriedItems() < maxCarryCapacity && (SourceCanGive() || CarriedItems() == 0)) {
    if (SourceCanGive())
      if (Item* dish = foodSource->PickUpItem(/*isBot=*/true, 0))
        if (Stacker* carrier = stacker.Get()) carrier->AddItemToStack(*dish);
    co_await Seconds(kTakeSeconds);
  }
  stateMachine.SetState(SushiFoodFillerState::GoToFoodSink);
}

Routine SushiFoodFiller::GoToFoodSink() {
  SushiConveyor* belt = sushiConveyor.Get();
  ItemSink* sink = belt ? belt->foodSink.Get() : nullptr;
  Announce();
  if (sink) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(SushiFoodFillerState::DropFood);
}

Routine SushiFoodFiller::DropFood() {
  double start = world().time().time;
  while (CarriedItems() > 0 && world().time().time - start < kFullSinkPatience - kTimeSlack) {
    SushiConveyor* belt = sushiConveyor.Get();
    ItemSink* sink = belt ? belt->foodSink.Get() : nullptr;
    Stacker* carrier = stacker.Get();
    if (sink && carrier && sink->CanReceiveAmount() > 0)
      if (Item* dish = carrier->RemoveItemFromStack(-1)) {
        sink->AddItem(/*isBot=*/true, *dish, false);
        // Restarting the clock makes the patience run from the last drop, not over the whole
        // unloading.
        start = world().time().time;
        // A dropped dish is no longer incoming, so it leaves the announcement here, and Withdraw
        // later returns only what was not delivered.
        if (announced_ > 0 && announcedOn_.Is(belt)) {
          --announced_;
          belt->ChangeIncomingFood(-1);
        }
      }
    co_await Seconds(kItemSeconds);
  }
  stateMachine.SetState(SushiFoodFillerState::ChooseFoodSink);
}

}  // namespace ps
