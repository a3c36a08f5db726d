/*
 * Drives a customer through the lobby by a chain of base states: a state change starts a routine,
 * and that routine ends by setting the next state. The chain rests at None on admission, when the
 * derived class takes over through EnterRestaurant, and resumes once the state becomes Leave.
 * Walks poll the agent, which is switched off for the wait in the lobby queue and on again by the
 * next walk.
 */
#include "actors/base_customer.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

#include "actors/line_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/carry_animation_controller.h"
#include "floor/item.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "framework/hub.h"

namespace ps {

void BaseCustomer::Awake() {
  stacker = gameObject().GetComponent<Stacker>();
  baseStateMachine.OnChange = [this](BaseCustomerState state) { OnBaseState(state); };
}

void BaseCustomer::Update() {
  CarryAnimationController* carry = carryAnimationController.Get();
  const Vec3 here = transform().position();
  // The position is stored only once the threshold is reached, so very slow movement adds up over
  // several frames instead of being lost.
  const bool moved = glm::length2(here - lastPosition) >= kStillDistance * kStillDistance;
  if (moved) lastPosition = here;
  if (carry) carry->SetRunningState(moved);
}

void BaseCustomer::OnBaseState(BaseCustomerState state) {
  if (ended_) return;
  switch (state) {
    case BaseCustomerState::None:
      break;
    case BaseCustomerState::Begin:
      baseStateMachine.SetState(BaseCustomerState::GoToLobbyLineManager);
      break;
    case BaseCustomerState::GoToLobbyLineManager:
      StartRoutine(GoToLobbyLineManager());
      break;
    case BaseCustomerState::WaitInLobbyLine:
      StartRoutine(WaitInLobbyLine());
      break;
    case BaseCustomerState::Leave:
      // An error path may send a leaving customer away again; one walk out is enough.
      if (!leaving_) StartRoutine(Leave());
      leaving_ = true;
      break;
    case BaseCustomerState::End:
      End();
      break;
  }
}

void BaseCustomer::End() {
  // Set before the event goes out, so that a listener changing the state can start neither another
  // routine nor a second removal.
  ended_ = true;
  Hub::emit(HubEvent::CustomerRemoved, HubPayload{Ref<Object>(static_cast<Object*>(this))});
  world().Destroy(gameObject());
}

Routine BaseCustomer::GoToLobbyLineManager() {
  co_await GoToLine(lobbyLineManager);
  baseStateMachine.SetState(BaseCustomerState::WaitInLobbyLine);
}

Routine BaseCustomer::WaitInLobbyLine() {
  LineManager& lobby = *lobbyLineManager;
  // One limit, drawn once, covers both the wait for the first place and the wait for admission:
  // with 20 seconds of patience and 12 spent getting to the front, 8 remain for being let in.
  const float patience = world().random().Range(kPatienceMinSeconds, kPatienceMaxSeconds);
  const double waitStart = world().time().time;
  const auto timedOut = [&] { return world().time().time - waitStart > patience; };
  // Cleared before joining, because the queue's callback is what sets it and a value left from
  // earlier would skip the wait.
  firstInLobby_ = false;
  agent->SetEnabled(false);
  Ref<BaseCustomer> self(this);
  lobby.EnterQueue({agent, Ref<Transform>(transform()), kWaiterLength, [self] {
                      if (BaseCustomer* c = self.Get()) c->firstInLobby_ = true;
                    }});
  if (!firstInLobby_) carryAnimationController->SetWaitingState(true);
  while (!firstInLobby_ && !timedOut()) co_await Seconds(kLobbyPollSeconds);
  carryAnimationController->SetWaitingState(false);
  bool admitted = !timedOut();
  if (admitted && CanEnterRestaurant()) {
    co_await Seconds(kEnterDelaySeconds);
  } else if (admitted) {
    admitted = false;
    while (!timedOut()) {
      co_await Seconds(kLobbyPollSeconds);
      if (CanEnterRestaurant()) {
        admitted = true;
        break;
      }
    }
    co_await Seconds(kLateEnterDelaySeconds);
  }
  if (!admitted) {
    lobby.LeaveQueue(*agent);
    baseStateMachine.SetState(BaseCustomerState::Leave);
    co_return;
  }
  hasEntered = true;
  lobby.LeaveQueue(*agent);
  baseStateMachine.SetState(BaseCustomerState::None);
  EnterRestaurant();
}

bool BaseCustomer::Arrived() const {
  const NavMeshAgent& a = *agent;
  return a.remainingDistance() <= 2 * a.stoppingDistance || a.isStopped;
}

// A walk ends on arrival, or when the customer stands beside its target and gets no nearer: someone stands on
// the spot, and waiting there for ever would keep the customer from drinking, paying and leaving.
Routine BaseCustomer::GoTo(Vec3 target) {
  agent->SetEnabled(true);
  agent->SetDestination(target);
  float nearest = agent->remainingDistance();
  double since = world().time().time;
  do {
    co_await Seconds(kWalkPollSeconds);
    const float left = agent->remainingDistance();
    // Progress is measured against the nearest distance so far: after 1.0 m, a reading of 0.97
    // leaves the blocked clock running, while 0.94 restarts it.
    if (left < nearest - kNearerDistance) {
      nearest = left;
      since = world().time().time;
    } else if (left <= kBesideTargetDistance && world().time().time - since >= kBlockedSeconds) {
      break;
    }
  } while (!Arrived());
}

Routine BaseCustomer::GoToLine(Ref<LineManager> line) {
  line->ReserveQueue(*agent);
  agent->SetEnabled(true);
  Vec3 end = line->GetEndOfTheLinePosition();
  agent->SetDestination(end);
  while (true) {
    co_await Seconds(kWalkPollSeconds);
    const Vec3 now = line->GetEndOfTheLinePosition();
    // The agent gets a new destination only when the end has really moved, not at every poll.
    if (glm::length(now - end) >= kStillDistance) {
      end = now;
      agent->SetDestination(end);
    }
    if (Arrived()) break;
  }
}

Routine BaseCustomer::Leave() {
  co_await GoTo(leavePosition);
  baseStateMachine.SetState(BaseCustomerState::End);
}

void BaseCustomer::EnterLine(LineManager& line) {
  currentLinemanager = line;
  line.ReserveQueue(*agent);
  agent->SetEnabled(true);
}

void BaseCustomer::GrabItem(ItemSource& source) {
  if (Item* item = source.PickUpItem(/*isBot=*/true, 0)) stacker->AddItemToStack(*item);
}

void BaseCustomer::TeleportTo(const Vec3& position) { transform().SetPosition(position); }

void BaseCustomer::AddToBill(const Item& item) {
  // A value of 7.9 adds 7 to the bill and 3 to the tip, since the fraction is cut first and the
  // integer halving cuts again; saturation keeps huge sums from wrapping round.
  const int64_t value = SaturateToInt64(std::trunc(item.value()));
  orderValue = SaturatingAdd(orderValue, value);
  tipValue = SaturatingAdd(tipValue, value / 2);
}

}  // namespace ps
