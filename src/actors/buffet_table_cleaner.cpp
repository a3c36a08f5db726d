/*
 * Clears plates off tables and brings them to the sinks for dirty ones, in a loop of states where
 * each routine sets the next. Choosing and walking to tables repeats until the bot is full or no
 * table has a plate left; then a sink is chosen and filled, and the bot returns to its check
 * point. Plates are not picked up by a call here: the stacker gathers them during the walk while
 * its manual-only mode is off. tableSource and platesSink hold the current targets and are checked
 * again as the bot moves.
 */
#include "actors/buffet_table_cleaner.h"

#include <glm/geometric.hpp>

#include "actors/common_staff_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"

namespace ps {

void BuffetTableCleaner::StartStep() {
  StaffBase::StartStep();
  if (auto* a = gameObject().GetComponent<NavMeshAgent>()) agent = *a;
  // Copied once at the start. Without a board or a point, GoToCheckPoint skips the walk and goes
  // on to choosing a table.
  if (const CommonStaffManager* board = CommonStaffManager::Instance())
    tableCleanerCheckPoint = board->tableCleanerCheckPoint;
  static constexpr StateRoutine<BuffetTableCleaner, BuffetTableCleanerState> kRoutines[] = {
      {BuffetTableCleanerState::GoToCheckPoint, &BuffetTableCleaner::GoToCheckPoint},
      {BuffetTableCleanerState::ChooseTableSource, &BuffetTableCleaner::ChooseTableSource},
      {BuffetTableCleanerState::GoToTableSource, &BuffetTableCleaner::GoToTableSource},
      {BuffetTableCleanerState::ChoosePlatesSink, &BuffetTableCleaner::ChoosePlatesSink},
      {BuffetTableCleanerState::GoToPlatesSink, &BuffetTableCleaner::GoToPlatesSink},
      {BuffetTableCleanerState::DropPlates, &BuffetTableCleaner::DropPlates},
  };
  RunStates(stateMachine, kRoutines);
}

// False as well when the table has gone or none is chosen, which lets the walk's stop condition
// cover both cases.
bool BuffetTableCleaner::TableHasPlate() const {
  ItemSource* table = tableSource.Get();
  return table && table->CanPickUp();
}

bool BuffetTableCleaner::SinkHasRoom() const {
  ItemSink* sink = platesSink.Get();
  return sink && sink->CanReceiveAmount() != 0;
}

// Picks the nearest table in a straight line among those with something to take. With an empty
// table at distance 2 and a laden one at 3, the one at 3 is chosen; null means none in reach
// qualifies.
ItemSource* BuffetTableCleaner::CheckNearbyTables() {
  const Vec3 here = transform().position();
  const uint32_t mask = 1u << static_cast<uint32_t>(Layers::Define(kTableLayer));
  const int hits =
      world().Get<Physics>().OverlapSphere(here, nearbyTableMaxDistance, mask, nearbyTableColliders.data(), kTableHits);
  ItemSource* best = nullptr;
  float bestDistance = kFarAway;
  for (int i = 0; i < hits; ++i) {
    ItemSource* table = nearbyTableColliders[static_cast<size_t>(i)]->gameObject().GetComponent<ItemSource>();
    // The layer may hold colliders without an item source, which are passed over like empty
    // tables.
    if (!table || !table->CanPickUp()) continue;
    const float d = glm::distance(here, table->transform().position());
    if (d < bestDistance) best = table, bestDistance = d;
  }
  return best;
}

Routine BuffetTableCleaner::GoToCheckPoint() {
  if (const Transform* point = tableCleanerCheckPoint.Get())
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
  stateMachine.SetState(BuffetTableCleanerState::ChooseTableSource);
}

Routine BuffetTableCleaner::ChooseTableSource() {
  co_await NextFrame();
  co_await NextFrame();
  if (CarriedItems() >= maxCarryCapacity) {
    stateMachine.SetState(BuffetTableCleanerState::ChoosePlatesSink);
    co_await Seconds(kChooseSettle);
    co_return;
  }
  // Tables close by come before the board's choice, so the bot finishes its surroundings before it
  // crosses the room.
  tableSource = CheckNearbyTables();
  if (tableSource) {
    stateMachine.SetState(BuffetTableCleanerState::GoToTableSource);
    co_return;
  }
  CommonStaffManager* board = CommonStaffManager::Instance();
  tableSource = board ? board->GetNextTableSourceWithPlate() : nullptr;
  if (TableHasPlate()) {
    stateMachine.SetState(BuffetTableCleanerState::GoToTableSource);
    co_return;
  }
  // Nothing is left to collect, so a part load is delivered instead of being held through the wait
  // below.
  if (CarriedItems() > 0) {
    stateMachine.SetState(BuffetTableCleanerState::ChoosePlatesSink);
    co_return;
  }
  const double since = world().time().time;
  // The bot starts this wait with empty hands, so plates it holds here came to it while it stood
  // idle. The time runs from the start of the wait, not from when they arrived; since is captured
  // by value to keep that moment fixed.
  const auto heldTooLong = [this, since] {
    return world().time().time - since > kDeliverAfterSeconds && CarriedItems() > 0;
  };
  co_await Idle(
      [this, heldTooLong] {
        CommonStaffManager* b = CommonStaffManager::Instance();
        tableSource = b ? b->GetNextTableSourceWithPlate() : nullptr;
        return heldTooLong() || TableHasPlate();
      },
      kChooseInterval);
  // Tested again after the wait because either reason may have ended it. When both apply,
  // delivering wins over walking to the table.
  stateMachine.SetState(heldTooLong() ? BuffetTableCleanerState::ChoosePlatesSink
                                      : BuffetTableCleanerState::GoToTableSource);
  co_await Seconds(kChooseSettle);
}

Routine BuffetTableCleaner::GoToTableSource() {
  Stacker* carrier = stacker.Get();
  // Lets the stacker take plates by itself, for this walk only. It is set back below whether the
  // bot arrived or broke off, so that nothing is gathered on the way to a sink.
  if (carrier) carrier->SetManualOnly(false);
  if (ItemSource* table = tableSource.Get())
    co_await GoTo(
        table->transform().position(), [this] { return !TableHasPlate() || CarriedItems() >= maxCarryCapacity; },
        false);
  // The stacker is looked up again, as the earlier pointer may no longer hold after the walk.
  if (Stacker* c = stacker.Get()) c->SetManualOnly(true);
  // ChooseTableSource decides what comes next in all cases: the same table if it still has plates,
  // another one, or a sink once the bot is full.
  stateMachine.SetState(BuffetTableCleanerState::ChooseTableSource);
}

Routine BuffetTableCleaner::ChoosePlatesSink() {
  CommonStaffManager* board = CommonStaffManager::Instance();
  platesSink = board ? board->GetNextDirtyPlatesSink() : nullptr;
  // This wait has no time limit: the bot keeps its plates and asks the board again until some sink
  // has room.
  if (!SinkHasRoom())
    co_await Idle(
        [this] {
          CommonStaffManager* b = CommonStaffManager::Instance();
          platesSink = b ? b->GetNextDirtyPlatesSink() : nullptr;
          return SinkHasRoom();
        },
        kChooseInterval);
  co_await Seconds(kChooseSettle);
  stateMachine.SetState(BuffetTableCleanerState::GoToPlatesSink);
}

Routine BuffetTableCleaner::GoToPlatesSink() {
  // True from the start when no sink is set; otherwise the walk sets it if the sink fills up or
  // goes away, and a new sink is chosen.
  bool interrupted = !platesSink;
  if (ItemSink* sink = platesSink.Get())
    co_await GoTo(
        StandingPoint(*sink),
        [this, &interrupted] {
          interrupted = !SinkHasRoom();
          return interrupted;
        },
        true);
  stateMachine.SetState(interrupted ? BuffetTableCleanerState::ChoosePlatesSink : BuffetTableCleanerState::DropPlates);
}

// One plate goes in per pass, with everything checked afresh after the pause. Holding 5 plates at
// a sink with room for 3, the bot drops three, finds no room on the fourth pass and leaves for
// ChoosePlatesSink with 2.
Routine BuffetTableCleaner::DropPlates() {
  while (true) {
    Stacker* carrier = stacker.Get();
    ItemSink* sink = platesSink.Get();
    const bool holds = carrier && carrier->GetItemCount() > 0;
    if (!holds || !sink || sink->CanReceiveAmount() <= 0) {
      // Empty hands decide first: a bot that has dropped its last plate goes to the check point
      // even if the sink is now full or gone.
      stateMachine.SetState(holds ? BuffetTableCleanerState::ChoosePlatesSink
                                  : BuffetTableCleanerState::GoToCheckPoint);
      co_return;
    }
    if (Item* plate = carrier->RemoveItemFromStack(-1)) sink->AddItem(/*isBot=*/true, *plate, false);
    co_await Seconds(kItemSeconds);
  }
}

}  // namespace ps
