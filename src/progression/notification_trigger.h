#pragma once
// A floor zone that shows a short notice when the player walks into it, at most once in a cooldown of game
// time counted from the application's start.
#include "engine/scene/component.h"
#include "ui/notification_ui.h"

namespace ps {

class Collider;

class NotificationTrigger : public Component {
 public:
  NotificationType notificationType = NotificationType::Undefined;  // scene data
  float cooldownDuration = 3;                                       // seconds
  float lastTime = 0;  // game time of the last notice; none before the first cooldown has passed

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ps
