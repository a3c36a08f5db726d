/*
 * Runs one delivery order at a time, from the hub mark that may start it to the emptied sink after
 * the van has left. OnMark checks the conditions, SpawnDriver asks for the focus, and
 * HandleSpawning picks the items, creates the van and starts HandleTimer. From then on the sink's
 * incoming event, the clock and the van's calls all work on neededItems, whose lines hold the
 * amounts ordered and received. Of the two saved counters, timesShowed decides whether the
 * introduction plays, while timesDelivered sets the order's size and whether a fast bonus is
 * offered.
 */
#include "progression/delivery_manager.h"

#include <algorithm>
#include <utility>

#include "ads/analytics_parameters.h"
#include "ads/pelwick_handler.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_element.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/item.h"
#include "floor/item_data_manager.h"
#include "floor/selective_item_sink.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/serializable_json.h"
#include "framework/util.h"
#include "progression/delivery_driver.h"
#include "progression/delivery_ui.h"
#include "progression/tutorial_event_manager.h"
#include "ui/floating_ui.h"
#include "ui/notification_ui.h"

namespace ps {

// ---------------------------------------------------------------- the saved counters

std::string DeliveryManager::SaveId() const {
  // The restaurant type goes in front of the id, so each type of restaurant keeps its own
  // counters. Without a game handler the Tutorial type is used.
  const GameHandler* game = GameHandler::Instance();
  return std::string(RestaurantTypeName(game ? game->restaurantType : RestaurantType::Tutorial)) + saveDataId;
}

std::string DeliveryManager::WriteSavedData(const SavedData& data) {
  Json j;
  j["timesDelivered"] = data.timesDelivered;
  j["timesShowed"] = data.timesShowed;
  return j.dump();
}

DeliveryManager::SavedData DeliveryManager::ReadSavedData(const std::string* text) {
  SavedData data;
  const std::optional<Json> j = ReadObject(text);
  if (!j) {
    // Absent or empty text is the normal case of a first visit and passes silently; a warning is
    // left for text that is there but cannot be read.
    if (text && !text->empty()) LogWarning("DeliveryManager: unreadable saved counters, starting from none");
    return data;
  }
  ReadInt(*j, "timesDelivered", data.timesDelivered);
  ReadInt(*j, "timesShowed", data.timesShowed);
  return data;
}

void DeliveryManager::OnSaveData() {
  if (GameSaver* saver = GameSaver::Instance())
    saver->SetData(SaveId(), WriteSavedData({.timesDelivered = timesDelivered, .timesShowed = timesShowed}));
}

// ---------------------------------------------------------------- start

double DeliveryManager::Now() const { return world().time().time; }

void DeliveryManager::Awake() { RegisterInstance(); }

void DeliveryManager::Start() {
  // Both are hidden ahead of the noDelivery check, so a build without deliveries shows neither and
  // registers no listeners.
  if (GameObject* model = deliverySpotModel.Get()) model->SetActive(false);
  if (SelectiveItemSink* sink = deliverySink.Get()) sink->gameObject().SetActive(false);
  const DataHandler* data = DataHandler::Instance();
  if (data && data->buildSettings && data->buildSettings->noDelivery) return;

  if (SelectiveItemSink* sink = deliverySink.Get()) {
    const Ref<DeliveryManager> self(this);
    sink->OnItemIncoming.Add(this, [self](Item* item) {
      if (DeliveryManager* s = self.Get()) s->ItemIncomingToDeliverySink(item);
    });
  }
  baseReward = baseReward.Init();
  BuildSign();
  Hub::on(HubEvent::MarkBeforeInterstitial, HubListener(this, &DeliveryManager::OnMark));

  const GameSaver* saver = GameSaver::Instance();
  const SavedData saved = ReadSavedData(saver ? saver->GetData(SaveId()) : nullptr);
  timesDelivered = saved.timesDelivered;
  timesShowed = saved.timesShowed;
  // Registered after the counters were loaded. A save arriving earlier would overwrite the stored
  // counts with the unloaded ones.
  Hub::on(HubEvent::SaveData, HubListener(this, &DeliveryManager::OnSaveData));
  subscribed_ = true;

  // An order has been shown before, so the spot is restored right away, without the camera shots
  // of HandleSpawning.
  if (timesShowed > 0) {
    UnlockLocks();
    ShowSpotModel();
  }
}

void DeliveryManager::OnDestroy() {
  if (!subscribed_) return;
  Hub::off(HubEvent::MarkBeforeInterstitial, HubListener(this, &DeliveryManager::OnMark));
  Hub::off(HubEvent::SaveData, HubListener(this, &DeliveryManager::OnSaveData));
}

void DeliveryManager::UnlockLocks() {
  // A lock restored open from the saved progress is open already; opening it again would replay its reveal.
  for (const Ref<GenericLock>& lock : locksToUnlock)
    if (GenericLock* l = lock.Get(); l && !l->isUnlocked) l->Unlock(false);
}

// Activates the model at scale zero and grows it to full size, with OutBack carrying it slightly
// past 1 before it settles.
void DeliveryManager::ShowSpotModel() {
  GameObject* model = deliverySpotModel.Get();
  if (!model) return;
  model->SetActive(true);
  model->transform().SetLocalScale(Vec3{0});
  world().Get<Tweens>().Scale(model->transform(), 1.0f, kRevealSeconds).SetEase(Ease::OutBack);
}

// ---------------------------------------------------------------- when an order comes

void DeliveryManager::OnMark(const HubPayload& /*mark*/) {
  const ExperienceManager* experience = ExperienceManager::Instance();
  if (!experience || experience->GetLevel() < firstLevelToUse) return;
  if (Now() < lastDeliveryEnd + cooldownMinutes * kSecondsPerMinute) return;
  const TutorialEventManager* tutorial = TutorialEventManager::Instance();
  // The tutorial holds back orders just until the first one has been delivered; after that its
  // state no longer matters.
  if (timesDelivered <= 0 && tutorial && !tutorial->IsTutorialCompletedForLevel()) return;
  if (Now() < cooldownAfterAppLaunchMinutes * kSecondsPerMinute) return;
  // spawning_ covers the time between asking for the focus and the van's creation, when
  // currentDriver is still empty. Without it a second mark could queue a second order.
  if (currentDriver || spawning_) return;
  if (ActiveOptions().empty()) return;  // nothing this restaurant can make yet
  SpawnDriver();
}

void DeliveryManager::SpawnDriver() {
  FocusHandler* focus = FocusHandler::Instance();
  if (!focus) {
    LogError("DeliveryManager: no focus handler, the order cannot start");
    return;
  }
  spawning_ = true;
  // The request may be served later, so the callback holds a Ref and hands back an empty routine
  // if the manager is gone by then.
  const Ref<DeliveryManager> self(this);
  focus->RequestDelayableFocus(
      [self]() -> Routine {
        if (DeliveryManager* s = self.Get()) return s->HandleSpawning();
        return Routine();
      },
      kSpawnHoldSeconds, /*controllable=*/false, /*enterAble=*/false, /*blockInterstitial=*/true);
}

Routine DeliveryManager::HandleSpawning() {
  // The options may have changed while the start waited for its turn.
  if (ActiveOptions().empty() || currentDriver) {
    spawning_ = false;
    co_return;
  }
  // Kept in a local because it steers several steps across the waits below, while timesShowed
  // itself goes up at the end.
  const bool firstOrder = timesShowed == 0;
  if (firstOrder) {
    UnlockLocks();
    if (VirtualCamera* camera = focusCameraSpot.Get()) Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(camera));
    co_await Seconds(kSpotShotSeconds);
    ShowSpotModel();
  }

