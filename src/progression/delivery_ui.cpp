/*
 * Keeps the HUD button and the modal in step with the running order, which is read from
 * DeliveryManager on each refresh and not copied. Awake looks up the elements, Start wires them
 * and subscribes to DeliveryStart, and from then on the order pushes changes in through SetTimers,
 * RefreshDeliveryData, EnableCollect and DeliveryEnded. Two flags decide what the player sees:
 * deliveryActive while an order runs and collectable while a reward waits. The modal's life hangs
 * on focusId, which is set from the focus request until Close. The payout is read back from the
 * reward label, so the text on screen is what gets paid.
 */
#include "progression/delivery_ui.h"

#include <cmath>
#include <utility>

#include "ads/ads_handler.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "floor/item_type.h"
#include "framework/focus_handler.h"
#include "framework/hub.h"
#include "framework/menu_focus.h"
#include "framework/stored_money.h"
#include "progression/delivery_manager.h"
#include "ui/ads_button.h"
#include "ui/money_spawner_ui.h"
#include "ui/progress_bar.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"
#include "ui/ui_util.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

constexpr Color kFastColor{0, 1, 0, 1};
constexpr Color kSlowColor{1, 1, 1, 1};
constexpr int kSecondsPerMinute = 60;

// A missing element is logged once here and comes back as an empty Ref. Users of the fields test
// Get() first, so a HUD without that element loses one feature and keeps the rest.
template <class T>
Ref<T> Find(UiElement* root, const char* name) {
  T* found = root ? root->Q<T>(name) : nullptr;
  if (!found) LogError("DeliveryUI: the HUD has no \"{}\"", name);
  return found ? Ref<T>(*found) : Ref<T>();
}

// The first button inside a named element (or the element itself when it is one).
template <class T>
Ref<T> FindButtonIn(UiElement* root, const char* name) {
  UiElement* holder = root ? root->Q(name) : nullptr;
  // A failed cast, or a null holder, gives null here, and the search then goes on among the
  // holder's descendants.
  T* button = dynamic_cast<T*>(holder);
  if (!button && holder) button = holder->Q<T>();
  if (!button) LogError("DeliveryUI: the HUD has no button in \"{}\"", name);
  return button ? Ref<T>(*button) : Ref<T>();
}

void Show(const Ref<UiElement>& element, bool shown) {
  if (UiElement* e = element.Get()) e->SetDisplayed(shown);
}

// Pads the digits before the sign is put back, so 5 gives "05", -5 gives "-05" and 130 stays
// "130".
std::string TwoDigits(int64_t value) {
  std::string text = std::to_string(value < 0 ? -value : value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return value < 0 ? "-" + text : text;
}

}  // namespace

// ---------------------------------------------------------------- the goods slots

std::map<ItemType, Ref<UiElement>> DeliveryUI::InitDeliveryIcons(UiElement& root,
                                                                 const std::vector<DeliveryOption>& options) {
  std::map<ItemType, Ref<UiElement>> slots;
  size_t next = 0;
  for (const auto& child : root.children()) {
    UiElement& slot = *child;
    // With five slots and three options, the first three slots are shown and the last two hidden.
    // The hidden ones get no entry in the map.
    if (next >= options.size()) {
      slot.SetDisplayed(false);
      continue;
    }
    const DeliveryOption& option = options[next++];
    slot.SetDisplayed(true);
    // An option without an icon leaves the slot's earlier background in place, which matters
    // because the same slots are filled again for the next order.
    if (UiElement* icon = slot.Q("Icon"); icon && option.icon) icon->SetBackgroundImage(option.icon);
    slots[option.itemType] = Ref<UiElement>(slot);
  }
  // Kinds beyond the last slot get no entry either, so SetDeliveryData logs an error for each of
  // them on every refresh.
  if (next < options.size())
    LogWarning("DeliveryUI: {} goods ordered but only {} slots to show them", options.size(), next);
  return slots;
}

void DeliveryUI::SetDeliveryData(const std::map<ItemType, Ref<UiElement>>& slots,
                                 const std::vector<DeliveryItemData>& lines) {
  for (const DeliveryItemData& line : lines) {
    const auto found = slots.find(line.itemType);
    UiElement* slot = found == slots.end() ? nullptr : found->second.Get();
    if (!slot) {
      LogError("Delivery item {} not found", ItemTypeName(line.itemType));
      continue;
    }
    // Also guards the division below against a zero amount.
    if (line.amount <= 0) {
      LogError("Delivery item amount is 0 or less");
      continue;
    }
    if (auto* amount = slot->Q<Label>("Amount")) amount->SetText("x " + std::to_string(line.amount));
    // The casts keep the fraction: 3 dropped of 4 ordered gives 0.75, where integer division would
    // give 0.
    if (auto* bar = slot->Q<ProgressBar>())
      bar->SetValue(static_cast<float>(line.currentAmount) / static_cast<float>(line.amount));
  }
}

