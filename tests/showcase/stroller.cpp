/*
 * Walks to a random spot, waits until the path ends, then cheers or idles for a while, and
 * repeats; with no agent or no spots it ends at once.
 */
#include "showcase/stroller.h"

#include "engine/scene/world.h"

namespace ps {

Routine Stroller::Stroll() {
  constexpr float kPoll = 0.1f;  // seconds between looks at the walk
  NavMeshAgent* agent = gameObject().GetComponent<NavMeshAgent>();
  while (agent && !spots.empty()) {
    const Vec3 target = spots[static_cast<size_t>(world().random().Range(0, static_cast<int>(spots.size())))];
    agent->SetDestination(target);
    animator->Play("Walk");
    while (agent->hasPath() && !agent->hasArrived()) co_await Seconds(kPoll);
    ++arrivals_;
    animator->Play(world().random().Value01() < 0.3f ? "Cheer" : "Idle");
    // With pauseSeconds at 2, between 1.2 and 2.8 seconds.
    co_await Seconds(pauseSeconds * world().random().Range(0.6f, 1.4f));
  }
}

}  // namespace ps
