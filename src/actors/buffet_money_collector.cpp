/*
 * Gathers loose money in a loop of states: wait for a piece, walk to pieces until the carrier is
 * full or a search finds none, then walk to the pile and throw the load onto it. GetNextLocation
 * leaves its result in nextLocation, which WaitForMoney and Collect read to decide where to go.
 * The load itself is kept by the BotMoneyCollector component on the same object, and its piece
 * count and value drive DepositMoney. References are looked up again after waits, since what they
 * point to may be gone by then.
 */
#include "actors/buffet_money_collector.h"

#include <algorithm>

#include "actors/bot_money_collector.h"
#include "actors/money_collector_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/money.h"
#include "floor/money_pile.h"
#include "floor/stacker.h"

namespace ps {

void BuffetMoneyCollector::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(true);
  if (auto* carrier = gameObject().GetComponent<BotMoneyCollector>()) {
    botMoneyCollector = *carrier;
    carrier->SetDisabled(false);
  }
  // Without a board the pile stays unset and the list of places empty; the robot then searches
  // only around itself, and WalkToPile ends at once.
  if (const MoneyCollectorManager* board = MoneyCollectorManager::Instance()) {
    moneyPile = board->moneyPile;
    moneyCheckLocations = board->moneyCheckLocations;
  }
  static constexpr StateRoutine<BuffetMoneyCollector, BuffetMoneyCollectorState> kRoutines[] = {
      {BuffetMoneyCollectorState::GoToCheckPoint, &BuffetMoneyCollector::GoToCheckPoint},
      {BuffetMoneyCollectorState::WaitForMoney, &BuffetMoneyCollector::WaitForMoney},
      {BuffetMoneyCollectorState::Collect, &BuffetMoneyCollector::Collect},
      {BuffetMoneyCollectorState::GoToMoneyPile, &BuffetMoneyCollector::GoToMoneyPile},
      {BuffetMoneyCollectorState::DepositMoney, &BuffetMoneyCollector::DepositMoney},
  };
  RunStates(stateMachine, kRoutines);
}

// Level 0 gives 10 pieces and level 2 gives 10 * 3 = 30. The component is looked up here rather
// than through botMoneyCollector, so the level can be set before StartStep has filled that
// reference.
void BuffetMoneyCollector::SetCapacityLevel(int capacityLevel) {
  if (auto* carrier = gameObject().GetComponent<BotMoneyCollector>())
    carrier->maxPieces = maxPiecesPerCarryCapacityLevel * (capacityLevel + 1);
}

int BuffetMoneyCollector::Carried() const {
  const BotMoneyCollector* carrier = botMoneyCollector.Get();
  return carrier ? carrier->currentPieces : 0;
}

// The buffer has one slot, so this yields some piece within the radius, not necessarily the
// nearest. The mask has a single bit set, which limits the query to the money layer.
Collider* BuffetMoneyCollector::FirstMoneyWithin(Vec3 centre) {
  const uint32_t mask = 1u << static_cast<uint32_t>(Money::Layer());
  const int hits = world().Get<Physics>().OverlapSphere(centre, kSearchRadius, mask, results.data(),
                                                        static_cast<int>(results.size()));
  return hits > 0 ? results[0] : nullptr;
}

Routine BuffetMoneyCollector::GetNextLocation() {
  // Stays set while the search is spread over frames, so that the idle check in WaitForMoney does
  // not start a second one beside it.
  findingNextLocation = true;
  if (Collider* near = FirstMoneyWithin(transform().position())) {
    nextLocation = near->transform();
    findingNextLocation = false;
    co_return;
  }
  co_await NextFrame();
  // Cleared before the tour, so that an empty reference at the end means no place had a
  // collectable piece.
  nextLocation = nullptr;
  for (size_t i = 0; i < moneyCheckLocations.size(); ++i) {
    const Transform* place = moneyCheckLocations[i].Get();
    // A place that is gone or switched off is passed over, but still uses up its frame.
    if (!place || !place->gameObject().activeInHierarchy()) {
      co_await NextFrame();
      continue;
    }
    Collider* hit = FirstMoneyWithin(place->position());
    if (!hit) {
      co_await NextFrame();
      continue;
    }
    const Money* piece = hit->gameObject().GetComponent<Money>();
    if (piece && piece->collectable) {
      nextLocation = hit->transform();
      break;
    }
  }
  findingNextLocation = false;
}

// A reference that still resolves is not enough: a collider on the money layer must also be found
// at the piece's own position.
bool BuffetMoneyCollector::ValidateNextLocation() {
  const Transform* piece = nextLocation.Get();
  if (!piece) return false;
  const uint32_t mask = 1u << static_cast<uint32_t>(Money::Layer());
  return world().Get<Physics>().CheckSphere(piece->position(), kStillThereRadius, mask);
}

// Ends at once when there is no pile or it has no deposit spot; the callers then go on to their
// next state from where the robot stands.
Routine BuffetMoneyCollector::WalkToPile() {
  const MoneyPile* pile = moneyPile.Get();
  const Transform* spot = pile ? pile->depositLocation.Get() : nullptr;
  if (spot) co_await GoTo(Jitter(spot->position(), kPileJitter), {}, true);
}