// Both parts are cut, not rounded: 125.9 gives 125 whole seconds, so 2 minutes, and a remainder of
// 5.9 cut to 5, which reads "2:05".
std::string DeliveryUI::TimerText(float remaining) {
  const int64_t whole = SaturateToInt64(std::trunc(remaining));
  const int64_t minutes = whole / kSecondsPerMinute;
  const int64_t seconds = SaturateToInt64(std::trunc(std::fmod(remaining, static_cast<float>(kSecondsPerMinute))));
  return std::to_string(minutes) + ":" + TwoDigits(seconds);
}

// ---------------------------------------------------------------- moments

void DeliveryUI::Awake() {
  RegisterInstance();
  FindElements();
  if (AdsButton* ads = collectButtonAds.Get()) ads->InitInGame();
}

void DeliveryUI::FindElements() {
  UiElement* document = nullptr;
  if (const Ui* ui = Ui::Instance()) document = ui->rootElement();
  deliveryMenu = Find<UiElement>(document, "DeliveryMenu");
  // The modal's parts are searched below the menu and not in the whole document. If the menu
  // itself is missing, each of these lookups logs its own error and stays empty.
  UiElement* modal = deliveryMenu.Get();
  itemsRoot = Find<UiElement>(modal, "ItemsRoot");
  reward = Find<Label>(modal, "Reward");
  completedReward = Find<Label>(modal, "CompletedReward");
  rewardMultiplier = Find<Label>(modal, "RewardMultiplier");
  fastDeliveryInfo = Find<UiElement>(modal, "FastDeliveryInfo");
  fastTimerLabelRoot = Find<UiElement>(modal, "FastTimerLabelRoot");
  uncompletedRoot = Find<UiElement>(modal, "UncompletedRoot");
  completedRoot = Find<UiElement>(modal, "CompletedRoot");
  timerModalLabel = Find<Label>(modal, "TimerModalLabel");
  // The same name is looked up twice: the root is what gets shown and hidden, the button inside it
  // takes the click.
  closeButtonRoot = Find<UiElement>(modal, "CloseButton");
  closeButton = FindButtonIn<Button>(modal, "CloseButton");
  collectButton = FindButtonIn<Button>(modal, "CollectButton");
  collectButtonAds = FindButtonIn<AdsButton>(modal, "CollectButtonAds");
  openDeliveryButton = Find<UiElement>(document, "OpenDeliveryButton");
  openButton = FindButtonIn<Button>(document, "OpenDeliveryButton");
  notificationDot = Find<UiElement>(openDeliveryButton.Get(), "NotificationDot");
  timerUiLabel = Find<Label>(document, "TimerUiLabel");
}

void DeliveryUI::Start() {
  Show(deliveryMenu, false);
  Show(closeButtonRoot, true);
  WireButtons();
  Show(openDeliveryButton, false);
  Show(notificationDot, false);
  StartBreathing();
  Hub::on(HubEvent::DeliveryStart, HubListener(this, &DeliveryUI::OnDeliveryStart));
  // Remembered so that OnDestroy unsubscribes only if Start got as far as subscribing.
  subscribed_ = true;
  if (FocusHandler* focus = FocusHandler::Instance()) {
    const Ref<DeliveryUI> self(this);
    focus->OnEnterChanged.Add(this, [self](bool enterAble) {
      DeliveryUI* s = self.Get();
      if (!s) return;
      // viewOpen must change before TryShowOpenButton runs, because that method reads it.
      s->viewOpen = !enterAble;
      if (enterAble)
        s->TryShowOpenButton();
      else
        Show(s->openDeliveryButton, false);
    });
  }
}

void DeliveryUI::OnDestroy() {
  if (subscribed_) Hub::off(HubEvent::DeliveryStart, HubListener(this, &DeliveryUI::OnDeliveryStart));
  // A modal open when the scene ends must not leave its focus held for ever.
  if (IsOpen()) FocusHandler::ReleaseFocus(focusId);
}

