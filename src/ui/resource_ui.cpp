/*
 * Turns hub events into what the HUD shows. Start finds the elements, records their styled
 * colours, subscribes and draws the stored values. A purchase emits the new total, which
 * OnMoneyChange draws and compares with the previous one to decide on a pop; a refused purchase
 * emits the event that flashes and shakes the money display. Experience is drawn by
 * RefreshExperience, which animates from the progress it last drew to the current one. Elements
 * that were not found are skipped.
 */
#include "ui/resource_ui.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_document_component.h"
#include "engine/ui/ui_panel.h"
#include "floor/experience_manager.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/stored_money.h"
#include "ui/money_text.h"
#include "ui/ui.h"

namespace ps {

std::string ResourceUI::MoneyToString(int64_t amount) { return ps::MoneyToString(amount); }

int64_t ResourceUI::MoneyStringToLong(std::string_view text) { return ps::MoneyStringToLong(text); }

bool ResourceUI::TryBuyWithMoney(int64_t price) {
  const int64_t money = StoredMoney();
  // A price equal to the money is accepted and leaves 0.
  if (money < price) {
    Hub::emit(HubEvent::BuyNotEnoughMoney);
    return false;
  }
  // Sends the new total, not the price: 500 less 120 sends 380. OnMoneyChange reads the payload as
  // int64_t, so the type has to stay the same on both sides.
  Hub::emit(HubEvent::MoneyChange, HubPayload{money - price});
  return true;
}

bool ResourceUI::HideForAds() {
  const Ui* ui = Ui::Instance();
  return ui && ui->hideForAds;
}

void ResourceUI::Start() {
  auto* doc = gameObject().GetComponent<UiDocumentComponent>();
  if (!doc || !doc->document()) return;
  // Resolve the sheets now, so that the colours recorded below are the styled ones.
  doc->document()->Update(world().Get<UiPanel>().panelSize());
  UiElement& root = doc->root();
  if (UiElement* display = root.Q("MoneyDisplay")) moneyLabelRoot_ = display->Q("Money");
  if (moneyLabelRoot_) moneyLabel_ = moneyLabelRoot_->Q<Label>("Value");
  if (moneyLabel_) moneyLabelColor_ = moneyLabel_->resolvedStyle().color;
  if (UiElement* display = root.Q("AdsTicketsDisplay")) adsTicketsRoot_ = display->Q("Tickets");
  if (adsTicketsRoot_) adsTicketsLabel_ = adsTicketsRoot_->Q<Label>("Value");
  adsTicketsExtraSpace_ = root.Q("AdsTicketsExtraSpace");
  if (HideForAds()) {
    if (moneyLabelRoot_) moneyLabelRoot_->SetDisplayed(false);
    if (adsTicketsRoot_) adsTicketsRoot_->SetDisplayed(false);
  }
  Hub::on(HubEvent::MoneyChange, HubListener(this, &ResourceUI::OnMoneyChange));
  Hub::on(HubEvent::AdsTicketsChange, HubListener(this, &ResourceUI::OnAdsTicketsChange));
  Hub::on(HubEvent::BuyNotEnoughMoney, HubListener(this, &ResourceUI::NotEnoughMoney));
  UiElement* topPanel = root.Q("TopPanel");
  if (topPanel && HideForAds()) topPanel->SetDisplayed(false);
  const DataHandler* data = DataHandler::Instance();
  // Draws the stored total without touching lastMoney_, so this first display does not count as a
  // gain.
  if (data && data->Has(DataType::Money, DataFormatType::Long)) RefreshMoney(data->GetLong(DataType::Money));
  if (data && data->Has(DataType::AdsTickets, DataFormatType::Int))
    RefreshAdsTickets(data->GetInt(DataType::AdsTickets));
  if (topPanel) experienceBar_ = topPanel->Q<ProgressBar>("ExperienceProgressBar");
  // Without the bar, the experience events are not subscribed to at all; money and tickets are
  // already wired up by now.
  if (!experienceBar_) return;
  // The colour each flash returns to, read once here because a later read could catch a flash
  // halfway.
  if (UiElement* fill = experienceBar_->GetBar()) experienceBarOriginalColor_ = fill->resolvedStyle().backgroundColor;
  experienceLabel_ = topPanel->Q<Label>("ExperienceLabel");
  experienceIcon_ = topPanel->Q("ExperienceIcon");
  Hub::on(HubEvent::ExperienceChange, HubListener(this, &ResourceUI::OnExperienceChange));
  if (FocusHandler* focus = FocusHandler::Instance())
    focus->OnEnterChanged.Add(this, [this](bool) { RefreshExperience(); });
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &ResourceUI::RefreshExperience));
}

void ResourceUI::RefreshMoney(int64_t amount) {
  if (moneyLabel_) moneyLabel_->SetText(MoneyToString(amount));
}

void ResourceUI::OnMoneyChange(const HubPayload& payload) {
  const int64_t total = PayloadAs<int64_t>(payload);
  RefreshMoney(total);
  // The first total heard is the stored one arriving, not a gain; a fall never pops.
  if (lastMoney_ != 0 && total - lastMoney_ >= 1) MoneyReceived(total - lastMoney_);
  // Updated on falls too, so the next gain is measured from the lowered total: after 500 and 380,
  // a total of 400 pops for 20.
  lastMoney_ = total;
}

