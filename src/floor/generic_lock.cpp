/*
 * Hides a lock's objects at initialisation and reveals them through coroutines. Unlock starts
 * HandleUnlock, which sits out a running level-up and the delay, then plays UnlockingActions
 * directly or hands FocusedReveal to the focus handler. Initialize has to run before a level-up
 * starts, since its Hub listeners keep the isLevelingUp flag that HandleUnlock waits on. Objects
 * are held by references and tested before use, because they may vanish during a wait.
 */
#include "floor/generic_lock.h"

#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/player_resources.h"
#include "floor/upgradeable.h"
#include "framework/camera_handler.h"
#include "framework/focus_handler.h"
#include "progression/mission_event_emitter.h"

namespace ps {
namespace {

// Gives the focus handler a routine that ends at once when the lock has gone before its turn.
Routine Nothing() { co_return; }

float DefaultBlendSeconds() {
  const CameraHandler* handler = CameraHandler::Instance();
  const CameraBrain* brain = handler ? handler->brain() : nullptr;
  return brain ? brain->defaultBlend : 0.0f;
}

}  // namespace

// Start, an outer lock and an attaching lock can all call this, and the first call decides. The
// flag is set before the attached locks are visited, so locks attached to each other do not
// recurse forever.
void GenericLock::Initialize(bool unlocked) {
  if (initialized) return;
  initialized = true;
  Hub::on(HubEvent::LevelUpStart, HubListener(this, &GenericLock::OnLevelUpStart));
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &GenericLock::OnLevelUpEnd));
  if (!unlocked && !isUnlocked) {
    HideLists();
    for (const Ref<GenericLock>& attached : attachedLocks)
      if (attached) attached->Initialize(false);
  }
  if (!unlockFeedback) unlockFeedback = gameObject().GetComponent<FeedbackPlayer>();
}

void GenericLock::HideLists() {
  // Each list is paired with its own switch. By default the objects to enable are hidden, while
  // those to remove stay visible until the unlock.
  const std::pair<const std::vector<Ref<GameObject>>*, bool> lists[] = {
      {&toEnableEarly, disableToEnableEarlyOnStart},
      {&toDestroyEarly, disableToDestroyEarlyOnStart},
      {&toEnableWithScaleUp, disableToEnabledWithScaleUpOnStart},
      {&toDestoyWithScaleDown, disableToDestroyedWithScaleUpStart},
      {&toEnable, disableToEnabledOnStart},
      {&toDestroy, disableToDestroyOnStart},
  };
  for (const auto& [list, hide] : lists)
    if (hide)
      for (const Ref<GameObject>& object : *list) Hide(object.Get());
}

// A lock inside a hidden object would never start, so it is initialised, locked, before the object goes.
void GenericLock::Hide(GameObject* object) {
  if (!object) return;
  for (GenericLock* inner : object->GetComponentsInChildren<GenericLock>(true)) inner->Initialize(false);
  object->SetActive(false);
}

void GenericLock::OnDestroy() {
  if (!initialized) return;
  Hub::off(HubEvent::LevelUpStart, HubListener(this, &GenericLock::OnLevelUpStart));
  Hub::off(HubEvent::LevelUpEnd, HubListener(this, &GenericLock::OnLevelUpEnd));
}

// OnUnlock fires once the unlocking has been started, not when the reveal is over. A repeated call
// logs a warning and starts no second reveal, but still reaches the attached locks and OnUnlock.
void GenericLock::Unlock(bool skip) {
  if (isUnlocked) LogWarning("GenericLock: Trying to unlock an already unlocked lock: {}", gameObject().name());
  StartRoutine(HandleUnlock(skip));
  for (const Ref<GenericLock>& attached : attachedLocks)
    if (attached) attached->Unlock(skip);
  OnUnlock.Invoke(*this);
}

Routine GenericLock::HandleUnlock(bool skip) {
  if (isUnlocked) co_return;
  // Set before the first wait, so a second routine started meanwhile ends at the check above.
  isUnlocked = true;
  if (!skip) {
    while (isLevelingUp) co_await NextFrame();
    co_await Seconds(delayUnlock * UnlockingSpeedUp());
  }
  FocusHandler* focus = FocusHandler::Instance();
  if (skip || !focusCamera || !focus) {
    co_await UnlockingActions(skip);
    world().Destroy(gameObject(), kDestroyDelay);
    co_return;
  }
  // The request may wait its turn, so the callback holds a reference it can test instead of a bare
  // this.
  Ref<GenericLock> self(this);
  focus->RequestFocus([self] { return self ? FocusedReveal(self) : Nothing(); }, 0, false, false, true);
}