void DeliveryUI::WireButtons() {
  // The handlers hold a Ref and look the screen up at each click, so a click that comes after the
  // screen is gone does nothing.
  const Ref<DeliveryUI> self(this);
  if (Button* close = closeButton.Get())
    close->clicked = [self] {
      DeliveryUI* s = self.Get();
      if (!s || !s->IsOpen()) return;
      if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
      s->Close();
    };
  if (Button* open = openButton.Get())
    open->clicked = [self] {
      DeliveryUI* s = self.Get();
      if (!s || s->IsOpen()) return;
      if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
      s->Open();
    };
  if (Button* collect = collectButton.Get())
    collect->clicked = [self] {
      DeliveryUI* s = self.Get();
      // Collect clears collectable, so a second click pays nothing. The advert flag blocks the
      // plain payout while an advert or the count-up after it is still running.
      if (!s || !s->collectable || !s->IsOpen() || s->advertPending_) return;
      if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
      s->Collect();
      s->Close();
    };
  if (AdsButton* ads = collectButtonAds.Get())
    ads->clicked = [self] {
      if (DeliveryUI* s = self.Get()) s->CollectWithAdvert();
    };
}

// One cycle is the yoyo loops followed by a pause, repeated without end. The loop count has to
// stay even: with 4 the scale goes out, back, out, back and rests at its normal size during the
// pause, while an odd count would leave the button enlarged.
void DeliveryUI::StartBreathing() {
  UiElement* button = openDeliveryButton.Get();
  if (!button) return;
  Tweens& tweens = world().Get<Tweens>();
  Sequence& breath = tweens.NewSequence();
  breath
      .Append(
          UiUtil::BreathElement(tweens, *button, kBreathSeconds, kBreathScale).SetLoops(kBreathLoops, LoopType::Yoyo))
      .AppendInterval(kBreathPauseSeconds);
  breath.SetLoops(-1, LoopType::Restart).SetTarget(*button);
}

// ---------------------------------------------------------------- the order's calls

bool DeliveryUI::Fast() const {
  const DeliveryManager* order = DeliveryManager::Instance();
  return order && order->fastDelivery;
}

// Resets the screen for a new order. The icons must be rebuilt before the data, since
// RefreshDeliveryIcons fills the slot map that RefreshDeliveryData writes through. The HUD button
// isn't shown here; it appears with the next SetTimers that has time left, or when a focus ends.
void DeliveryUI::OnDeliveryStart() {
  Show(closeButtonRoot, true);
  deliveryActive = true;
  collectable = false;
  RefreshRewardLabels();
  RefreshFastDelivery();
  HideButtons();
  RefreshDeliveryIcons();
  RefreshDeliveryData();
  RefreshCompleted();
}

// A waiting reward keeps the button available after the order has ended, so the player can still
// come back and collect.
void DeliveryUI::TryShowOpenButton() {
  const Ui* ui = Ui::Instance();
  const bool hidden = ui && ui->hideForAds;
  Show(openDeliveryButton, !viewOpen && (deliveryActive || collectable) && !hidden);
}

// Each call tests the button's visibility again, so it comes back by itself once an advert or
// another view no longer hides it.
void DeliveryUI::SetTimers(float remaining, bool fast) {
  if (remaining > 0)
    TryShowOpenButton();
  else
    Show(openDeliveryButton, false);
  const std::string text = TimerText(remaining);
  const Color color = fast ? kFastColor : kSlowColor;
  for (const Ref<Label>& label : {timerUiLabel, timerModalLabel})
    if (Label* l = label.Get()) {
      l->SetText(text);
      l->SetColor(color);
    }
  RefreshRewardLabels();
  RefreshFastDelivery();
}

void DeliveryUI::RefreshRewardLabels() {
  const DeliveryManager* order = DeliveryManager::Instance();
  if (!order) return;
  const int64_t amount = order->GetRewardAmount();
  if (Label* l = reward.Get()) l->SetText(ResourceUI::MoneyToString(amount));
  // With the default multiplier a reward of 1000 puts 1300 in the completed label while the order
  // is fast, and 1000 otherwise. The plain reward label shows the base amount in both cases.
  const float f = order->fastDelivery ? order->rewardIncomeMultiplierForFast : 1.0f;
  const int64_t collected = SaturateToInt64(std::trunc(f * static_cast<float>(amount)));
  if (Label* l = completedReward.Get()) l->SetText(ResourceUI::MoneyToString(collected));
}

void DeliveryUI::RefreshFastDelivery() {
  const DeliveryManager* order = DeliveryManager::Instance();
  const bool fast = Fast();
  Show(fastTimerLabelRoot, fast);
  Show(fastDeliveryInfo, fast);
  if (!order) return;
  const float bonus = (order->rewardIncomeMultiplierForFast - 1) * 100;
  // Rounding matters: 1.3f is slightly below 1.3, so the bonus comes out just under 30 and cutting
  // it would show "+29%".
  if (Label* l = rewardMultiplier.Get()) l->SetText("+" + TwoDigits(std::lround(bonus)) + "%");
}

void DeliveryUI::EnableCollect() {
  ShowButtons();
  collectable = true;
  Show(notificationDot, true);
  Show(closeButtonRoot, false);
}

