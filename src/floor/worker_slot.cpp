/*
 * A routine takes the cook through waiting, working and sleeping by watching isWorked. GiveWork
 * raises that flag, the routine then feeds DoWork a share of the duration each frame, and DoWork
 * lowers the flag once the shares reach 1. Awake has to set hasNpcWorker before OnEnable reads it,
 * as OnEnable is what starts the routine.
 */
#include "floor/worker_slot.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "floor/progress_ring.h"

namespace ps {

namespace {
constexpr float kShortestWork = 1e-3f;  // a work of no length still passes one frame
}  // namespace

void WorkerSlot::Awake() {
  ShowRing(progressRenderer.Get(), false);
  if (alwaysHired)
    CreateNpcWorker();
  else
    LogWarning("WorkerSlot is not alwaysHired: {}", gameObject().name());
}

void WorkerSlot::OnEnable() {
  if (hasNpcWorker) StartRoutine(Work());
}

bool WorkerSlot::IsFree() const {
  // Finishing a work does not clear reserved, so the place stays taken until Release is called.
  return !isWorked && !reserved && (playerWorkable || hasNpcWorker) && isActiveAndEnabled();
}

void WorkerSlot::GiveWork(float baseDuration) {
  if (isWorked) LogError("WorkerSlot is already worked: {}", gameObject().name());
  workDuration = baseDuration;
  isWorked = true;
}

void WorkerSlot::DoWork(float amount) {
  progress += amount;
  // NaN fails every >= test, so without isfinite a bad amount would keep the work from ever
  // ending.
  if (progress >= 1 || !std::isfinite(progress)) {
    progress = 0;
    isWorked = false;
  }
  SetRingValue(progressRenderer.Get(), progress);
  ShowRing(progressRenderer.Get(), progress != 0);
}

void WorkerSlot::CreateNpcWorker() {
  if (hasNpcWorker) return;
  if (!workerTemplate.valid()) {
    LogWarning("WorkerSlot: {} has no cook template", gameObject().name());
    return;
  }
  hasNpcWorker = true;
  const Vec3 at = transform().position();
  Vec3 facing = workLocation ? workLocation->position() - at : Vec3{0, 0, 1};
  facing.y = 0;  // the cook turns about the vertical axis only
  // Yaw runs from +z towards +x: an offset of (2, 0, 0) gives 90 degrees, and a zero offset gives
  // 0.
  const float yaw = glm::length(facing) > 0 ? glm::degrees(std::atan2(facing.x, facing.z)) : 0;
  GameObject& cook = world().Instantiate(workerTemplate, at, EulerDegrees(Vec3{0, yaw, 0}), &transform());
  workerAnimator = cook.GetComponentInChildren<Animator>(true);
  sleepTextEmitter = cook.GetComponentInChildren<TextEmitter>(true);
}

Routine WorkerSlot::Work() {
  while (!workerAnimator) co_await NextFrame();
  lastWorkedTime = static_cast<float>(world().time().time);
  for (;;) {
    if (isWorked) {
      if (workerAnimator) workerAnimator->SetTrigger("StartWork");
      if (workingFeedback) workingFeedback->Play();
      while (isWorked) {
        co_await NextFrame();
        // At speed 1 and duration 5, a frame of 0.02 s adds 0.004, so the work takes 250 frames; a
        // duration of 0 adds 20 and ends at once.
        const float duration = workDuration > 0 ? workDuration : kShortestWork;
        DoWork(workingSpeed * world().time().delta / duration);
      }
      lastWorkedTime = static_cast<float>(world().time().time);
      if (finishedFeedback) finishedFeedback->Play();
      if (workingFeedback) workingFeedback->Stop();
      if (workerAnimator) workerAnimator->SetTrigger("EndWork");
      continue;
    }
    // With a delay of 1.5 s and looks every 0.2 s, sleep starts at about 1.6 s.
    if (world().time().time - lastWorkedTime > fallToSleedDelay) {
      if (workerAnimator) workerAnimator->Play("SleepIdle");
      if (sleepTextEmitter) sleepTextEmitter->SetEmitting(true);
      while (!isWorked) co_await Seconds(kSleepStep);
      if (sleepTextEmitter) sleepTextEmitter->SetEmitting(false);
      if (workerAnimator) workerAnimator->Play("Idle");
      continue;
    }
    co_await Seconds(kIdleStep);
  }
}

}  // namespace ps