  if (NotificationUI* notices = NotificationUI::Instance())
    notices->AddNotification(NotificationType::DeliveryOrderNew);
  // The lines have to be chosen first: the sink's whitelist and the icons are both built from
  // neededItems.
  ChooseItemTypes();
  SetSink();
  if (UiElement* root = itemsRoot.Get()) {
    itemElements = DeliveryUI::InitDeliveryIcons(*root, GetNeededDeliveryOptions());
    DeliveryUI::SetDeliveryData(itemElements, neededItems);
  }
  ShowSign(true);
  Transform* spawn = driverSpawnLocation.Get();
  GameObject& van = spawn ? world().Instantiate(driverTemplate, spawn->position(), spawn->rotation())
                          : world().Instantiate(driverTemplate);
  if (auto* driver = van.GetComponent<DeliveryDriver>()) {
    driver->manager = Ref<DeliveryManager>(*this);
    currentDriver = Ref<DeliveryDriver>(*driver);
  } else {
    LogError("DeliveryManager: the van template has no DeliveryDriver");
  }
  // Cleared after currentDriver was set, so no moment is left in which OnMark would find neither
  // of them.
  spawning_ = false;
  Hub::emit(HubEvent::DeliveryStart);

  if (firstOrder) {
    VirtualCamera* driverCamera = focusCameraDriver.Get();
    if (driverCamera) {
      driverCamera->follow = Ref<Transform>(van.transform());
      driverCamera->lookAt = Ref<Transform>(van.transform());
    }
    co_await Seconds(kFollowDriverSeconds);
    if (VirtualCamera* camera = focusCameraSpot.Get()) Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(camera));
    if (VirtualCamera* camera = focusCameraDriver.Get()) Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(camera));
    co_await Seconds(kDriverShotSeconds);
    if (VirtualCamera* camera = focusCameraDriver.Get()) {
      Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(camera));
      world().Destroy(camera->gameObject(), kDriverCameraLifeSeconds);
    }
  }

  // The first two orders, counted by deliveries made, open the order screen by themselves. The
  // very first needs no extra delay, as the camera shots have already taken up time.
  if (timesDelivered <= 1) {
    if (!firstOrder) co_await Seconds(kOpenScreenDelaySeconds);
    if (DeliveryUI* screen = DeliveryUI::Instance()) screen->Open();
  }

  // Until one order has been delivered there is no fast phase. The clock starts here, after the
  // shots and waits above, so they do not use up delivery time.
  fastDelivery = timesDelivered > 0;
  deliveryStarted = Now();
  StartRoutine(HandleTimer());
  // Counted last: a save made during the introduction still holds the old number, so an
  // interrupted introduction plays again.
  ++timesShowed;
}

