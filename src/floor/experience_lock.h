#pragma once
// A lock that opens when the player reaches a level. A level-up that reaches it reveals its content after the
// level-up screen has closed; a level already reached opens it at once, without animation.
#include <cstdint>

#include "floor/generic_lock.h"

namespace ps {

class ExperienceLock : public GenericLock {
 public:
  int32_t levelToUnlock = 0;  // 0-based

  void Initialize(bool unlocked) override;
  void Unlock(bool skip) override;
  void OnDestroy() override;
  bool CanUnlock() const;

 private:
  void CheckUnlock();
  bool lockInitialized_ = false;
};

}  // namespace ps