void ResourceUI::MoneyReceived(int64_t change) {
  if (!moneyLabelRoot_) return;
  // A gain of 25 pops to 1.2 + 0.3 * 0.25 = 1.275; gains of 100 and more stop at 1.5.
  const float s = kPopBase + kPopExtra * std::min(static_cast<float>(change) / kPopFullGain, 1.0f);
  Ref<UiElement> root = moneyLabelRoot_;
  root->SetScale(Vec2{s});
  world()
      .Get<Tweens>()
      .To([root] { return root ? root->resolvedStyle().scale : Vec2{1}; },
          [root](Vec2 v) {
            if (root) root->SetScale(v);
          },
          Vec2{1}, kPopSeconds)
      .StartAt(Vec2{s})
      .SetTarget(*root);
}

void ResourceUI::NotEnoughMoney() {
  Tweens& tweens = world().Get<Tweens>();
  if (moneyLabel_) {
    Ref<Label> label = moneyLabel_;
    tweens
        .To(
            [] {
              return Color{1, 0, 0, 1};
            },
            [label](Color c) {
              if (label) label->SetColor(c);
            },
            moneyLabelColor_, kPopSeconds)
        .StartAt(Color{1, 0, 0, 1})
        .SetTarget(*label);
  }
  // Finishes a running shake first, so that repeated refusals do not start a new one from a
  // displaced offset.
  if (shakeTween_) shakeTween_->Complete();
  if (!moneyLabelRoot_) return;
  // The offset lives here: the resolved style lags a frame behind what the last shake wrote.
  Ref<UiElement> root = moneyLabelRoot_;
  // Both references are tested inside the callbacks, as this component or the element may go away
  // while the shake runs.
  Ref<ResourceUI> self(*this);
  auto get = [self] { return self ? self->shakeOffset_ : Vec3{0}; };
  auto set = [root, self](Vec3 v) {
    if (self) self->shakeOffset_ = v;
    if (root) root->SetTranslate(Length::Px(v.x), Length::Px(v.y));
  };
  shakeTween_ = tweens.Shake(get, set, kShakeSeconds, Vec3{kShakeStrength, kShakeStrength, 0}, kShakeVibrato,
                             kShakeRandomness, true);
}

void ResourceUI::OnAdsTicketsChange(const HubPayload& payload) { RefreshAdsTickets(PayloadAs<int32_t>(payload)); }

void ResourceUI::RefreshAdsTickets(int32_t count) {
  if (adsTicketsLabel_) adsTicketsLabel_->SetText(std::to_string(count));
  if (adsTicketsRoot_) adsTicketsRoot_->SetDisplayed(count > 0);
  if (adsTicketsExtraSpace_) adsTicketsExtraSpace_->SetDisplayed(count > 0);
}

// The title is set only here; refreshes caused by focus or by the end of a level-up leave it
// alone.
void ResourceUI::OnExperienceChange(const HubPayload& payload) {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (experience && experienceLabel_) experienceLabel_->SetText(experience->GetTitle(PayloadAs<int32_t>(payload)));
  RefreshExperience();
}

void ResourceUI::SetBar(float shown) {
  if (experienceBar_) experienceBar_->SetValue(shown);
}

void ResourceUI::RefreshExperience() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || !experienceBar_) return;
  if (experienceIcon_) experienceIcon_->SetBackgroundImage(experience->GetLastIcon(experience->GetLevel()));
  const float p = experience->GetProgressToNextLevel();
  // A full level, or any progress while hidden for ads, is drawn as a full bar at once, without
  // flash or fill.
  if (p >= 1 || HideForAds()) {
    SetBar(1);
    return;
  }
  // Refreshes also come from focus changes, so unchanged progress must not replay the flash.
  if (p == lastProgress_) return;
  Tweens& tweens = world().Get<Tweens>();
  // Flash and fill are both registered on the bar element, although the flash colours its child,
  // so this one call ends both before new ones start.
  tweens.Kill(*experienceBar_);
  if (UiElement* fill = experienceBar_->GetBar()) {
    Ref<UiElement> fillRef(*fill);
    tweens
        .To([c = experienceBarFlashColor] { return c; },
            [fillRef](Color c) {
              if (fillRef) fillRef->SetBackgroundColor(c);
            },
            experienceBarOriginalColor_, kPopSeconds)
        .StartAt(experienceBarFlashColor)
        .SetTarget(*experienceBar_);
  }
  // The first fill starts from below zero; the bar clamps what it draws to nothing.
  Ref<ProgressBar> bar = experienceBar_;
  tweens
      .Float(lastProgress_, p, kPopSeconds,
             [bar](float v) {
               // Maps progress to the range above the sliver: 0 shows 0.05, 0.5 shows 0.525 and 1
               // shows 1. The initial -1 gives -0.9, which is drawn as 0.
               if (bar) bar->SetValue(std::max(0.0f, kBarSliver + (1 - kBarSliver) * v));
             })
      .SetTarget(*experienceBar_);
  // Records the target at once, not when the fill lands, so a refresh midway with the same
  // progress returns early and lets the fill run on.
  lastProgress_ = p;
}

}  // namespace ps
