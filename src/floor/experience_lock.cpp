/*
 * Compares the player's level with levelToUnlock once at initialisation and again at each
 * LevelUpStart, leaving the hiding and the reveal to the base class.
 */
#include "floor/experience_lock.h"

#include "floor/experience_manager.h"

namespace ps {

bool ExperienceLock::CanUnlock() const {
  const ExperienceManager* experience = ExperienceManager::Instance();
  return !isUnlocked && experience && experience->GetLevel() >= levelToUnlock;
}

void ExperienceLock::Initialize(bool /*unlocked*/) {
  if (lockInitialized_) return;
  lockInitialized_ = true;
  const bool open = CanUnlock();
  // The base must learn the result first: given true it leaves the lists showing, as the Unlock
  // below would reveal them anyway.
  GenericLock::Initialize(open);
  Hub::on(HubEvent::LevelUpStart, HubListener(this, &ExperienceLock::CheckUnlock));
  if (open) Unlock(true);
}

void ExperienceLock::CheckUnlock() {
  if (CanUnlock()) Unlock(false);
}

void ExperienceLock::Unlock(bool skip) {
  GenericLock::Unlock(skip);
  Hub::emit(HubEvent::ExperienceLockUnlocked, Ref<Object>(this));
}

void ExperienceLock::OnDestroy() {
  GenericLock::OnDestroy();
  if (lockInitialized_) Hub::off(HubEvent::LevelUpStart, HubListener(this, &ExperienceLock::CheckUnlock));
}

}  // namespace ps
