/*
 * Finds the listener in Start or SetTarget and holds it as a Component reference, which target()
 * casts back for each contact. With no listener the contact is ignored.
 */
#include "floor/collision_notifier.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace ps {

void CollisionNotifier::Start() {
  target_ = targetListener ? dynamic_cast<Component*>(targetListener->GetComponent<ICollisionListener>()) : nullptr;
  if (!target_) LogError("CollisionNotifier: Target listener does not implement ICollisionListener");
}

void CollisionNotifier::SetTarget(GameObject& object) {
  targetListener = object;
  target_ = dynamic_cast<Component*>(object.GetComponent<ICollisionListener>());
}

void CollisionNotifier::OnTriggerEnter(Collider& other) {
  if (ICollisionListener* listener = target()) listener->OnNotifierTriggerEnter(other);
}

}  // namespace ps
