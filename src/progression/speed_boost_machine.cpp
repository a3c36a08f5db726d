/*
 * Offers the speed boost through a menu, a HUD button and two countdown texts. Awake finds the HUD
 * elements and reads the counters; Start wires the buttons and sets up the cooldown timer. A visit
 * on foot or a HUD click goes through EnterMenu, which queues for focus, and OnMenuFocusStart then
 * shows the menu. Both ways of taking a boost end in ActivateBoost and ExitMenu. Refresh derives
 * what is visible from two facts, boost running and free use ready, and two polling routines
 * update the texts and call it when a state runs out.
 */
#include "progression/speed_boost_machine.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/ads_handler.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/world_text.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/menu_focus.h"
#include "framework/serializable_json.h"
#include "framework/util.h"
#include "progression/boost_manager.h"
#include "progression/speed_boost_manager.h"
#include "ui/ads_button.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

constexpr const char* kClickable = "clickable";
constexpr int64_t kSecondsPerMinute = 60;

// A missing element is logged and comes back as an empty Ref, which Show skips, so an incomplete
// layout loses that element only.
Ref<UiElement> Child(UiElement* root, const char* name) {
  UiElement* e = root ? root->Q(name) : nullptr;
  if (!e && root) LogError("SpeedBoostMachine: \"{}\" has no \"{}\"", root->name(), name);
  return e ? Ref<UiElement>(*e) : Ref<UiElement>();
}

void Show(const Ref<UiElement>& element, bool shown) {
  if (UiElement* e = element.Get()) e->SetDisplayed(shown);
}

// The element itself when it bears the class, or the first one inside it that does.
UiElement* FirstWithClass(UiElement* element, const char* styleClass) {
  if (!element) return nullptr;
  if (element->HasClass(styleClass)) return element;
  for (const auto& child : element->children())
    if (UiElement* found = FirstWithClass(child.get(), styleClass)) return found;
  return nullptr;
}

}  // namespace

std::string SpeedBoostMachine::SavedData::ToJson() const {
  return Json{{"visitedTimes", visitedTimes}, {"usedTimes", usedTimes}}.dump();
}

std::optional<SpeedBoostMachine::SavedData> SpeedBoostMachine::SavedData::Parse(const std::string& text) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which is not an
  // object and so ends as nullopt, like an array or a bare number.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  SavedData data;
  ReadInt(j, "visitedTimes", data.visitedTimes);
  ReadInt(j, "usedTimes", data.usedTimes);
  return data;
}

// The key starts with the restaurant's type name, so different types of restaurant keep separate
// counters; with no GameHandler it falls back to Tutorial.
std::string SpeedBoostMachine::SaveId() const {
  const GameHandler* game = GameHandler::Instance();
  return std::string(RestaurantTypeName(game ? game->restaurantType : RestaurantType::Tutorial)) + saveDataID;
}

void SpeedBoostMachine::Awake() {
  UiElement* root = Ui::Instance() ? Ui::Instance()->rootElement() : nullptr;
  UiElement* menu = root ? root->Q(kMenuName) : nullptr;
  if (!menu) LogError("SpeedBoostMachine: the HUD has no \"{}\"", kMenuName);
  if (menu) speedBoostMenu = *menu;
  if (auto* button = root ? dynamic_cast<Button*>(root->Q(kHudButtonName)) : nullptr) boostUIButton = *button;
  if (Button* button = boostUIButton.Get()) button->SetDisplayed(false);
  const DataHandler* data = DataHandler::Instance();
  if (data && data->buildSettings && data->buildSettings->noSpeedBoost) {
    removed_ = true;
    for (const Ref<GameObject>& object : destroyIfNotUsed)
      if (GameObject* o = object.Get()) world().Destroy(*o);
    world().Destroy(gameObject());
    return;
  }
  const GameSaver* saver = GameSaver::Instance();
  const std::string* text = saver ? saver->GetData(SaveId()) : nullptr;
  // Text that is missing, empty or unreadable gives zero counters, so the machine counts as never
  // visited and never used.
  savedData = (text && !text->empty() ? SavedData::Parse(*text) : std::nullopt).value_or(SavedData{});
}