// An option counts while its needEnabled object is active in the hierarchy; an unset or destroyed
// object rules it out. The pointers lead into options and are valid as long as that vector is not
// changed.
std::vector<const DeliveryOption*> DeliveryManager::ActiveOptions() const {
  std::vector<const DeliveryOption*> active;
  for (const DeliveryOption& option : options)
    if (const GameObject* needed = option.needEnabled.Get(); needed && needed->activeInHierarchy())
      active.push_back(&option);
  return active;
}

bool DeliveryManager::ChooseItemTypes() {
  std::vector<const DeliveryOption*> remaining = ActiveOptions();
  const int n = static_cast<int>(remaining.size());
  neededItems.clear();
  if (n == 0) return false;
  Random& random = world().random();
  // The upper bound is exclusive, hence n + 1. With few options an order may have a single kind;
  // from kFewOptions on it has at least two.
  const int k = n < kFewOptions ? random.Range(1, n + 1) : random.Range(2, n + 1);
  // Integer division makes the orders grow after every second delivery.
  const int d = timesDelivered / 2;
  for (int i = 0; i < k; ++i) {
    const int index = random.Range(0, static_cast<int>(remaining.size()));
    const ItemType kind = remaining[static_cast<size_t>(index)]->itemType;
    // Taking the chosen option out keeps the same one from being drawn twice.
    remaining.erase(remaining.begin() + index);
    // With n = 3 options, k = 2 kinds and 4 deliveries made, d is 2 and a falls between 12 and 17.
    // The line then asks for 12 / 2 + 1 = 7 up to 17 / 2 + 1 = 9 items. Dividing by k spreads the
    // work over the kinds, and the added one keeps an amount from being zero.
    const int a = random.Range(n * (d + 2), n * (d + 4));
    neededItems.push_back({.itemType = kind, .amount = a / k + 1, .currentAmount = 0});
  }
  return true;
}

void DeliveryManager::SetSink() {
  SelectiveItemSink* sink = deliverySink.Get();
  if (!sink) return;
  sink->whiteList.clear();
  for (const DeliveryItemData& line : neededItems) sink->whiteList.push_back(line.itemType);
}

