/*
 * Drives the ice-cream server round a cycle: choose a maker, fetch cones for it, drop them, then
 * collect ice cream and bring it to the counter. Each state is a coroutine that sets the next
 * state when it is done. The chosen maker, output and counter are held in members between states
 * and tested again after waits, as other servers use the same places. The stack carries cones in
 * the first half and ice cream in the second, so it has to be empty at the change from one to the
 * other.
 */
#include "actors/bakery_icecream_server.h"

#include "actors/bakery_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"

namespace ps {

using S = BakeryIcecreamServerState;

void BakeryIcecreamServer::StartStep() {
  StaffBase::StartStep();
  TakeStackerAndAgent(true);
  if (CommonStaffManager* common = CommonStaffManager::Instance())
    if (ConveyorSource* cones = common->GetIncredientSourceWithType(ItemType::IcecreamCone))
      icecreamConeSource = cones->itemSource;
  static constexpr StateRoutine<BakeryIcecreamServer, S> kRoutines[] = {
      {S::GoToCheckPoint, &BakeryIcecreamServer::GoToCheckPoint},
      {S::ChooseIcecreamCooker, &BakeryIcecreamServer::ChooseIcecreamCooker},
      {S::GoToIncredients, &BakeryIcecreamServer::GoToIncredients},
      {S::GetIncredients, &BakeryIcecreamServer::GetIncredients},
      {S::GoToCookerSink, &BakeryIcecreamServer::GoToCookerSink},
      {S::DropIncredients, &BakeryIcecreamServer::DropIncredients},
      {S::ChooseIcecreamSink, &BakeryIcecreamServer::ChooseIcecreamSink},
      {S::ChooseIcecreamSource, &BakeryIcecreamServer::ChooseIcecreamSource},
      {S::GoToIcecreamSource, &BakeryIcecreamServer::GoToIcecreamSource},
      {S::GetIcecream, &BakeryIcecreamServer::GetIcecream},
      {S::GoToIcecreamSink, &BakeryIcecreamServer::GoToIcecreamSink},
      {S::DropIcecream, &BakeryIcecreamServer::DropIcecream},
  };
  RunStates(stateMachine, kRoutines);
}

Routine BakeryIcecreamServer::GoTo(Vec3 position, Interrupt /*interruptCallback*/, bool addRandomPosition) {
  NavMeshAgent* walker = SetOff(position, addRandomPosition);
  if (!walker) co_return;
  // The shortest distance seen so far and the time it was reached. Together they tell a walk that
  // is still getting closer from one that is only jostling on the spot.
  float nearest = walker->remainingDistance();
  double since = world().time().time;
  co_await Seconds(kWalkPoll);
  while (const NavMeshAgent* a = agent.Get()) {
    const float left = a->remainingDistance();
    if (left <= 2 * a->stoppingDistance || a->isStopped) co_return;
    const double now = world().time().time;
    // Only a gain of more than kNearerDistance counts as progress and restarts the clock. With a
    // nearest distance of 1.0, a reading of 0.97 changes nothing, while 0.94 does. Farther away
    // than kBesideTargetDistance the clock never ends the walk, however long the agent is held up.
    if (left < nearest - kNearerDistance) {
      nearest = left;
      since = now;
    } else if (left <= kBesideTargetDistance && now - since >= kBlockedSeconds - kTimeSlack) {
      co_return;  // another server stands on the spot: from here the counter or the maker is in reach
    }
    co_await Seconds(kWalkPoll);
  }
}

// Takes the count from the stacker itself. A missing stacker counts as empty hands.
int BakeryIcecreamServer::Landed() const {
  Stacker* carrier = stacker.Get();
  return carrier ? carrier->GetItemCount() : 0;
}

// A missing maker or a maker without a sink has room for nothing, so callers treat it like a full
// one and need no check of their own.
int BakeryIcecreamServer::MakerRoom() const {
  const ConveyorTransformer* maker = currentCooker.Get();
  ItemSink* sink = maker ? maker->sink.Get() : nullptr;
  return sink ? sink->CanReceiveAmount() : 0;
}

bool BakeryIcecreamServer::IcecreamReady() const {
  ItemSource* source = icecreamSource.Get();
  return source && source->CanPickUp();
}

bool BakeryIcecreamServer::SinkHasRoom() const {
  ItemSink* sink = icecreamSink.Get();
  return sink && sink->CanReceiveAmount() > 0;
}

// Answers no while something is carried, since cones in hand would otherwise be taken along to the
// ice-cream half of the cycle. It looks through the list directly and leaves the board's cursors
// alone, so asking costs no maker its turn.
bool BakeryIcecreamServer::AnyIcecreamWaiting() const {
  const BakeryStaffManager* board = BakeryStaffManager::Instance();
  if (!board || CarriedItems() > 0) return false;
  for (const Ref<ConveyorTransformer>& maker : board->icecreamCookers) {
    ItemSource* output = maker ? maker->source.Get() : nullptr;
    if (output && output->gameObject().activeInHierarchy() && output->CanPickUp()) return true;
  }
  return false;
}

Routine BakeryIcecreamServer::GoToCheckPoint() {
  co_await NextFrame();
  co_await NextFrame();
  const BakeryStaffManager* board = BakeryStaffManager::Instance();
  if (const Transform* point = board ? board->icecreamServerCheckpoint.Get() : nullptr)
    co_await GoTo(Jitter(point->position(), kCheckPointJitter), {}, true);
  stateMachine.SetState(S::ChooseIcecreamCooker);
}

// ---------------------------------------------------------------- cones into the makers

Routine BakeryIcecreamServer::ChooseIcecreamCooker() {
  co_await NextFrame();
  const auto drawMaker = [this] {
    BakeryStaffManager* board = BakeryStaffManager::Instance();
    currentCooker = board ? board->GetNextIcecreamMaker() : nullptr;
    return MakerRoom() > 0;
  };
  // Makers that are all full while their outputs wait would keep an empty-handed bot here for ever: it then
  // serves the ice cream first, which lets the makers take cones again.
  bool serveFirst = false;
  // The first draw comes before any look at waiting ice cream, so a maker with room is always
  // preferred to serving. The lambda holds serveFirst and drawMaker by reference, which works
  // because the locals of a coroutine live on while it is suspended.
  if (!drawMaker())
    co_await Idle(
        [&] {
          serveFirst = AnyIcecreamWaiting();
          return serveFirst || drawMaker();
        },
        kChooseInterval);
  if (serveFirst) {
    stateMachine.SetState(S::ChooseIcecreamSource);
    co_return;
  }
  co_await Seconds(kMakerSettle);
  // Cones left over from a maker that filled up go directly to the newly drawn one, without
  // another trip to the crate.
  stateMachine.SetState(Landed() == 0 ? S::GoToIncredients : S::GoToCookerSink);
}

Routine BakeryIcecreamServer::GoToIncredients() {
  ItemSource* cones = icecreamConeSource.Get();
  if (!cones) {
    co_await Seconds(kNoConesRetry);
    stateMachine.SetState(S::GoToIncredients);
    co_return;
  }
  co_await GoTo(StandingPoint(*cones), {}, true);
  stateMachine.SetState(S::GetIncredients);
}

Routine BakeryIcecreamServer::GetIncredients() {
  int picked = CarriedItems();
  // The room is read again each time round because another server may be filling the same maker.
  // With room for 4 and a stack limit of 6 the bot takes 4 cones; if the room falls to 2 while it
  // holds 3, it stops there and walks with 3. An empty crate does not end the loop: the bot stands
  // and tries again after each wait.
  while (picked < MakerRoom() && CarriedItems() < stacker->maxStackSize) {
    ItemSource* cones = icecreamConeSource.Get();
    if (cones && cones->CanPickUp())
      if (Item* cone = cones->PickUpItem(/*isBot=*/true, 0)) {
        stacker->AddItemToStack(*cone);
        ++picked;
      }
    co_await Seconds(kItemSeconds);
  }
  stateMachine.SetState(S::GoToCookerSink);
}

Routine BakeryIcecreamServer::GoToCookerSink() {
  const ConveyorTransformer* maker = currentCooker.Get();
  if (ItemSink* sink = maker ? maker->sink.Get() : nullptr) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(S::DropIncredients);
}

Routine BakeryIcecreamServer::DropIncredients() {
  while (CarriedItems() > 0 && MakerRoom() > 0) {
    if (Item* cone = stacker->RemoveItemFromStack(-1)) currentCooker->sink->AddItem(/*isBot=*/true, *cone, false);
    co_await Seconds(kItemSeconds);
  }
  // Ice cream is collected only once the last cone has left the stack. With cones still in hand
  // the bot looks for another maker.
  stateMachine.SetState(Landed() == 0 ? S::ChooseIcecreamSource : S::ChooseIcecreamCooker);
}

// ---------------------------------------------------------------- ice cream to the counter

Routine BakeryIcecreamServer::ChooseIcecreamSource() {
  co_await NextFrame();
  if (HandsFull()) {
    stateMachine.SetState(S::ChooseIcecreamSink);
    co_return;
  }
  const auto drawSource = [this] {
    BakeryStaffManager* board = BakeryStaffManager::Instance();
    icecreamSource = board ? board->GetNextIcecreamSource() : nullptr;
    return IcecreamReady();
  };
  if (drawSource()) {
    co_await Seconds(kSourceSettle);
    stateMachine.SetState(S::GoToIcecreamSource);
    co_return;
  }
  // The first source was not ready, so a second one is drawn before a part load leaves for the
  // counter. Two misses in a row are enough: with three makers the third is not asked.
  if (!drawSource() && CarriedItems() > 0) {
    stateMachine.SetState(S::ChooseIcecreamSink);
    co_return;
  }
  co_await Idle([&] { return CarriedItems() > 0 || drawSource(); }, kChooseInterval);
  co_await Seconds(kSourceSettle);
  stateMachine.SetState(S::GoToIcecreamSource);
}

Routine BakeryIcecreamServer::GoToIcecreamSource() {
  if (ItemSource* source = icecreamSource.Get()) co_await GoTo(StandingPoint(*source), {}, true);
  stateMachine.SetState(S::GetIcecream);
}

Routine BakeryIcecreamServer::GetIcecream() {
  while (!HandsFull() && IcecreamReady()) {
    if (Item* icecream = icecreamSource->PickUpItem(/*isBot=*/true, 0)) stacker->AddItemToStack(*icecream);
    co_await Seconds(kItemSeconds);
  }
  // Both ways lead to the counter. Full hands pass through ChooseIcecreamSource, which sends them
  // on without drawing a source.
  stateMachine.SetState(HandsFull() ? S::ChooseIcecreamSource : S::ChooseIcecreamSink);
}

Routine BakeryIcecreamServer::ChooseIcecreamSink() {
  const auto readBoard = [this] {
    const BakeryStaffManager* board = BakeryStaffManager::Instance();
    icecreamSink = board ? board->icecreamSink : Ref<ItemSink>();
    return SinkHasRoom();
  };
  if (!readBoard()) co_await Idle(readBoard, kChooseInterval);
  co_await Seconds(kSourceSettle);
  stateMachine.SetState(S::GoToIcecreamSink);
}

Routine BakeryIcecreamServer::GoToIcecreamSink() {
  if (ItemSink* sink = icecreamSink.Get()) co_await GoTo(StandingPoint(*sink), {}, true);
  stateMachine.SetState(S::DropIcecream);
}

Routine BakeryIcecreamServer::DropIcecream() {
  // Stays until the stack is empty, even if the counter is full for a long time.
  // ChooseIcecreamCooker takes anything left in the stack for cones and would carry it to a maker.
  while (CarriedItems() > 0) {
    if (!SinkHasRoom()) {
      co_await Idle([this] { return SinkHasRoom(); }, kChooseInterval);
      co_await Seconds(kItemSeconds);
      // Goes back to the room check instead of dropping at once, since another server may have
      // used the free place during the wait.
      continue;
    }
    if (Item* icecream = stacker->RemoveItemFromStack(-1)) icecreamSink->AddItem(/*isBot=*/true, *icecream, false);
    co_await Seconds(kItemSeconds);
  }
  stateMachine.SetState(S::ChooseIcecreamCooker);
}

}  // namespace ps
