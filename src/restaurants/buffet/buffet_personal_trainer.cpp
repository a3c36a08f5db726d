/*
 * One routine loops through the exercises while the component is enabled, and the upgrade
 * station's enter and exit events stop and restart it. The inUse flag links the two sides: it ends
 * the loop and allows the clapping. The animator's current state name tells when an exercise or a
 * clap is still running.
 */
#include "restaurants/buffet/buffet_personal_trainer.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/player_upgrade_manager.h"
#include "framework/hub.h"

namespace ps {
namespace {
constexpr const char* kIdleState = "Idle";
constexpr const char* kClapState = "Clap";
constexpr const char* kPick = "RandomValue";
constexpr const char* kClap = "StartClap";
}  // namespace

void BuffetPersonalTrainer::Awake() {
  animator = gameObject().GetComponent<Animator>();
  // Recorded before Idle first runs, since every round moves back to this pose.
  origLocalPosition = transform().localPosition();
  origLocalEulerAngles = transform().localEulerAngles();
}

void BuffetPersonalTrainer::Start() {
  if (PlayerUpgradeManager* station = PlayerUpgradeManager::Instance()) {
    station->OnEnterEvent.Add(this, [this] { SetInUse(); });
    station->OnExitEvent.Add(this, [this] { SetNotInUse(); });
  }
  Hub::on(HubEvent::PlayerUpgraded, HubListener(this, &BuffetPersonalTrainer::Cheer));
}

void BuffetPersonalTrainer::OnEnable() { StartIdle(); }

void BuffetPersonalTrainer::OnDisable() { StopIdle(); }

void BuffetPersonalTrainer::StartIdle() {
  // Stopping first keeps at most one idle routine alive, however often this is called.
  StopIdle();
  idle_ = StartRoutine(Idle());
}

void BuffetPersonalTrainer::StopIdle() {
  if (idle_) StopRoutine(idle_);
  idle_ = nullptr;
}

Routine BuffetPersonalTrainer::Idle() {
  // Root motion lets an exercise shift the object itself, which is why each round begins with a
  // move back.
  if (Animator* a = animator.Get()) a->applyRootMotion = true;
  co_await Seconds(kFirstPause);
  while (!inUse) {
    // An exercise may have walked it off its spot: back first.
    Tweens& tweens = world().Get<Tweens>();
    tweens.LocalMove(transform(), origLocalPosition, kReturnSeconds).SetEase(Ease::InOutSine);
    tweens.LocalRotate(transform(), origLocalEulerAngles, kReturnSeconds).SetEase(Ease::InOutSine);
    co_await Seconds(kReturnSeconds);
    if (Animator* a = animator.Get()) a->SetFloat(kPick, world().random().Range(kMinPick, 1.0f));
    co_await Seconds(kPickSeconds);
    // Cleared while the exercise plays, so that its return to idle does not start another; the
    // loop below waits for that return.
    if (Animator* a = animator.Get()) a->SetFloat(kPick, 0);
    while (animator && animator->CurrentStateName() != kIdleState) co_await Seconds(kPollSeconds);
    co_await Seconds(kRestSeconds);
  }
}

void BuffetPersonalTrainer::SetInUse() {
  inUse = true;
  StopIdle();
  if (Animator* a = animator.Get()) {
    // A pick still held would start the exercise again at once.
    a->SetFloat(kPick, 0);
    a->Play(kIdleState);
    a->applyRootMotion = false;
  }
}

void BuffetPersonalTrainer::SetNotInUse() {
  // An exit without an earlier enter is ignored, as it would only restart the running routine and
  // its first pause.
  if (!inUse) return;
  inUse = false;
  // When disabled, nothing starts here; OnEnable does it later.
  if (isActiveAndEnabled()) StartIdle();
}

void BuffetPersonalTrainer::Cheer() {
  Animator* a = animator.Get();
  // An upgrade during a clap is dropped, so quick purchases do not queue up claps.
  if (!inUse || !a || a->CurrentStateName() == kClapState) return;
  a->SetTrigger(kClap);
}

}  // namespace ps
