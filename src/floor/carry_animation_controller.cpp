/*
 * Flag setters go through Change, which re-applies the animation only when a value really changes,
 * and Update can drive the running flag from movement. While control is disabled the flags still
 * change, so re-enabling applies whatever state they have reached.
 */
#include "floor/carry_animation_controller.h"

#include <glm/gtx/norm.hpp>

#include "engine/scene/transform.h"

namespace ps {

std::string_view CarryAnimationController::StateName() const {
  if (isRunning) return isCarrying ? "RunCarry" : "Run";
  if (isIdling) return isCarrying ? "SleepCarry" : "IdleSleep";
  return isCarrying ? "IdleCarry" : "Idle";
}

void CarryAnimationController::SetAnimation() {
  if (disableControl) return;
  if (Animator* a = animator.Get()) a->Play(StateName());
  if (TextEmitter* text = textEmitter.Get()) text->SetEmitting(!isRunning && isIdling);
}

void CarryAnimationController::Change(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  SetAnimation();
}

void CarryAnimationController::SetDisabled(bool disabled) {
  disableControl = disabled;
  if (!disabled) SetAnimation();
}

void CarryAnimationController::SetIdlingState(bool idling) { Change(isIdling, idling); }
void CarryAnimationController::SetWaitingState(bool waiting) { Change(isWaiting, waiting); }
void CarryAnimationController::SetRunningState(bool running) { Change(isRunning, running); }
void CarryAnimationController::SetCarryState(bool carrying) { Change(isCarrying, carrying); }

void CarryAnimationController::Update() {
  if (!controlRunningAnimations) return;
  const Vec3 here = transform().position();
  // The last position is left alone here, so steps too small to count add up until the distance
  // from it reaches 0.00001 units, the root of 1e-10.
  if (glm::length2(here - lastPosition) < kStillDistanceSquared) {
    SetRunningState(false);
    return;
  }
  SetRunningState(true);
  lastPosition = here;
}

}  // namespace ps
