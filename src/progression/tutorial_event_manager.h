#pragma once
// Leads the player through a restaurant's tutorial steps. The experience gate asks it whether the player may
// reach the next level yet.
#include <vector>

#include "framework/singleton.h"

namespace ps {

struct TutorialStep {
  int32_t levelNeeded = 0;  // the player's level (from 0) from which the step may start
};

class TutorialEventManager : public SingletonBehavior<TutorialEventManager> {
 public:
  std::vector<TutorialStep> tutorialSteps;
  int32_t currentStepIndex = 0;  // the next list step; saved in the restaurant's level stats

  void Awake() override { RegisterInstance(); }
  // True when every step is done, or the current step needs a higher level than the player's.
  bool IsTutorialCompletedForLevel() const;
};

}  // namespace ps
