/*
 * Runs timed scenes on the player as routines: turn the body, play an animation, wait, then give
 * control back. SetLocks holds off carrying and steering for the length of a Reaction. ForcedEnter
 * asks for the focus, whose callback starts MoveAndEnter; that plays the victory pose, lets the
 * navigation agent walk to the pad and then releases the focus. The agent is enabled just for that
 * walk, and LateUpdate holds the camera pivot's rotation meanwhile.
 */
#include "floor/player_reactions.h"

#include "engine/animation/animator.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/carry_animation_controller.h"
#include "floor/enter_zone.h"
#include "floor/player_free_base.h"
#include "framework/focus_handler.h"
#include "framework/hub.h"
#include "framework/util.h"

namespace ps {

void PlayerReactions::Awake() {
  RegisterInstance();
  carryAnimationController = gameObject().GetComponent<CarryAnimationController>();
  playerFreeBase = gameObject().GetComponent<PlayerFreeBase>();
  agent = gameObject().GetComponent<NavMeshAgent>();
  if (NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
  if (const Transform* pivot = cameraPivot.Get()) origCameraPivotRotation = pivot->rotation();
  ShowCup(false);
}

void PlayerReactions::LateUpdate() {
  // The walking character turns; the view it is followed by does not.
  const NavMeshAgent* a = agent.Get();
  if (a && a->enabled())
    if (Transform* pivot = cameraPivot.Get()) pivot->SetRotation(origCameraPivotRotation);
}

void PlayerReactions::ShowCup(bool shown) {
  if (GameObject* cup = cupModel.Get()) cup->SetActive(shown);
}

void PlayerReactions::SetLocks(bool locked) {
  if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetDisabled(locked);
  if (PlayerFreeBase* free = playerFreeBase.Get()) free->reacting = locked;
}

void PlayerReactions::TurnBody(const Vec3& degrees, float seconds) {
  Transform* model = body.Get();
  if (!model) return;
  Tweens& tweens = world().Get<Tweens>();
  // A turn still running is ended first, or two tweens would pull the same model towards different
  // angles.
  tweens.Kill(*model);
  tweens.LocalRotate(*model, degrees, seconds);
}

void PlayerReactions::PlayReaction(PlayerReactionType type) {
  if (currentRoutine) {
    StopRoutine(currentRoutine);
    // A drink cut short must not leave the cup in the hand.
    ShowCup(false);
  }
  // A reaction that was stopped did not reach its unlocking; the new one sets the same locks and
  // frees them at its end.
  currentRoutine = StartRoutine(Reaction(type));
}

Routine PlayerReactions::Reaction(PlayerReactionType type) {
  SetLocks(true);
  TurnBody({0, kFacingYaw, 0}, kTurnSeconds);
  co_await Seconds(kTurnSeconds);
  // Looked up after the wait, since the animator can be replaced in the meantime, as a promotion
  // does.
  const CarryAnimationController* carry = carryAnimationController.Get();
  Animator* animator = carry ? carry->animator.Get() : nullptr;
  switch (type) {
    case PlayerReactionType::Victory:
      if (animator) animator->Play("Victory");
      if (FeedbackPlayer* f = victoryFeedback.Get()) f->Play();
      co_await Seconds(kVictorySeconds);
      break;
    case PlayerReactionType::Drink:
      ShowCup(true);
      if (animator) animator->Play("Drink");
      if (FeedbackPlayer* f = drinkingFeedback.Get()) f->Play();
      co_await Seconds(kDrinkSeconds);
      ShowCup(false);
      co_await Seconds(kAfterDrinkSeconds);
      break;
    // An unknown type still falls through to the unlocking below, so the player is not left
    // locked.
    default:
      LogWarning("No reaction for {}", static_cast<int32_t>(type));
      break;
  }
  SetLocks(false);
}

void PlayerReactions::ForcedEnter(EnterZone& pad) {
  Ref<EnterZone> target(pad);
  // The pad is held by a Ref because it can be gone by the time the delay and the focus request
  // are over. Without a focus handler the walk does not take place.
  StartRoutine(Util::Schedule(kForcedEnterDelay, [this, target] {
    FocusHandler* focus = FocusHandler::Instance();
    if (!focus) return;
    focus->RequestFocus(
        FocusHandler::HoldFocusUntilReleased([this, target] { StartRoutine(MoveAndEnter(target)); }, focusId), 0,
        /*controllable=*/false, /*enterAble=*/true, /*blockInterstitial=*/true);
  }));
}

Routine PlayerReactions::MoveAndEnter(Ref<EnterZone> pad) {
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(reactionCamera.Get()));
  co_await Seconds(kCameraSettleSeconds);
  co_await Reaction(PlayerReactionType::Victory);
  co_await Seconds(kBeforeWalkSeconds);

  // The victory reaction has just cleared both locks, so steering is locked again for the walk.
  // Carrying stays enabled, as its controller now shows the run.
  if (PlayerFreeBase* free = playerFreeBase.Get()) free->reacting = true;
  if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetRunningState(true);
  // Takes back the 150 degrees the reaction turned the model by.
  TurnBody({0, 0, 0}, kWalkTurnSeconds);
  NavMeshAgent* walker = agent.Get();
  if (walker) {
    walker->SetEnabled(true);
    if (EnterZone* zone = pad.Get()) walker->SetDestination(zone->transform().position());
  }
  // The pad may tell of the player's arrival after this walk has ended; the flag outlives it.
  auto entered = std::make_shared<bool>(false);
  if (EnterZone* zone = pad.Get()) zone->OnPlayerEnterd.Add(this, [entered] { *entered = true; });
  float left = kWalkLimitSeconds;
  // Ends on arrival or after 5 seconds, so a blocked path or a vanished pad cannot hold the focus
  // for good. With all the waits the scene lasts at most about 8.6 seconds.
  while (!*entered && left > 0) {
    co_await NextFrame();
    left -= world().time().delta;
  }

  co_await Seconds(kArriveSeconds);
  if (NavMeshAgent* a = agent.Get()) a->SetEnabled(false);
  if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetRunningState(false);
  co_await Seconds(kAfterWalkSeconds);
  Hub::emit(HubEvent::ExitFocusCamera);
  FocusHandler::ReleaseFocus(focusId);
  // Steering comes back with the focus; a player left reacting could never walk again.
  if (PlayerFreeBase* free = playerFreeBase.Get()) free->reacting = false;
}

}  // namespace ps
