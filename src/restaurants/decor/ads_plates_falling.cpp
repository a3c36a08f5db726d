/*
 * When the player enters the trigger, the carried pile is emptied and each item becomes a physics
 * body that can shatter. The player then falls and loses the controls, and a timed routine gives
 * them back. That routine's handle is shared between trips, so the latest trip decides when
 * control returns.
 */
#include "restaurants/decor/ads_plates_falling.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_object.h"
#include "floor/carry_animation_controller.h"
#include "floor/item.h"
#include "floor/stacker.h"
#include "framework/hub.h"
#include "restaurants/decor/ads_plate_shatterer.h"

namespace ps {

void AdsPlatesFalling::OnTriggerEnter(Collider& other) {
  GameObject& who = other.gameObject();
  if (!who.CompareTag("Player")) return;
  FallDownPlates(who.GetComponent<Stacker>(), who);
}

void AdsPlatesFalling::FallDownPlates(Stacker* stacker, GameObject& player) {
  const Transform* body = player.transform().Find(kBodyName);
  // The named child's facing can differ from the root's, so it is preferred for the throw; the
  // root serves when there is no such child.
  const Vec3 forward = (body ? *body : player.transform()).forward();
  if (stacker) {
    for (Item* item : stacker->RemoveAllItemsFromStack())
      if (item) Throw(*item, forward);
    stacker->HandleMaxStack();  // an emptied pile is no longer full
  }
  CarryAnimationController* carry = stacker ? stacker->carryAnimationController.Get() : nullptr;
  // A player without a stacker, or whose stacker has no controller set, may still carry one on its
  // own object.
  if (!carry) carry = player.GetComponent<CarryAnimationController>();
  // Runs even when nothing was carried, so an empty-handed player trips too.
  Bumb(carry);
}

void AdsPlatesFalling::Throw(Item& item, const Vec3& forward) {
  GameObject& plate = item.gameObject();
  // Detached first, so the plate flies on its own instead of following its former parent.
  plate.transform().SetParent(nullptr);
  auto& body = plate.AddComponent<Rigidbody>();
  body.useGravity = true;
  body.isKinematic = false;
  auto& box = plate.AddComponent<BoxCollider>();
  box.isTrigger = false;
  box.size = kPlateCollider;
  // Raising the centre by a full height lifts the box off the origin: a height of 0.1 spans 0.05
  // to 0.15 above it.
  box.center = {0, kPlateCollider.y, 0};
  Random& random = world().random();
  const float ahead = random.Range(kForwardMin * magnitude, kForwardMax * magnitude);
  const Vec3 push =
      forward * ahead + random.InsideUnitSphere() * kScatter * magnitude + Vec3{0, 1, 0} * kLift * magnitude;
  body.AddForce(push, ForceMode::Impulse);
  auto& shatterer = plate.AddComponent<AdsPlateShatterer>();
  // The shatterer reads these settings only when it bursts, so filling them in after adding it is
  // soon enough.
  shatterer.brokenPlateTemplate = brokenPlateTemplate;
  shatterer.magnitudePiece = magnitudePiece;
  shatterer.feedback = plateFeedback;
}

void AdsPlatesFalling::Bumb(CarryAnimationController* carry) {
  if (FeedbackPlayer* f = bumbFeedback.Get()) f->Play();
  Hub::emit(HubEvent::DisableControls);
  if (carry) {
    carry->SetDisabled(true);
    if (Animator* animator = carry->animator.Get()) {
      animator->Play(kFallState);
      animator->applyRootMotion = true;
    }
  }
  // A second trip while still down starts the wait again, so the first one cannot hand the controls back early.
  if (recovery_) StopRoutine(recovery_);
  // With no controller the wait still runs, because the controls were disabled regardless and must
  // come back.
  recovery_ = StartRoutine(Recover(Ref<CarryAnimationController>(carry)));
}

Routine AdsPlatesFalling::Recover(Ref<CarryAnimationController> carry) {
  co_await Seconds(kRecoverSeconds);
  // Cleared once the wait is over, so a later trip does not try to stop a finished routine.
  recovery_ = nullptr;
  Hub::emit(HubEvent::EnableControls);
  // The controller may have been destroyed during the wait, so the reference is looked up again;
  // the controls return either way.
  if (CarryAnimationController* c = carry.Get()) c->SetDisabled(false);
}

}  // namespace ps
