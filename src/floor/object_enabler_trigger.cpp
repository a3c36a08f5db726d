/*
 * Hides the target at start, then shows it when a collider tagged Player enters and hides it when
 * one leaves; an unset target is ignored.
 */
#include "floor/object_enabler_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"

namespace ps {

void ObjectEnablerTrigger::Start() {
  if (target) target->SetActive(false);
}

void ObjectEnablerTrigger::OnTriggerEnter(Collider& other) {
  if (target && other.gameObject().CompareTag("Player")) target->SetActive(true);
}

void ObjectEnablerTrigger::OnTriggerExit(Collider& other) {
  if (target && other.gameObject().CompareTag("Player")) target->SetActive(false);
}

}  // namespace ps
