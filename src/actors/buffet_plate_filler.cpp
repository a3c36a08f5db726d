/*
 * Moves clean plates from sources to sinks in a loop of states, each routine setting the next. The
 * source half repeats until the bot is full or finds no more plates; the sink half repeats until
 * its hands are empty. plateSource and plateSink carry the choice from one state to the next, and
 * their contents are checked again on the spot because they can change during a walk. Where a
 * sushi board exists, it picks the sink in place of the common one.
 */
#include "actors/buffet_plate_filler.h"

#include "actors/common_staff_manager.h"
#include "actors/sushi_staff_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"

namespace ps {

void BuffetPlateFiller::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(true);
  static constexpr StateRoutine<BuffetPlateFiller, BuffetPlateFillerState> kRoutines[] = {
      {BuffetPlateFillerState::GoToCheckPoint, &BuffetPlateFiller::GoToCheckPoint},
      {BuffetPlateFillerState::ChoosePlateSource, &BuffetPlateFiller::ChoosePlateSource},
      {BuffetPlateFillerState::GoToPlateSource, &BuffetPlateFiller::GoToPlateSource},
      {BuffetPlateFillerState::GetPlates, &BuffetPlateFiller::GetPlates},
      {BuffetPlateFillerState::ChoosePlateSink, &BuffetPlateFiller::ChoosePlateSink},
      {BuffetPlateFillerState::GoToPlateSink, &BuffetPlateFiller::GoToPlateSink},
      {BuffetPlateFillerState::DropPlates, &BuffetPlateFiller::DropPlates},
  };
  RunStates(stateMachine, kRoutines);
}

// Also false when no source is chosen or the chosen one has gone, so callers may use plateSource
// directly after a true result, as long as no wait comes between.
bool BuffetPlateFiller::SourceHasPlate() const {
  ItemSource* source = plateSource.Get();
  return source && source->CanPickUp(ItemType::CleanPlates);
}

Routine BuffetPlateFiller::GoToCheckPoint() {
  const CommonStaffManager* board = CommonStaffManager::Instance();
  if (const Transform* point = board ? board->plateFillerCheckPoint.Get() : nullptr)
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
  stateMachine.SetState(BuffetPlateFillerState::ChoosePlateSource);
}

Routine BuffetPlateFiller::ChoosePlateSource() {
  co_await NextFrame();
  co_await NextFrame();
  // A full bot has no use for a source and goes straight to delivering.
  if (CarriedItems() >= maxCarryCapacity) {
    stateMachine.SetState(BuffetPlateFillerState::ChoosePlateSink);
    co_return;
  }
  CommonStaffManager* board = CommonStaffManager::Instance();
  plateSource = board ? board->GetNextPlateSource() : nullptr;
  if (!SourceHasPlate()) {
    // The board gets a second request before the bot settles for what it holds or starts to wait.
    plateSource = board ? board->GetNextPlateSource() : nullptr;
    if (!SourceHasPlate() && CarriedItems() > 0) {
      // Nothing more to fetch: what the bot already holds is delivered.
      stateMachine.SetState(BuffetPlateFillerState::ChoosePlateSink);
      co_return;
    }
    co_await Idle(
        [this] {
          // Plates that reach the bot while it idles end the wait as well. If the source then has
          // none, GoToPlateSource turns back to ChoosePlateSource, which sends the bot on to
          // deliver.
          if (CarriedItems() > 0) return true;
          CommonStaffManager* b = CommonStaffManager::Instance();
          plateSource = b ? b->GetNextPlateSource() : nullptr;
          return SourceHasPlate();
        },
        kChooseInterval);
  }
  co_await Seconds(kChooseSettle);
  stateMachine.SetState(BuffetPlateFillerState::GoToPlateSource);
}

Routine BuffetPlateFiller::GoToPlateSource() {
  // Starts true when no source is set, which skips the walk and leads back to choosing. The
  // condition below writes to it by reference; that holds because this routine's frame outlives
  // the walk it awaits.
  bool interrupted = !plateSource;
  if (ItemSource* source = plateSource.Get())
    co_await GoTo(
        StandingPoint(*source),
        [this, &interrupted] {
          interrupted = !SourceHasPlate();
          return interrupted;
        },
        true);
  stateMachine.SetState(interrupted ? BuffetPlateFillerState::ChoosePlateSource : BuffetPlateFillerState::GetPlates);
}

Routine BuffetPlateFiller::GetPlates() {
  // Both limits are tested again after each pause, since the source may have been emptied
  // meanwhile.
  while (CarriedItems() < maxCarryCapacity && SourceHasPlate()) {
    if (Item* plate = plateSource->PickUpItem(/*isBot=*/true, ItemType::CleanPlates))
      if (Stacker* carrier = stacker.Get()) carrier->AddItemToStack(*plate);
    co_await Seconds(kItemSeconds);
  }
  // A part load goes on to another source first. With a capacity of 4 and 3 in hand,
  // ChoosePlateSource either finds a source for the fourth or has the 3 delivered.
  stateMachine.SetState(CarriedItems() < maxCarryCapacity ? BuffetPlateFillerState::ChoosePlateSource
                                                          : BuffetPlateFillerState::ChoosePlateSink);
}

Routine BuffetPlateFiller::ChoosePlateSink() {
  co_await NextFrame();
  // In the sushi bar the plates go to the belts, whose own board knows which one needs them most.
  if (SushiStaffManager* belts = SushiStaffManager::Instance()) {
    plateSink = belts->GetNextCleanPlatesSink();
  } else {
    CommonStaffManager* board = CommonStaffManager::Instance();
    plateSink = board ? board->GetNextCleanPlatesSink() : nullptr;
  }
  stateMachine.SetState(BuffetPlateFillerState::GoToPlateSink);
}

Routine BuffetPlateFiller::GoToPlateSink() {
  // With no sink set, DropPlates still follows; it drops nothing, runs out its patience and
  // returns to ChoosePlateSink.
  if (ItemSink* sink = plateSink.Get())
    co_await GoTo(StandingPoint(*sink), {}, true);
  else
    co_await Seconds(kChooseInterval);  // no stack is open: look again in a moment instead of spinning
  stateMachine.SetState(BuffetPlateFillerState::DropPlates);
}

Routine BuffetPlateFiller::DropPlates() {
  // Patience counts from arrival at first and from the latest drop afterwards, so a stack that
  // keeps taking plates is never left while the bot holds some.
  double lastDrop = world().time().time;
  while (CarriedItems() > 0 && world().time().time - lastDrop < kFullSinkPatience - kTimeSlack) {
    // Fetched on each pass because either may vanish during the pause below.
    ItemSink* sink = plateSink.Get();
    Stacker* carrier = stacker.Get();
    if (sink && carrier && sink->CanReceiveAmount() > 0)
      if (Item* plate = carrier->RemoveItemFromStack(-1)) {
        sink->AddItem(/*isBot=*/true, *plate, false);
        lastDrop = world().time().time;
      }
    co_await Seconds(kItemSeconds);
  }
  // Plates still in hand mean this sink stayed full or is gone, so another is chosen; empty hands
  // start the next round of fetching.
  stateMachine.SetState(CarriedItems() > 0 ? BuffetPlateFillerState::ChoosePlateSink
                                           : BuffetPlateFillerState::ChoosePlateSource);
}

}  // namespace ps
