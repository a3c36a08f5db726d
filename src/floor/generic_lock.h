#pragma once
// Keeps parts of a restaurant hidden while locked and, once unlocked, reveals them in a fixed staged sequence:
// early removals and enables, shrinking, growing, the main enables and removals, feedbacks. With a focus
// camera the reveal waits its turn for the player's attention and is shown through that camera. The lock's
// object disappears a second after the reveal.
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/event.h"
#include "framework/hub.h"

namespace ps {

class FeedbackPlayer;
class GameObject;
class VirtualCamera;
class GenericLock;

// Told of a lock that has been unlocked, with that lock.
using Del_OnUnlocked = Event<GenericLock&>;

class GenericLock : public Component {
 public:
  static constexpr float kDestroyDelay = 1.0f;      // seconds from the end of the reveal to the lock's removal
  static constexpr float kFocusSettleExtra = 0.7f;  // seconds after the camera blend before the reveal
  static constexpr float kFocusHold = 0.5f;         // seconds the camera stays after the reveal

  std::vector<Ref<GameObject>> toEnableEarly;
  bool disableToEnableEarlyOnStart = true;
  std::vector<Ref<GameObject>> toDestroyEarly;
  bool disableToDestroyEarlyOnStart = false;
  std::vector<Ref<GameObject>> toEnable;
  bool disableToEnabledOnStart = true;
  std::vector<Ref<GameObject>> toDestroy;
  bool disableToDestroyOnStart = false;
  std::vector<Ref<GameObject>> toEnableWithScaleUp;
  bool disableToEnabledWithScaleUpOnStart = true;
  std::vector<Ref<GameObject>> toDestoyWithScaleDown;
  bool disableToDestroyedWithScaleUpStart = false;
  std::vector<Ref<GenericLock>> attachedLocks;  // locked and unlocked together with this one
  float scaleDownDuration = 0.7f;               // seconds
  float scaleUpDuration = 0.7f;                 // seconds
  float delayUnlock = 0.5f;                     // seconds before the reveal
  Ref<VirtualCamera> focusCamera;
  Ref<FeedbackPlayer> unlockFeedbackEarly;
  Ref<FeedbackPlayer> unlockFeedback;  // the lock object's own player when unset
  std::vector<Ref<FeedbackPlayer>> technicalFeedbacks;
  Del_OnUnlocked OnUnlock;
  bool disableOnly = false;  // removing deactivates instead of destroying

  bool isUnlocked = false;
  bool isLevelingUp = false;
  bool initialized = false;

  void Start() override { Initialize(false); }
  void OnDestroy() override;
  virtual void Initialize(bool unlocked);
  virtual void Unlock(bool skip);
  // Runs in the middle of the reveal, after the grow stage has begun.
  virtual void OnUnlockAction() {}

  static void HandleIUnlockListener(GameObject& object);
  // The wallet's pace factor: every wait and duration of a reveal is multiplied by it (above 1 is slower);
  // 1 without a wallet.
  static float UnlockingSpeedUp();

 protected:
  Routine UnlockingActions(bool skip);

 private:
  void OnLevelUpStart() { isLevelingUp = true; }
  void OnLevelUpEnd() { isLevelingUp = false; }
  void HideLists();
  void Hide(GameObject* object);
  void Remove(GameObject& object);
  void Reveal(GameObject& object);
  Routine HandleUnlock(bool skip);
  static Routine FocusedReveal(Ref<GenericLock> lock);
};

}  // namespace ps