// For a paid order collectable is already set, so the modal and the button stay for the payout.
// For an expired one the flag is cleared before Close, so that a TryShowOpenButton triggered by
// the released focus finds nothing to show.
void DeliveryUI::DeliveryEnded() {
  deliveryActive = false;
  if (!collectable) {
    if (IsOpen())
      Close();
    else
      Show(openDeliveryButton, false);
  }
  RefreshCompleted();
}

void DeliveryUI::RefreshCompleted() {
  Show(uncompletedRoot, !collectable);
  Show(completedRoot, collectable);
}

void DeliveryUI::RefreshDeliveryIcons() {
  const DeliveryManager* order = DeliveryManager::Instance();
  UiElement* root = itemsRoot.Get();
  if (!order || !root) return;
  itemElements = InitDeliveryIcons(*root, order->GetNeededDeliveryOptions());
}

void DeliveryUI::RefreshDeliveryData() {
  if (const DeliveryManager* order = DeliveryManager::Instance()) SetDeliveryData(itemElements, order->neededItems);
}

void DeliveryUI::ShowButtons() {
  if (Button* b = collectButton.Get()) b->SetDisplayed(true);
  if (AdsButton* b = collectButtonAds.Get()) b->SetDisplayed(true);
}

void DeliveryUI::HideButtons() {
  if (Button* b = collectButton.Get()) b->SetDisplayed(false);
  if (AdsButton* b = collectButtonAds.Get()) {
    b->SetDisplayed(false);
    b->StopTweens();
  }
}

// ---------------------------------------------------------------- the modal

void DeliveryUI::Open() {
  // One focus at a time: a second request would outlive Close and keep the player frozen.
  if (IsOpen()) {
    // If the focus is already held, the modal is brought up again; if it's still waiting, the
    // pending request will do that.
    if (FocusHandler::IsHolding(focusId)) OnModalFocusStart();
    return;
  }
  RequestMenuFocus(
      *this, [this] { OnModalFocusStart(); }, focusId);
}

void DeliveryUI::OnModalFocusStart() {
  if (!IsOpen()) return;  // closed before its turn came
  if (VirtualCamera* camera = focusCamera.Get()) Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(camera));
  if (AdsButton* ads = collectButtonAds.Get()) ads->Refresh();
  UiElement* menu = deliveryMenu.Get();
  // The check keeps a repeated Open from registering the same view twice.
  if (menu && !menu->displayed()) {
    menu->SetDisplayed(true);
    if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
  }
}

void DeliveryUI::Close() {
  FocusHandler::ReleaseFocus(focusId);
  // Marks the screen closed, which is what makes a late OnModalFocusStart return early.
  focusId = -1;
  if (AdsButton* ads = collectButtonAds.Get()) ads->StopTweens();
  Show(deliveryMenu, false);
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
  if (VirtualCamera* camera = focusCamera.Get()) Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(camera));
}

// Whoever changes the label's text changes the payout. Without a label the amount is 0, and
// without a spawner the money is credited directly, with no flying pieces.
void DeliveryUI::Collect() {
  const Label* label = completedReward.Get();
  const int64_t amount = label ? ResourceUI::MoneyStringToLong(label->text()) : 0;
  if (MoneySpawnerUI* spawner = MoneySpawnerUI::Instance())
    spawner->SpawnMoney(kPieces, amount);
  else
    CreditMoney(amount);
  Show(openDeliveryButton, false);
  collectable = false;
  Show(notificationDot, false);
}

void DeliveryUI::CollectWithAdvert() {
  if (!collectable || !IsOpen() || advertPending_) return;
  // Stays set until the advert fails or the count-up ends, which keeps both collect paths shut in
  // between.
  advertPending_ = true;
  const Ref<DeliveryUI> self(this);
  auto doubled = [self](bool success) {
    DeliveryUI* s = self.Get();
    if (!s) return;
    // The state is tested again because the modal may have been closed while the advert ran.
    // Clearing the flag lets the player use either button again.
    if (!success || !s->collectable || !s->IsOpen()) {
      s->advertPending_ = false;
      return;
    }
    s->HideButtons();
    // Collect waits for the count-up to finish, because it pays whatever the label reads at that
    // moment.
    s->StartRoutine(
        UiUtil::IncreaseRewardLabel(s->world().Get<Tweens>(), kDoubledMultiplier, s->completedReward, [self] {
          DeliveryUI* u = self.Get();
          if (!u) return;
          u->advertPending_ = false;
          u->Collect();
          u->Close();
        }));
  };
  AdsHandler::UseRewardedOrGrant(kRewardedLocation, doubled);
}

}  // namespace ps