// The result follows the order of options, not that of neededItems. The break stops one option
// from being added twice.
std::vector<DeliveryOption> DeliveryManager::GetNeededDeliveryOptions() const {
  std::vector<DeliveryOption> needed;
  for (const DeliveryOption& option : options)
    for (const DeliveryItemData& line : neededItems)
      if (line.itemType == option.itemType) {
        needed.push_back(option);
        break;
      }
  return needed;
}

void DeliveryManager::BuildSign() {
  FloatingUI* floating = FloatingUI::Instance();
  Transform* anchor = signAnchor.Get();
  if (!floating || !anchor || !signTemplate) return;
  if (!floating->AddFloatingItem(*anchor, signTemplate)) return;
  // The sign is built once at the start and stays hidden; ShowSign reveals it while an order runs.
  // Its icon root is remembered for HandleSpawning to fill.
  floating->SetVisibility(*anchor, false);
  if (const FloatingItem* sign = floating->Find(*anchor); sign && sign->element)
    if (UiElement* icons = sign->element->Q("ItemsRoot")) itemsRoot = Ref<UiElement>(*icons);
}

void DeliveryManager::ShowSign(bool visible) {
  FloatingUI* floating = FloatingUI::Instance();
  Transform* anchor = signAnchor.Get();
  if (floating && anchor && floating->Find(*anchor)) floating->SetVisibility(*anchor, visible);
}

// ---------------------------------------------------------------- the running order

Routine DeliveryManager::HandleTimer() {
  clockRunning_ = true;
  bool timeIsUp = false;
  while (clockRunning_) {
    if (timeIsUp) {
      clockRunning_ = false;
      // The last items may have come in during the final tick. The van then sees the complete
      // order in its own poll, so it must not be told to leave.
      if (AllItemsDelivered()) co_return;
      if (SelectiveItemSink* sink = deliverySink.Get()) sink->whiteList.clear();
      if (DeliveryUI* screen = DeliveryUI::Instance()) screen->DeliveryEnded();
      if (DeliveryDriver* driver = currentDriver.Get()) driver->Leave();
      co_return;
    }
    const double elapsed = Now() - deliveryStarted;
    const double fastLeft = fastDurationToCompleteMinutes * kSecondsPerMinute - elapsed;
    double remaining = 0;
    if (fastDelivery && fastLeft > 0) {
      remaining = fastLeft;
    } else {
      // Once the fast time has run out the bonus is gone for this order. The full duration counts
      // from the same start: with 2 fast minutes out of 5, the display goes from 0 to 180 seconds
      // at the two-minute mark.
      fastDelivery = false;
      remaining = durationToCompleteMinutes * kSecondsPerMinute - elapsed;
    }
    if (DeliveryUI* screen = DeliveryUI::Instance()) screen->SetTimers(static_cast<float>(remaining), fastDelivery);
    co_await Seconds(kClockTickSeconds);
    // Taken from the value shown before the wait, so a clock at zero stays visible for one tick,
    // in which items still count.
    timeIsUp = remaining <= 0;
  }
}

void DeliveryManager::ItemIncomingToDeliverySink(Item* item) {
  if (!item) return;
  auto line = std::find_if(neededItems.begin(), neededItems.end(),
                           [item](const DeliveryItemData& l) { return l.itemType == item->itemType; });
  // A kind the order has no line for (the sink's own setting let it in) counts for nothing.
  if (line == neededItems.end()) return;
  ++line->currentAmount;
  // A filled kind leaves the whitelist while the others stay. Erasing it again, should a surplus
  // item still arrive, changes nothing.
  if (line->currentAmount >= line->amount)
    if (SelectiveItemSink* sink = deliverySink.Get()) std::erase(sink->whiteList, line->itemType);
  DeliveryUI::SetDeliveryData(itemElements, neededItems);
  if (DeliveryUI* screen = DeliveryUI::Instance()) screen->RefreshDeliveryData();
}

