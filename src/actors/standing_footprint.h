#pragma once
// Lets walkers steer round a customer that stands with its agent switched off (queueing, drinking, sitting):
// its obstacle is on exactly while its agent is off, so a customer is never both an agent and an obstacle.
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace ps {

class NavMeshAgent;
class NavMeshObstacle;

class StandingFootprint : public Component {
 public:
  Ref<NavMeshAgent> agent;
  Ref<NavMeshObstacle> obstacle;

  void LateUpdate() override;
};

}  // namespace ps
