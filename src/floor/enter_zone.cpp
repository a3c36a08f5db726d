/*
 * Watches for the player on a trigger pad and opens the target once enough counted time has filled
 * it. The trigger callbacks start and stop one coroutine, which adds up the time, shows it as the
 * fill and calls Enter once. The flags behind IsEnabled are read when the player steps on, the
 * focus flag on each frame of the fill.
 */
#include "floor/enter_zone.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/enter_able.h"
#include "framework/focus_handler.h"
#include "framework/util.h"

namespace ps {

void EnterZone::Awake() {
  if (!enterCollider) enterCollider = gameObject().GetComponent<Collider>();
  if (!enterCollider) LogError("EnterZone: enterCollider is null");
  if (!targetObject) targetObject = gameObject();
  // IEnterAble is not a Component, so the target is kept as a Component reference and enterAble()
  // casts it back.
  enterAble_ = dynamic_cast<Component*>(targetObject->GetComponent<IEnterAble>());
  if (!enterAble_) LogWarning("EnterZone: enterAble is null");
  enterZoneRenderer = gameObject().GetComponent<MeshRenderer>();
}

void EnterZone::Start() {
  SetFill(0);
  if (FocusHandler* focus = FocusHandler::Instance())
    focus->OnEnterChanged.Add(this, [this](bool enterAble) { focusEnterAble_ = enterAble; });
}

void EnterZone::OnEnable() {
  Hub::on(HubEvent::DisableControls, HubListener(this, &EnterZone::DisableControls));
  Hub::on(HubEvent::EnableControls, HubListener(this, &EnterZone::EnableControls));
  // The listeners are off while the pad is disabled, so an EnableControls sent then would be
  // missed; the flag starts afresh instead.
  disabledControls_ = false;
  SetFill(0);
}

void EnterZone::OnDisable() {
  Hub::off(HubEvent::DisableControls, HubListener(this, &EnterZone::DisableControls));
  Hub::off(HubEvent::EnableControls, HubListener(this, &EnterZone::EnableControls));
}

void EnterZone::DisableControls() { disabledControls_ = true; }

// Controls come back a moment late, so that the tap that closed a menu does not open the pad beneath it.
void EnterZone::EnableControls() {
  if (!isActiveAndEnabled()) return;
  StartRoutine(Util::Schedule([this] { disabledControls_ = false; }, kControlsReturnDelay));
}

IEnterAble* EnterZone::enterAble() const { return dynamic_cast<IEnterAble*>(enterAble_.Get()); }

void EnterZone::SetFill(float value) {
  if (enterZoneRenderer) enterZoneRenderer->material.value = value;
}

void EnterZone::Enter() {
  // The callback runs before the target reacts, and also when there is no target.
  if (tutorialEventCallback_) tutorialEventCallback_();
  if (IEnterAble* target = enterAble()) target->OnEnter();
}

void EnterZone::AddTutorialEventListener(std::function<void()> callback) {
  tutorialEventCallback_ = std::move(callback);
}

void EnterZone::Disable() {
  // Looked up here as well, so the call does not depend on Awake having run.
  if (!enterCollider) enterCollider = gameObject().GetComponent<Collider>();
  if (!enterZoneRenderer) enterZoneRenderer = gameObject().GetComponent<MeshRenderer>();
  if (enterCollider) enterCollider->SetEnabled(false);
  SetFill(0);
  disabled_ = true;
  // Ends a running EnterRoutine at its next loop test.
  inUse_ = false;
}

void EnterZone::Enable() {
  disabled_ = false;
  if (!enterCollider) enterCollider = gameObject().GetComponent<Collider>();
  if (enterCollider) enterCollider->SetEnabled(true);
}

void EnterZone::OnTriggerEnter(Collider& other) {
  if (!IsEnabled() || !other.gameObject().CompareTag("Player")) return;
  OnPlayerEnterd.Invoke();
  inUse_ = true;
  // A second entry would otherwise leave two routines writing the same fill.
  if (enterRoutine_) StopRoutine(enterRoutine_);
  enterRoutine_ = StartRoutine(EnterRoutine(other.transform()));
}

void EnterZone::OnTriggerExit(Collider& other) {
  // IsEnabled is not asked, so leaving while controls are off still ends the use and starts the
  // cooldown.
  if (!other.gameObject().CompareTag("Player")) return;
  OnPlayerExited.Invoke();
  inUse_ = false;
  SetFill(0);
  lastExitTime_ = world().time().time;
  if (enterRoutine_) StopRoutine(enterRoutine_);
}

// Counts only frames in which the player did not move, and only once the exit delay is over and the focus lets
// pads open; the first counted frame compares with wherever the last counted one left the player.
Routine EnterZone::EnterRoutine(Ref<Transform> player) {
  const double entered = world().time().time;
  double accumulated = entered;
  while (inUse_ && player) {
    const double now = world().time().time;
    // After an exit at 10 s with a cooldown of 1, counting starts only once the time is past 11 s.
    if (!focusEnterAble_ || now <= lastExitTime_ + cooldownDuration) {
      co_await NextFrame();
      continue;
    }
    const Vec3 position = player->position();
    const Vec3 moved = position - lastPlayerPosition_;
    // Movement pauses the fill rather than resetting it: time already counted is kept.
    if (!stationaryPlayerRequired || glm::dot(moved, moved) < kStillDistanceSquared)
      accumulated += world().time().delta;
    lastPlayerPosition_ = position;
    // Half a second of counted time with a triggerDuration of 2 gives 0.25. A duration of 0 or
    // less fills the pad on the first frame that gets here, even if the player is moving.
    const double fill = triggerDuration > 0 ? (accumulated - entered) / triggerDuration : 1.0;
    SetFill(static_cast<float>(fill));
    if (fill >= 1) {
      Enter();
      // Trims the overshoot of the last frame, such as 1.02. The routine then ends, so the player
      // has to step on again for another opening.
      SetFill(1);
      co_return;
    }
    co_await NextFrame();
  }
}

}  // namespace ps