// Runs inside the focus arbiter's routine, so it checks after every wait that the lock still stands; the
// reveal itself runs on the lock and ends with it.
Routine GenericLock::FocusedReveal(Ref<GenericLock> lock) {
  if (!lock) co_return;
  // Kept apart from the lock, so that ExitFocusCamera can still name the camera after the lock has
  // gone.
  const Ref<VirtualCamera> camera = lock->focusCamera;
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(camera.Get()));
  // Lets the camera arrive first: a default blend of 2 seconds makes this wait 2.7.
  co_await Seconds(DefaultBlendSeconds() + kFocusSettleExtra);
  // If the lock is gone the handle is empty and the loop is passed over, so the exit event is
  // still sent.
  const RoutineHandle reveal = lock ? lock->StartRoutine(lock->UnlockingActions(false)) : RoutineHandle();
  while (reveal) co_await NextFrame();
  co_await Seconds(kFocusHold);
  Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(camera.Get()));
  if (lock) lock->world().Destroy(lock->gameObject(), kDestroyDelay);
}

void GenericLock::Remove(GameObject& object) {
  if (disableOnly)
    object.SetActive(false);
  else
    world().Destroy(object);
}

void GenericLock::Reveal(GameObject& object) {
  // Activated first, so the listener is told when its object is already switched on.
  object.SetActive(true);
  HandleIUnlockListener(object);
}

void GenericLock::HandleIUnlockListener(GameObject& object) {
  if (auto* listener = object.GetComponent<IUnlockListener>()) listener->OnUnlock();
}

float GenericLock::UnlockingSpeedUp() {
  const PlayerResources* wallet = PlayerResources::Instance();
  return wallet ? wallet->unlockingSpeedUp : 1.0f;
}

// The main enables come after the shrink and grow times: with both at 0.7 seconds and a speed
// factor of 1 that is 1.4 seconds, or 0.7 when nothing shrinks. Skipping drops the shrink wait,
// the scaling and both unlock feedbacks, but not the grow wait or the technical feedbacks.
Routine GenericLock::UnlockingActions(bool skip) {
  const float speed = UnlockingSpeedUp();
  Tweens& tweens = world().Get<Tweens>();
  for (const Ref<GameObject>& o : toDestroyEarly)
    if (o) Remove(*o);
  for (const Ref<GameObject>& o : toEnableEarly)
    if (o) Reveal(*o);
  if (!toDestoyWithScaleDown.empty()) {
    if (!skip) {
      for (const Ref<GameObject>& o : toDestoyWithScaleDown)
        if (o) tweens.Scale(o->transform(), 0.0f, scaleDownDuration * speed).SetEase(Ease::InBack);
      // Removal waits for the shrink to finish, or the objects would vanish at full size.
      co_await Seconds(scaleDownDuration * speed);
    }
    for (const Ref<GameObject>& o : toDestoyWithScaleDown)
      if (o) Remove(*o);
  }
  for (const Ref<GameObject>& o : toEnableWithScaleUp) {
    if (!o) continue;
    Reveal(*o);
    if (skip) continue;
    // Zeroed in the same step as the activation, with no wait between. The tween ends at scale 1
    // whatever the object had before; skipping leaves its own scale.
    o->transform().SetLocalScale(Vec3{0});
    tweens.Scale(o->transform(), 1.0f, scaleUpDuration * speed).SetEase(Ease::OutBack);
  }
  OnUnlockAction();
  if (!skip && unlockFeedbackEarly) unlockFeedbackEarly->Play();
  co_await Seconds(scaleUpDuration * speed);
  if (auto* emitter = gameObject().GetComponent<MissionEventEmitter>()) emitter->Emit();
  for (const Ref<GameObject>& o : toEnable)
    if (o) Reveal(*o);
  for (const Ref<GameObject>& o : toDestroy)
    if (o) Remove(*o);
  if (!skip && unlockFeedback) unlockFeedback->Play();
  for (const Ref<FeedbackPlayer>& feedback : technicalFeedbacks)
    if (feedback) feedback->Play();
}

}  // namespace ps