Routine BuffetMoneyCollector::GoToCheckPoint() {
  co_await WalkToPile();
  stateMachine.SetState(BuffetMoneyCollectorState::WaitForMoney);
}

Routine BuffetMoneyCollector::WaitForMoney() {
  co_await NextFrame();
  co_await GetNextLocation();
  if (!nextLocation)
    co_await Idle(
        [this] {
          // The condition is a plain function and cannot await, so the search runs as a routine of
          // its own and leaves its result in nextLocation for a check to find.
          if (!findingNextLocation) StartRoutine(GetNextLocation());
          // A piece that touched it while it stood here goes to the pile too, though no more money turns up.
          return nextLocation.Get() != nullptr || Carried() > 0;
        },
        kIdleInterval);
  co_await Seconds(kCollectDelay);
  stateMachine.SetState(BuffetMoneyCollectorState::Collect);
}

Routine BuffetMoneyCollector::Collect() {
  if (const Transform* piece = nextLocation.Get())
    co_await GoTo(
        piece->position(),
        [this] {
          // The walk breaks off once there is no room for more or the piece has gone, for instance
          // because it was picked up on the way.
          const BotMoneyCollector* carrier = botMoneyCollector.Get();
          return (carrier && carrier->IsFull()) || !ValidateNextLocation();
        },
        false);
  // Searching again before the decision makes the test for an empty nextLocation below speak of
  // what lies about now, not of the piece just walked to.
  co_await GetNextLocation();
  const BotMoneyCollector* carrier = botMoneyCollector.Get();
  if (carrier && carrier->IsFull()) {
    stateMachine.SetState(BuffetMoneyCollectorState::GoToMoneyPile);
  } else if (!nextLocation) {
    // Pieces still flying onto its back have no value yet; they are carried all the same.
    stateMachine.SetState(Carried() > 0 ? BuffetMoneyCollectorState::GoToMoneyPile
                                        : BuffetMoneyCollectorState::WaitForMoney);
  } else {
    stateMachine.SetState(BuffetMoneyCollectorState::Collect);
  }
}

Routine BuffetMoneyCollector::GoToMoneyPile() {
  co_await WalkToPile();
  stateMachine.SetState(BuffetMoneyCollectorState::DepositMoney);
}

Routine BuffetMoneyCollector::DepositMoney() {
  co_await NextFrame();
  BotMoneyCollector* carrier = botMoneyCollector.Get();
  if (!carrier || carrier->currentPieces <= 0) {
    stateMachine.SetState(BuffetMoneyCollectorState::WaitForMoney);
    co_return;
  }
  // The carrier stays switched off for the whole deposit. The ways back to WaitForMoney from here
  // on switch it on again if it still exists; a new exit must do the same.
  carrier->SetDisabled(true);
  // The split below shares out the value of arrived pieces only: one still flying in would add its value after
  // the share was made and be cleared away with the rest, so the throw waits until every piece is on board.
  while ((carrier = botMoneyCollector.Get()) && carrier->PiecesInFlight() > 0) co_await NextFrame();
  MoneyPile* pile = moneyPile.Get();
  if (!carrier || !pile) {
    if (carrier) carrier->SetDisabled(false);  // nowhere to put it: it keeps what it carries
    stateMachine.SetState(BuffetMoneyCollectorState::WaitForMoney);
    co_return;
  }
  const Vec3 origin = transform().position() + Vec3{0, kThrowHeight, 0};
  float budget = 0;
  int64_t given = 0;
  // Whole division drops the remainder: a value of 100 over 3 pieces gives a share of 33, only 99
  // in all. The last piece, i == 0, is therefore given currentValue as it then stands. The max
  // keeps the divisor from being zero.
  const int64_t share = carrier->currentValue / std::max(carrier->currentPieces, 1);
  for (int i = carrier->currentPieces - 1; i >= 0; --i) {
    const int64_t value = i == 0 ? carrier->currentValue : share;
    const int64_t expValue = std::max<int64_t>(0, carrier->currentValueWithExp - given);
    pile->ThrowMoney(origin, value, expValue);
    carrier->RemovePiece(value, expValue);
    given += value;
    // Throws are paced by frame time, not one to a frame. At 0.016 s a frame, the first throw
    // brings the budget to 0.01 and the loop goes on; the second brings it to 0.02, so 0.016 is
    // taken off and a frame passes. The 0.004 left over counts towards the next frame, and long
    // frames fit in more throws.
    budget += kSecondsPerThrow;
    const float frame = world().time().delta;
    if (frame > budget) continue;
    budget -= frame;
    co_await NextFrame();
    // Both pointers were taken before the frame passed, so they are fetched again before the next
    // throw uses them.
    carrier = botMoneyCollector.Get();
    pile = moneyPile.Get();
    if (!carrier || !pile) co_return;  // the robot is being taken apart
  }
  carrier->Clear();
  carrier->SetDisabled(false);
  stateMachine.SetState(BuffetMoneyCollectorState::WaitForMoney);
}

}  // namespace ps
