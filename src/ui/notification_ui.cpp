/*
 * Plays queued notices one after another. Hub events and direct callers only append to the queue;
 * one routine, launched by Start, takes the front entry, pops its label in, waits out its time and
 * pops it out. Every style is animated through the scale of one shared container. Start has to
 * find the labels and record a height before the routine can show anything.
 */
#include "ui/notification_ui.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "framework/game_handler.h"
#include "framework/hub.h"

namespace ps {

void NotificationUI::Start() {
  if (!uiDocument) uiDocument = gameObject().GetComponent<UiDocumentComponent>();
  // Lay the document out now, so that the label's own height can be recorded.
  if (uiDocument && uiDocument->document()) uiDocument->document()->Update(world().Get<UiPanel>().panelSize());
  UiElement* notifications = uiDocument && uiDocument->document() ? uiDocument->root().Q("Notifications") : nullptr;
  if (notifications) {
    container_ = notifications->Q("Container");
    successLabel_ = notifications->Q<Label>("SuccessLabel");
    infoLabel_ = notifications->Q<Label>("InfoLabel");
    warningLabel_ = notifications->Q<Label>("WarningLabel");
  }
  // Must come before the loop below, which sets the heights to 0. The info label's height serves
  // all three styles.
  if (infoLabel_) origHeight_ = infoLabel_->layout().height;
  for (const Ref<Label>& label : {successLabel_, infoLabel_, warningLabel_}) {
    if (!label) continue;
    label->SetDisplayed(false);
    label->SetHeight(Length::Px(0));
  }
  Hub::on(HubEvent::BuyNotEnoughMoney,
          HubListener(this, 1, [this](const HubPayload&) { AddNotification(NotificationType::NotEnoughMoney); }));
  Hub::on(HubEvent::TutorialIncomplete,
          HubListener(this, 2, [this](const HubPayload&) { AddNotification(NotificationType::TutorialIncomplete); }));
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &NotificationUI::OnLevelUpEnd));
  StartRoutine(HandleNotifications());
}

// Missing game or level data counts as not the last restaurant, so the notice still appears at the
// maximum level.
void NotificationUI::OnLevelUpEnd() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  const GameHandler* game = GameHandler::Instance();
  const bool last = game && game->commonLevelStats && game->commonLevelStats->IsLastRestaurantInGame();
  if (experience && experience->IsMaxLevel() && !last) AddNotification(NotificationType::NextRestaurantUnlocked);
}

// The first row of a type wins. The pointer leads into notificationsData and goes stale when that
// vector changes.
const NotificationData* NotificationUI::GetNotificationsData(NotificationType type) const {
  for (const NotificationData& row : notificationsData)
    if (row.type == type) return &row;
  return nullptr;
}

void NotificationUI::AddNotification(NotificationType type) {
  const NotificationData* row = GetNotificationsData(type);
  if (!row) return;
  // Reading time goes by the characters seen, not by the bytes of their encoding.
  const auto characters = std::count_if(row->text.begin(), row->text.end(),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  // The 17 characters of "Not enough money!" give 17 * 0.03 + 0.5 = 1.01 seconds.
  AddNotification(row->text, row->style, static_cast<float>(characters) * kSecondsPerChar + kBaseSeconds);
}

void NotificationUI::AddNotification(const std::string& text, NotificationStyle style, float duration) {
  const auto same = std::count_if(notificationQueue_.begin(), notificationQueue_.end(),
                                  [&](const Notificationevent& n) { return n.text == text; });
  // Only waiting notices count, by text alone. The one on screen has already left the queue, so
  // with a limit of 2 the same text can play three times in a row.
  if (same >= maxDublicates) return;
  notificationQueue_.push_back({style, text, duration});
}

Label* NotificationUI::GetLabel(NotificationStyle style) const {
  if (style == NotificationStyle::Success) return successLabel_.Get();
  if (style == NotificationStyle::Info) return infoLabel_.Get();
  return warningLabel_.Get();
}

Routine NotificationUI::HandleNotifications() {
  for (;;) {
    if (notificationQueue_.empty()) {
      co_await NextFrame();
      continue;
    }
    const Notificationevent notice = notificationQueue_.front();
    notificationQueue_.pop_front();
    ShowNotification(notice.text, notice.style);
    // The pop-in is added on top, so a duration of 1.01 seconds makes a wait of 1.21.
    co_await Seconds(notice.duration + tweenDuration);
    HideNotification(notice.style);
    // Counted from the start of the pop-out: 0.2 seconds of shrinking, then about 0.1 with nothing
    // shown. It must stay longer than tweenDuration, or the next ShowNotification would kill the
    // sequence before it hides the old label.
    co_await Seconds(kGapSeconds);
    co_await NextFrame();
  }
}

void NotificationUI::ShowNotification(const std::string& text, NotificationStyle style) {
  if (Label* label = GetLabel(style)) {
    label->SetText(text);
    // Undoes the zero height of a hidden label; without a measured height the layout decides.
    label->SetHeight(origHeight_ > 0 ? Length::Px(origHeight_) : Length::Auto());
    label->SetDisplayed(true);
  }
  if (!container_) return;
  Ref<UiElement> container = container_;
  container->SetScale(Vec2{kPoppedScale});
  if (notificationTween_) notificationTween_->Kill();
  notificationTween_ = world()
                           .Get<Tweens>()
                           .Float(kPoppedScale, 1, tweenDuration,
                                  [container](float s) {
                                    if (container) container->SetScale(Vec2{s});
                                  })
                           .SetEase(Ease::OutBack)
                           .SetTarget(*container);
}

// The label is hidden only after the shrink, by the sequence's callback, or at once when there is
// no container to shrink. The container stays at kPoppedScale until the next ShowNotification.
void NotificationUI::HideNotification(NotificationStyle style) {
  Ref<Label> label = GetLabel(style);
  auto done = [label] {
    if (!label) return;
    label->SetDisplayed(false);
    label->SetHeight(Length::Px(0));
  };
  if (!container_) {
    done();
    return;
  }
  Ref<UiElement> container = container_;
  Tweens& tweens = world().Get<Tweens>();
  Tween& out = tweens
                   .Float(1, kPoppedScale, tweenDuration,
                          [container](float s) {
                            if (container) container->SetScale(Vec2{s});
                          })
                   .SetEase(Ease::InBack);
  Sequence& seq = tweens.NewSequence();
  seq.Append(out).AppendCallback(done);
  notificationTween_ = seq.SetTarget(*container);
}

}  // namespace ps