void SpeedBoostMachine::Start() {
  if (removed_) return;
  started_ = true;
  Hub::on(HubEvent::SaveData, HubListener(this, &SpeedBoostMachine::OnSaveData));
  UiElement* menu = speedBoostMenu.Get();
  if (menu) {
    menu->SetDisplayed(false);
    inUseRoot = Child(menu, "InUseRoot");
    availableRoot = Child(menu, "AvailableRoot");
    collectButtonRoot = Child(menu, "CollectButton");
    collectButtonAdsRoot = Child(menu, "CollectButtonAds");
    UiElement* freeHolder = collectButtonRoot.Get();
    Button* free = freeHolder ? dynamic_cast<Button*>(freeHolder) : nullptr;
    if (!free && freeHolder) free = freeHolder->Q<Button>();
    if (free) {
      // Kept as a reference because Refresh takes the class off during the cooldown, after which a
      // search by class would no longer find the element.
      if (UiElement* clickable = FirstWithClass(free, kClickable)) collectButtonClickable = *clickable;
      Label* label = free->Q<Label>();
      if (label) {
        timerLabel = *label;
        // The label's first text is the wording for a ready free use; the countdown overwrites it
        // and FreeUseText puts it back at zero.
        origdrinkLabelText = label->text();
      }
      const Ref<SpeedBoostMachine> self(this);
      free->clicked = [self] {
        if (SpeedBoostMachine* m = self.Get()) m->UseForFree();
      };
    }
    UiElement* adsHolder = collectButtonAdsRoot.Get();
    AdsButton* ads = adsHolder ? dynamic_cast<AdsButton*>(adsHolder) : nullptr;
    if (!ads && adsHolder) ads = adsHolder->Q<AdsButton>();
    if (ads) {
      collectButtonAds = *ads;
      ads->InitInGame();
      const Ref<SpeedBoostMachine> self(this);
      ads->clicked = [self] {
        if (SpeedBoostMachine* m = self.Get()) m->UseWithAdvert();
      };
    }
    UiElement* closeHolder = menu->Q("CloseButton");
    Button* close = closeHolder ? dynamic_cast<Button*>(closeHolder) : nullptr;
    if (!close && closeHolder) close = closeHolder->Q<Button>();
    if (close) {
      const Ref<SpeedBoostMachine> self(this);
      close->clicked = [self] {
        SpeedBoostMachine* m = self.Get();
        if (!m || !m->menuShown_) return;
        if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
        m->ExitMenu();
      };
    }
  }
  if (Button* hud = boostUIButton.Get()) {
    rvIndicator = Child(hud, "RVIndicator");
    textLabelRoot = Child(hud, "TextRoot");
    durationLabel = Child(hud, "DurationLabel");
    textLabel = Child(hud, "TextLabel");
    boostUINotificationDot = Child(hud, "NotificationDot");
    Show(boostUINotificationDot, false);
    const Ref<SpeedBoostMachine> self(this);
    hud->clicked = [self] {
      SpeedBoostMachine* m = self.Get();
      if (!m || m->MenuOpen()) return;
      m->enteredFromUiButton = true;
      m->EnterMenu(false);
    };
  }
  const Ref<SpeedBoostMachine> self(this);
  StartRoutine(Util::Schedule(kHudButtonDelay, [self] {
    if (SpeedBoostMachine* m = self.Get()) {
      m->hudButtonAllowed_ = true;
      m->RefreshHudButton();
    }
  }));

  const std::string timerId =
      std::string("speedboost-") +
      RestaurantTypeName(GameHandler::Instance() ? GameHandler::Instance()->restaurantType : RestaurantType::Tutorial);
  timer = std::make_unique<Timer>(world(), timerId, true);
  timer->Load();
  // The default 120 minutes give 7200 seconds. A timer with no elapsed time is moved by twice
  // that, 14400 seconds, well past the countdown's end.
  const auto cooldown = static_cast<int64_t>(freeUseCooldownMinutes * static_cast<float>(kSecondsPerMinute));
  timer->SetCountdown(cooldown);
  // A timer never saved: the first free use is ready at once.
  if (timer->GetElapsedSeconds() <= 0)
    timer->MoveTime(static_cast<int64_t>(freeUseCooldownMinutes * 2 * static_cast<float>(kSecondsPerMinute)));
  if (FocusHandler* focus = FocusHandler::Instance())
    focus->OnEnterChanged.Add(this, [this](bool enterAble) { OnEnterChanged(enterAble); });
}

