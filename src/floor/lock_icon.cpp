/*
 * Fills the lock's label once at start with the title and number of the level that opens it.
 */
#include "floor/lock_icon.h"

#include "engine/core/log.h"
#include "floor/experience_manager.h"
#include "floor/world_label.h"

namespace ps {

void LockIcon::Start() {
  if (levelNeededText) levelNeededText->text = Text();
}

std::string LockIcon::Text() const {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience) {
    LogError("LockIcon: no experience manager to name level {}", levelToUnlock);
    return {};
  }
  const int32_t needed = experience->GetExperienceNeededForLevel(levelToUnlock);
  const std::string title = useMainTitle ? experience->GetMainTitle(needed) : experience->GetTitle(needed);
  // levelToUnlock 4 is shown as "(Level 5)". The sum is done in 64 bits, so the largest int32_t
  // does not overflow.
  return title + " (Level" + (useDash ? "-" : " ") + std::to_string(static_cast<int64_t>(levelToUnlock) + 1) + ")";
}

}  // namespace ps
