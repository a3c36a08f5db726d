/*
 * Blocks an upgrade pad by disabling its collider and hiding some of its children. ActivateCheat
 * applies this and starts a routine that keeps the collider off; RemoveCheat undoes it and
 * destroys the component.
 */
#include "progression/tutorial_cheater.h"

#include "engine/physics/collider.h"
#include "engine/routines/routine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/upgrader.h"
#include "framework/hub.h"

namespace ps {

// Fills only references that are still unset, so repeated calls from Start, ActivateCheat and
// RemoveCheat do no harm.
void TutorialCheater::Find() {
  if (!pad) {
    if (auto* upgrader = gameObject().GetComponent<Upgrader>()) pad = *upgrader;
  }
  if (!padCollider && pad) {
    if (auto* collider = pad->gameObject().GetComponent<Collider>()) padCollider = *collider;
  }
}

void TutorialCheater::Start() { Find(); }

void TutorialCheater::ShowChildren(bool shown) {
  Upgrader* upgrader = pad.Get();
  if (!upgrader) return;
  for (const std::string& name : hiddenChildren)
    if (Transform* child = upgrader->transform().Find(name)) child->gameObject().SetActive(shown);
}

void TutorialCheater::ActivateCheat() {
  Find();
  activated = true;
  if (!pad) return;
  if (Collider* collider = padCollider.Get()) collider->SetEnabled(false);
  ShowChildren(false);
  Hub::emit(HubEvent::InterruptPlayer);
  if (!keepOff_) keepOff_ = StartRoutine(KeepColliderOff());
}

Routine TutorialCheater::KeepColliderOff() {
  while (activated) {
    co_await EndOfFrame();
    if (!activated) break;
    // Repeated every frame, so a collider that other code enables meanwhile is switched off again.
    if (Collider* collider = padCollider.Get()) collider->SetEnabled(false);
  }
}

void TutorialCheater::RemoveCheat() {
  Find();
  // A blocker that was never applied leaves the pad's collider and children as they are.
  if (activated && pad) {
    if (Collider* collider = padCollider.Get()) collider->SetEnabled(true);
    ShowChildren(true);
  }
  activated = false;
  if (keepOff_) StopRoutine(keepOff_);
  world().Destroy(*this);
}

}  // namespace ps