void SpeedBoostMachine::OnEnable() {
  if (!removed_) StartRoutine(RefreshTimerRoutine());
}

void SpeedBoostMachine::OnDestroy() {
  if (focusId >= 0) FocusHandler::ReleaseFocus(focusId);
}

void SpeedBoostMachine::StoreCounters() {
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(SaveId(), savedData.ToJson());
}

void SpeedBoostMachine::OnSaveData() {
  StoreCounters();
  if (timer) timer->Save();
}

void SpeedBoostMachine::OnEnterChanged(bool enterAble) {
  padsEnterable_ = enterAble;
  RefreshHudButton();
}

void SpeedBoostMachine::RefreshHudButton() {
  Button* hud = boostUIButton.Get();
  if (!hud) return;
  const Ui* ui = Ui::Instance();
  // An unset model counts as shown and a missing Ui as not hiding for adverts. The visit count
  // must be above zero, so the button stays away until the machine has been entered on foot.
  const bool modelShown = model ? model->activeInHierarchy() : true;
  hud->SetDisplayed(hudButtonAllowed_ && padsEnterable_ && !(ui && ui->hideForAds) && modelShown &&
                    savedData.visitedTimes > 0);
}

bool SpeedBoostMachine::BoostRunning() const {
  const BoostManager* boosts = BoostManager::Instance();
  return boosts && boosts->IsBoostActive(BoostType::PlayerSpeed);
}

bool SpeedBoostMachine::FreeUseReady() const { return timer && timer->IsCountdownFinished(); }

void SpeedBoostMachine::OnEnter() {
  EnterMenu(true);
  ++savedData.visitedTimes;
  enteredFromUiButton = false;
  StoreCounters();
}

void SpeedBoostMachine::EnterMenu(bool focus) {
  if (MenuOpen()) return;  // open, or waiting for its turn
  RequestMenuFocus(
      *this, [this, focus] { OnMenuFocusStart(focus); }, focusId);
}

void SpeedBoostMachine::OnMenuFocusStart(bool focus) {
  if (!MenuOpen()) return;
  // The focus id can be held while the request still waits its turn, so MenuOpen does not tell
  // whether the menu is visible. The close, free and advert handlers test this flag instead.
  menuShown_ = true;
  Show(speedBoostMenu, true);
  Refresh();
  // Remembered so that ExitMenu sends ExitFocusCamera only after EnterFocusCamera was sent;
  // opening from the HUD leaves the camera alone.
  focused = focus;
  if (focus) Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(focusCamera.Get()));
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
  if (AdsButton* ads = collectButtonAds.Get()) ads->Refresh();
}

void SpeedBoostMachine::ExitMenu() {
  FocusHandler::ReleaseFocus(focusId);
  focusId = -1;
  menuShown_ = false;
  if (AdsButton* ads = collectButtonAds.Get()) ads->StopTweens();
  Show(speedBoostMenu, false);
  if (focused) Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(focusCamera.Get()));
  focused = false;
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
}

void SpeedBoostMachine::UseForFree() {
  // The free button stays visible during the cooldown because it carries the countdown, so
  // readiness is checked here and not left to the missing clickable class.
  if (!menuShown_ || !FreeUseReady()) return;
  if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
  // Restarted before ActivateBoost, which saves the timer and starts the routine that reads it;
  // the other order would store the finished countdown.
  timer->ResetAndResume();
  ActivateBoost();
  ExitMenu();
}

void SpeedBoostMachine::UseWithAdvert() {
  if (!menuShown_) return;
  const Ref<SpeedBoostMachine> self(this);
  const std::string placement = std::string("speedBoost-") + (enteredFromUiButton ? "ui" : "machine");
  auto reward = [self](bool success) {
    // The advert may end after the machine is gone or its menu has closed; then, as on failure,
    // nothing is given. The free countdown is not reset on this path, so an advert does not delay
    // the next free use.
    SpeedBoostMachine* m = self.Get();
    if (!success || !m || !m->menuShown_) return;
    m->ActivateBoost();
    m->ExitMenu();
  };
  AdsHandler::UseRewardedOrGrant(placement, reward);
}

