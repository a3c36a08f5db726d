/*
 * Asks NotificationUI for the zone's notice when an object tagged Player enters and the cooldown
 * has passed.
 */
#include "progression/notification_trigger.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

void NotificationTrigger::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  const auto now = static_cast<float>(world().time().time);
  if (now - lastTime <= cooldownDuration) return;
  // The cooldown restarts even when there is no NotificationUI to show the notice.
  lastTime = now;
  if (NotificationUI* notices = NotificationUI::Instance()) notices->AddNotification(notificationType);
}

}  // namespace ps
