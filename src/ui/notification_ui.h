#pragma once
// Short notices at one place of the HUD, one at a time, first in first out: "Not enough money!", "Next
// restaurant unlocked!". Each style (success, info, warning) has its own label; a notice pops in, stays for a
// time that grows with its length, and pops out.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_document_component.h"
#include "framework/singleton.h"

namespace ps {

enum class NotificationType {
  Undefined = 0,
  Compliment1 = 1,
  NotEnoughMoney = 2,
  TutorialIncomplete = 3,
  MoreExperienceNeeded = 4,
  NextRestaurantUnlocked = 5,
  DeliveryOrderNew = 6,
};

enum class NotificationStyle { Success = 0, Info = 1, Warning = 2 };

struct NotificationData {
  NotificationType type = NotificationType::Undefined;
  std::string text;
  NotificationStyle style = NotificationStyle::Info;
};

struct Notificationevent {
  NotificationStyle style = NotificationStyle::Info;
  std::string text;
  float duration = 0;  // seconds on screen after the pop-in
};

class NotificationUI : public SingletonBehavior<NotificationUI> {
 public:
  Ref<UiDocumentComponent> uiDocument;  // this object's own document when unset
  std::vector<NotificationData> notificationsData;
  int maxDublicates = 2;  // most queued notices with one text

  static constexpr float tweenDuration = 0.2f;     // pop in, pop out
  static constexpr float kSecondsPerChar = 0.03f;  // reading time of a notice by kind
  static constexpr float kBaseSeconds = 0.5f;
  static constexpr float kGapSeconds = 0.3f;  // after a pop-out begins, before the next notice
  static constexpr float kPoppedScale = 0.001f;

  void Awake() override { RegisterInstance(); }
  void Start() override;

  void AddNotification(NotificationType type);
  void AddNotification(const std::string& text, NotificationStyle style, float duration);
  const NotificationData* GetNotificationsData(NotificationType type) const;
  Label* GetLabel(NotificationStyle style) const;

  const std::deque<Notificationevent>& queue() const { return notificationQueue_; }
  UiElement* container() const { return container_.Get(); }

 private:
  Routine HandleNotifications();
  void ShowNotification(const std::string& text, NotificationStyle style);
  void HideNotification(NotificationStyle style);
  void OnLevelUpEnd();

  Ref<Label> successLabel_, infoLabel_, warningLabel_;
  Ref<UiElement> container_;
  TweenRef notificationTween_;
  float origHeight_ = 0;
  std::deque<Notificationevent> notificationQueue_;
};

}  // namespace ps
