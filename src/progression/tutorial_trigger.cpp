/*
 * Counts the player's contacts, then hands this object to TutorialEventManager as the triggerer of
 * a step and waits for the callback that ends it. Start restores the saved count, so a trigger
 * already used up destroys itself when the scene starts again. The active flag blocks further
 * contacts until OnStepFinished clears it.
 */
#include "progression/tutorial_trigger.h"

#include <charconv>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "framework/game_saver.h"
#include "progression/tutorial_event_manager.h"

namespace ps {

void TutorialTrigger::Start() {
  triggeredTimes = 0;
  if (const GameSaver* saver = GameSaver::Instance()) {
    if (const std::string* text = saver->GetData(saveDataID)) {
      int32_t value = 0;
      const char* end = text->data() + text->size();
      // The whole text has to be a number: "3" gives 3, "3x" leaves 0, and "-2" is raised to 0.
      if (auto [ptr, ec] = std::from_chars(text->data(), end, value); ec == std::errc{} && ptr == end)
        triggeredTimes = std::max(value, 0);
    }
  }
  if (triggeredTimes > 0)
    for (const Ref<GenericLock>& lock : locksToOpenBefore)
      if (GenericLock* l = lock.Get(); l && !l->isUnlocked) l->Unlock(true);
  if (Exhausted()) {
    world().Destroy(gameObject());
    return;
  }
  if (const TutorialEventManager* manager = TutorialEventManager::Instance())
    firstLevelToUse = manager->GetFirstLevelToUse(gameObject());
}

void TutorialTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  const double now = world().time().time;
  if (now - lastCollision < kDebounceSeconds) return;
  lastCollision = now;
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (active || (experience ? experience->GetLevel() : 0) < firstLevelToUse) return;
  // The count is not reset: with collisionsToTrigger 3 the first two contacts return here, and the
  // third and later ones pass.
  if (++collidedTimes < collisionsToTrigger) return;
  if (triggeredTimes == 0)
    for (const Ref<GenericLock>& lock : locksToOpenBefore)
      if (GenericLock* l = lock.Get(); l && !l->isUnlocked) l->Unlock(false);
  TutorialEventManager* manager = TutorialEventManager::Instance();
  if (!manager) return;
  // Set before the call, because a completed tutorial runs the callback at once and OnStepFinished
  // must be the last to write it.
  active = true;
  Ref<TutorialTrigger> self = *this;
  manager->TriggerTutorialStep(gameObject(), [self] {
    if (TutorialTrigger* trigger = self.Get()) trigger->OnStepFinished();
  });
}

void TutorialTrigger::OnStepFinished() {
  ++triggeredTimes;
  active = false;
  if (GameSaver* saver = GameSaver::Instance()) {
    saver->SetData(saveDataID, std::to_string(triggeredTimes));
    saver->SaveState();
  }
  if (Exhausted()) world().Destroy(gameObject());
}

}  // namespace ps
