/*
 * Keeps a line of waiters spaced out along the component's forward axis and tells the front one
 * when it may act. Entering turns a reservation into a waiter and arranges the line at once, while
 * leaving arranges it after a short delay. Each arrangement of a non-empty line moves the waiters
 * and then schedules the call to the first. lineLength is a running sum, so entering and leaving
 * must add and subtract the same amount.
 */
#include "actors/line_manager.h"

#include <algorithm>
#include <glm/gtx/norm.hpp>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "framework/util.h"

namespace ps {

void LineManager::ReserveQueue(NavMeshAgent& agent) { reservers.emplace_back(agent); }

void LineManager::RemoveReservation(const NavMeshAgent& agent) {
  const auto it = std::find_if(reservers.begin(), reservers.end(), [&](const auto& r) { return r.Is(&agent); });
  if (it != reservers.end()) reservers.erase(it);
}

void LineManager::EnterQueue(LineWaiter waiter) {
  // The reservation goes first, or GetWaitingCount would count this customer twice.
  if (const NavMeshAgent* agent = waiter.agent.Get()) RemoveReservation(*agent);
  // The length is read before the waiter is moved into the list. Two waiters of 0.8 with a spacing
  // of 0.2 make a lineLength of 2.0.
  lineLength += waiter.length + lineSpacing;
  lineWaiters.push_back(std::move(waiter));
  ArrangeQueue();
}

void LineManager::LeaveQueue(NavMeshAgent& agent) {
  // An agent may leave while still walking here, so its held place is freed even when it is not
  // among the waiters.
  RemoveReservation(agent);
  const auto it =
      std::find_if(lineWaiters.begin(), lineWaiters.end(), [&](const LineWaiter& w) { return w.agent.Is(&agent); });
  if (it == lineWaiters.end()) {
    LogError("Could not find waiter in line: {}", -1);
    return;
  }
  lineLength -= it->length + lineSpacing;
  lineWaiters.erase(it);
  // The place counts as free at once, but the others step forward only after the delay.
  StartRoutine(Util::Schedule(kLeaveArrangeSeconds, [this] { ArrangeQueue(); }));
}

Vec3 LineManager::SpotOf(int index) const {
  float along = 0;
  // An index past the last waiter stops at the list's end and gives the spot behind everyone.
  for (int i = 0; i < index && i < static_cast<int>(lineWaiters.size()); ++i)
    along += lineWaiters[static_cast<size_t>(i)].length + lineSpacing;
  return transform().position() + transform().forward() * along;
}

Vec3 LineManager::GetEndOfTheLinePosition() const {
  return transform().position() + transform().forward() * lineLength;
}

void LineManager::ArrangeQueue() {
  if (lineWaiters.empty()) return;
  Tweens& tweens = world().Get<Tweens>();
  const Quat facingHead = LookRotation(-transform().forward());
  float along = 0;
  for (const LineWaiter& waiter : lineWaiters) {
    const Vec3 spot = transform().position() + transform().forward() * along;
    along += waiter.length + lineSpacing;
    Transform* t = waiter.transform.Get();
    // Squared distances avoid a square root. A waiter already near its spot is neither moved nor
    // turned.
    if (!t || glm::length2(t->position() - spot) <= kSpotTolerance * kSpotTolerance) continue;
    // An earlier move may still be running; it is stopped so that two tweens don't pull the same
    // transform.
    tweens.Kill(*t);
    tweens.NewSequence()
        .Append(tweens.Move(*t, spot, kMoveSeconds))
        .Append(tweens.Rotate(*t, facingHead, kTurnSeconds));
  }
  StartRoutine(Util::Schedule(kFirstCallSeconds, [this] { CallFirstInLine(); }));
}

void LineManager::CallFirstInLine() {
  // The last waiter may have left since the arrangement: an empty line has nobody to tell, and is no fault.
  if (lineWaiters.empty()) return;
  try {
    const std::function<void()>& callback = lineWaiters.front().firstInLineCallback;
    if (!callback) throw std::logic_error("the first waiter has no callback");
    callback();
  } catch (const std::exception& e) {
    LogError("LineManager: first-in-line call failed on {}: {}", gameObject().name(), e.what());
    LogInfo("LineManager: {} waiters in line", lineWaiters.size());
  }
}

}  // namespace ps
