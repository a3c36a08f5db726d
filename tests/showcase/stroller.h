#pragma once
// A customer who strolls from one spot of the hall to the next, pausing at each.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"

namespace ps {

class Stroller : public Component {
 public:
  std::vector<Vec3> spots;  // where it may stand, on open floor
  float pauseSeconds = 2;
  Ref<Animator> animator;

  void Start() override { StartRoutine(Stroll()); }
  int arrivals() const { return arrivals_; }

 private:
  Routine Stroll();
  int arrivals_ = 0;
};

}  // namespace ps