void SpeedBoostMachine::ActivateBoost() {
  // Read before the count goes up: the first use sees 0 and gets 90 seconds by default, the next
  // sees 1 and passes 0, which leaves each boost its own duration.
  const float duration = savedData.usedTimes == 0 ? firstUseDuration : 0;
  SpeedBoostManager::ActivateBoost(duration);
  ++savedData.usedTimes;
  StoreCounters();
  if (timer) timer->Save();
  StartRoutine(RefreshTimerRoutine());
  StartRoutine(RefreshDurationRoutine());
}

// Running: the in-use view and the time left, with both collect buttons hidden. Ready but not
// running: the free button, clickable, and the notification dot. Neither: the advert button beside
// the free one, which then only shows the countdown.
void SpeedBoostMachine::Refresh() {
  const bool a = BoostRunning();
  const bool b = FreeUseReady();
  Show(textLabel, b && !a);
  Show(boostUINotificationDot, b && !a);
  Show(durationLabel, a);
  Show(inUseRoot, a);
  Show(textLabelRoot, a || b);
  Show(rvIndicator, !a && !b);
  Show(collectButtonAdsRoot, !a && !b);
  Show(collectButtonRoot, !a);
  Show(availableRoot, !a);
  if (UiElement* clickable = collectButtonClickable.Get()) clickable->ToggleClass(kClickable, b && !a);
}

// Hours appear only when there are some: 7200 gives "2:00:00", 3599 gives "59:59" and 65 gives
// "01:05". A running boost is tested first, so it replaces the countdown and the ready text alike.
std::string SpeedBoostMachine::FreeUseText(int64_t v, bool boostRunning, const std::string& readyText) {
  if (boostRunning) return kRunningText;
  if (v <= 0) return readyText;
  const int64_t h = v / 3600, m = (v % 3600) / 60, s = v % 60;
  return h > 0 ? fmt::format("{}:{:02}:{:02}", h, m, s) : fmt::format("{:02}:{:02}", m, s);
}

std::string SpeedBoostMachine::DurationText(int d) { return fmt::format("{}:{:02}", d / 60, d % 60); }

void SpeedBoostMachine::RefreshFreeUseTimers(int64_t v) {
  const std::string text = FreeUseText(v, BoostRunning(), origdrinkLabelText);
  if (Label* label = timerLabel.Get()) label->SetText(text);
  if (WorldText* world = timerTextmesh.Get()) world->text = v <= 0 ? kReadyText : text;
}

void SpeedBoostMachine::RefreshDurationTimer(int d) {
  if (auto* label = dynamic_cast<Label*>(durationLabel.Get())) label->SetText(DurationText(d));
}

Routine SpeedBoostMachine::RefreshTimerRoutine() {
  // If OnEnable runs ahead of Start there is no timer yet, and without this frame's wait the loop
  // would end before its first pass.
  co_await NextFrame();
  Refresh();
  while (timer) {
    const int64_t t = timer->GetCountdownRemaining();
    RefreshFreeUseTimers(t);
    co_await Seconds(kTimerPoll);
    // The value was read before the wait, so zero stands for one poll before Refresh switches the
    // buttons. The routine ends there; ActivateBoost starts a new one.
    if (t <= 0) {
      Refresh();
      co_return;
    }
  }
}

Routine SpeedBoostMachine::RefreshDurationRoutine() {
  Refresh();
  const BoostManager* boosts = BoostManager::Instance();
  while (boosts && boosts->IsBoostActive(BoostType::PlayerSpeed)) {
    // The cast drops the fraction, so 89.5 seconds left reads "1:29".
    RefreshDurationTimer(static_cast<int>(boosts->GetBoostCurrentDuration(BoostType::PlayerSpeed)));
    co_await Seconds(kDurationPoll);
  }
  Refresh();
}

}  // namespace ps
