#include "progression/tutorial_event_manager.h"

#include "floor/experience_manager.h"

namespace ps {

bool TutorialEventManager::IsTutorialCompletedForLevel() const {
  if (currentStepIndex < 0 || static_cast<size_t>(currentStepIndex) >= tutorialSteps.size()) return true;
  const ExperienceManager* experience = ExperienceManager::Instance();
  const int32_t level = experience ? experience->GetLevel() : 0;
  return level < tutorialSteps[static_cast<size_t>(currentStepIndex)].levelNeeded;
}

}  // namespace ps
