/*
 * Takes a pickup from its first feedback to its destruction. OnEnter switches the pad off and
 * hands the box to onEnterAction, after which the box stays until Dissapear is called. Dissapear
 * starts a routine that waits until the pad is no longer in use, plays the exit feedback and
 * destroys the object after kDestroyDelay.
 */
#include "progression/boost_box.h"

#include "engine/feedback/feedback_player.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/enter_zone.h"

namespace ps {
namespace {

void PlayIfSet(const Ref<FeedbackPlayer>& feedback) {
  if (FeedbackPlayer* f = feedback.Get()) f->Play();
}

}  // namespace

const char* MoneyBoxTypeName(MoneyBoxType type) {
  switch (type) {
    case MoneyBoxType::CashBurst:
      return "CashBurst";
    case MoneyBoxType::MoneyRain:
      return "MoneyRain";
    case MoneyBoxType::SpeedBoost:
      return "SpeedBoost";
  }
  return "CashBurst";
}

void BoostBox::Start() { PlayIfSet(onStartFeedback); }

void BoostBox::OnEnter() {
  // A disappearance still waiting for the pad is cancelled here, or it would remove the box under
  // its open menu. Clearing disappearing_ lets a later Dissapear start a new routine.
  if (dissapearRoutine) StopRoutine(dissapearRoutine);
  dissapearRoutine = {};
  disappearing_ = false;
  entered = true;
  SwitchPadOff();
  PlayIfSet(hideZonesFeedback);
  if (onEnterAction) onEnterAction(*this);
}

void BoostBox::SwitchPadOff() {
  if (EnterZone* pad = enterZone.Get()) pad->gameObject().SetActive(false);
}

void BoostBox::Dissapear() {
  if (disappearing_) return;  // going already
  disappearing_ = true;
  dissapearRoutine = StartRoutine(DissapearRoutine());
}

Routine BoostBox::DissapearRoutine() {
  while (enterZone && enterZone->gameObject().activeInHierarchy() && enterZone->IsInUse()) co_await NextFrame();
  // An entered box has done both steps in OnEnter; repeating them would play the feedback twice.
  if (!entered) {
    PlayIfSet(hideZonesFeedback);
    SwitchPadOff();
  }
  PlayIfSet(onExitFeedback);
  world().Destroy(gameObject(), kDestroyDelay);
}

void BoostBox::SetCountdown(float value) {
  if (!countdownRenderer)
    if (MeshRenderer* own = gameObject().GetComponent<MeshRenderer>()) countdownRenderer = *own;
  if (MeshRenderer* renderer = countdownRenderer.Get()) renderer->material.value = value;
}

float BoostBox::Countdown() const {
  const MeshRenderer* renderer = countdownRenderer.Get();
  return renderer ? renderer->material.value : 0;
}

}  // namespace ps