// Not a plain query: a true result also stops the clock. HandleTimer then ends at its next tick
// without touching fastDelivery again, which preserves the fast bonus for GetRewardAmount. An
// order without lines counts as complete, so the lines must be chosen before the van asks.
bool DeliveryManager::AllItemsDelivered() {
  for (const DeliveryItemData& line : neededItems)
    if (line.currentAmount < line.amount) return false;
  clockRunning_ = false;
  return true;
}

// ---------------------------------------------------------------- the van's calls

void DeliveryManager::DriverArrived() {
  if (SelectiveItemSink* sink = deliverySink.Get()) sink->gameObject().SetActive(true);
}

void DeliveryManager::Pay() {
  // Counted when the order is paid, before the reward is collected on the screen. Orders that ran
  // out of time do not get here, so they neither enlarge the next order nor earn it a fast phase.
  ++timesDelivered;
  if (DeliveryUI* screen = DeliveryUI::Instance()) screen->EnableCollect();
  StartRoutine(PayFeedback());
}

// Plays the effect first and opens the screen after a pause, then tells the screen that the order
// is over.
Routine DeliveryManager::PayFeedback() {
  if (FeedbackPlayer* feedback = rewardingFeedback.Get()) feedback->Play();
  co_await Seconds(kPayScreenDelaySeconds);
  if (DeliveryUI* screen = DeliveryUI::Instance()) {
    screen->Open();
    screen->DeliveryEnded();
  }
}

// Called for finished and timed-out orders alike, while neededItems still holds the lines the
// report is summed from.
void DeliveryManager::DriverLeaving() {
  if (PelwickHandler* facade = PelwickHandler::Instance()) {
    int64_t delivered = 0, ordered = 0;
    for (const DeliveryItemData& line : neededItems) {
      delivered += line.currentAmount;
      ordered += line.amount;
    }
    AnalyticsParameters pairs;
    pairs.Set("timeUsed", static_cast<float>(Now() - deliveryStarted));
    // The test for ordered comes first and guards the division against an order without lines.
    pairs.Set("completed", ordered > 0 && static_cast<float>(delivered) / static_cast<float>(ordered) >= 1);
    pairs.Set("reward", GetRewardAmount());
    facade->SendCustomEvent("deliveryEnded", pairs);
  }
  // The cooldown checked in OnMark counts from here, not from the payment or the end of the clock.
  lastDeliveryEnd = Now();
  ShowSign(false);
  if (SelectiveItemSink* sink = deliverySink.Get()) sink->gameObject().SetActive(false);
  StartRoutine(EmptySink());
  currentDriver = Ref<DeliveryDriver>();
}

// Removes leftovers one per frame, for example from an order that was not completed. The sink is
// looked up again each round, so the loop also ends when the sink is destroyed.
Routine DeliveryManager::EmptySink() {
  while (SelectiveItemSink* sink = deliverySink.Get()) {
    ItemStack& pile = sink->Pile();
    if (pile.GetAllItemCount() == 0) co_return;
    if (Item* item = sink->GetItem(-1)) world().Destroy(item->gameObject(), kDestroyDelaySeconds);
    co_await NextFrame();
  }
}

int64_t DeliveryManager::GetRewardAmount() const {
  const ItemDataManager* values = ItemDataManager::Instance();
  int64_t items = 0;
  for (const DeliveryItemData& line : neededItems) {
    const float value = values ? static_cast<float>(values->GetValue(line.itemType)) : 0.0f;
    // Uses the amount ordered, not the amount received, so the figure does not move while items
    // come in.
    items = SaturatingAdd(items, SaturateToInt64(itemRewardMultiplier * static_cast<float>(line.amount) * value));
  }
  // The fast factor raises the income part alone. With an income multiplier of 10, 4 minutes and a
  // factor of 1.5 that part is 60; 5 items of value 3 at an item multiplier of 2 add 30, and a
  // base of 50 brings the total to 140 before rounding.
  const double f = fastDelivery ? rewardIncomeMultiplierForFast : 1.0;
  const double total = GameHandler::GetIncomeMultiplier() * (f * rewardIncomeMinutes) + static_cast<double>(items) +
                       static_cast<double>(static_cast<int64_t>(baseReward));
  return Price::RoundValue(total);
}

}  // namespace ps
