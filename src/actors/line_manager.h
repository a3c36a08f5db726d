#pragma once
// A queue of customers in front of what they wait for: the lobby entrance, a stack of plates, a drink counter.
// The line stands at the head of the queue facing down it; waiters stand one behind the other along its
// forward axis, each turned towards the head. It counts the customers still walking to it (reservations),
// lays the waiting ones out at fixed spacing, moves them up when someone leaves, and keeps telling the first
// waiter that it is first. Customers decide everything else themselves.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class GameObject;
class NavMeshAgent;

// One waiting customer.
struct LineWaiter {
  Ref<NavMeshAgent> agent;   // who it is: reservations and leaving go by agent
  Ref<Transform> transform;  // what the line moves and turns
  float length = 0.8f;       // its share of the line's length, metres
  std::function<void()> firstInLineCallback;
};

class LineManager : public Component {
 public:
  static constexpr float kSpotTolerance = 0.05f;  // a waiter this near its spot is left alone, metres
  static constexpr float kMoveSeconds = 0.4f;     // walking up to a new spot
  static constexpr float kTurnSeconds = 0.2f;     // then turning towards the head
  static constexpr float kLeaveArrangeSeconds = 0.3f;
  static constexpr float kFirstCallSeconds = 0.1f;  // after an arrangement, the first waiter hears of it

  std::vector<LineWaiter> lineWaiters;       // queue order, the first at the head
  std::vector<Ref<NavMeshAgent>> reservers;  // walking to the line with a place held
  int32_t maxCount = 5;                      // places, waiters plus reservations
  float lineSpacing = 0.2f;                  // gap between two waiters, metres
  float lineLength = 0;                      // sum of (length + lineSpacing) over the waiters
  Ref<GameObject> targetObject;              // what the line serves; its ItemSource gives the items

  void ReserveQueue(NavMeshAgent& agent);
  void EnterQueue(LineWaiter waiter);
  void LeaveQueue(NavMeshAgent& agent);
  void ArrangeQueue();
  // Where a newcomer walks to: behind the last waiter.
  Vec3 GetEndOfTheLinePosition() const;
  bool IsSpace() const { return GetWaitingCount() < maxCount; }
  int GetWaitingCount() const { return static_cast<int>(lineWaiters.size() + reservers.size()); }
  // The spot of waiter `index` (0 = first) as the line stands now.
  Vec3 SpotOf(int index) const;

 private:
  void RemoveReservation(const NavMeshAgent& agent);
  void CallFirstInLine();
};

}  // namespace ps
