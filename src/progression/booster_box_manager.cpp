/*
 * Spawns a booster box near a given place, counts down its live time and runs the menu that opens
 * when the player enters it. Entering decides whether the box is free, stores the new count and
 * asks for the focus; the menu is shown in OnMenuFocusStart, once the focus is granted.
 * menuPending_ covers the time from the request to the exit, menuOpen just the part in which the
 * menu is up. Collecting and closing both end in ExitMenu, which sends the box away, and
 * HandleSpawnLifetime returns after the box is gone.
 */
#include "progression/booster_box_manager.h"

#include <algorithm>
#include <charconv>

#include "ads/ads_handler.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "framework/focus_handler.h"
#include "framework/game_saver.h"
#include "framework/menu_focus.h"
#include "ui/ads_button.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

// The button of an element: the element itself, or the first button inside it.
template <class T>
T* ButtonIn(UiElement* element) {
  if (!element) return nullptr;
  if (auto* button = dynamic_cast<T*>(element)) return button;
  return element->Q<T>();
}

}  // namespace

UiElement* BoosterBoxManager::HudRoot() const {
  const Ui* ui = Ui::Instance();
  return ui ? ui->rootElement() : nullptr;
}

void BoosterBoxManager::Awake() { FindMenu(); }

void BoosterBoxManager::FindMenu() {
  UiElement* root = HudRoot();
  UiElement* found = root ? root->Q(MenuName()) : nullptr;
  if (!found) {
    LogError("{}: the HUD has no \"{}\"", gameObject().name(), MenuName());
    return;
  }
  menu = *found;
  found->SetDisplayed(false);
  auto child = [found](const char* name) {
    UiElement* e = found->Q(name);
    return e ? Ref<UiElement>(*e) : Ref<UiElement>();
  };
  collectButtonRoot = child("CollectButtonRoot");
  collectWithAdsRoot = child("CollectButtonAdsRoot");
  closeButtonRoot = child("LoseButtonRoot");
  if (AdsButton* ads = ButtonIn<AdsButton>(collectWithAdsRoot.Get())) {
    collectWithAdsButton = *ads;
    ads->InitInGame();
  }
}

void BoosterBoxManager::Start() {
  WireButtons();
  boxesOpened = 0;
  if (const GameSaver* saver = GameSaver::Instance())
    if (const std::string* saved = saver->GetData(saveDataId)) {
      int value = 0;
      const char* end = saved->data() + saved->size();
      const auto [at, error] = std::from_chars(saved->data(), end, value);
      // The whole text must be a number: "12" is accepted, while "12x", an empty text and "-3" are
      // refused.
      if (error == std::errc() && at == end && value >= 0)
        boxesOpened = value;
      else
        LogWarning("{}: the saved count \"{}\" is not a count; it counts as 0", gameObject().name(), *saved);
    }
  Hub::on(HubEvent::SaveData, HubListener(this, &BoosterBoxManager::OnSaveData));
}

void BoosterBoxManager::OnDestroy() {
  // A menu open when the scene ends must not leave its focus held for ever.
  if (focusId >= 0) FocusHandler::ReleaseFocus(focusId);
}

void BoosterBoxManager::OnSaveData() {
  if (GameSaver* saver = GameSaver::Instance()) saver->SetData(saveDataId, std::to_string(boxesOpened));
}

void BoosterBoxManager::WireButtons() {
  // The handlers hold a reference instead of this, because the buttons belong to the HUD and may
  // outlive the manager.
  const Ref<BoosterBoxManager> self(this);
  if (Button* lose = ButtonIn<Button>(closeButtonRoot.Get()))
    lose->clicked = [self] {
      BoosterBoxManager* m = self.Get();
      if (!m || !m->menuOpen) return;
      if (Ui* ui = Ui::Instance()) ui->PlayButtonCloseFeedback();
      m->ExitMenu();
    };
  if (Button* collect = ButtonIn<Button>(collectButtonRoot.Get()))
    collect->clicked = [self] {
      if (BoosterBoxManager* m = self.Get()) m->CollectForFree();
    };
  if (AdsButton* ads = collectWithAdsButton.Get())
    ads->clicked = [self] {
      if (BoosterBoxManager* m = self.Get()) m->CollectWithAdvert();
    };
}

void BoosterBoxManager::CollectForFree() {
  if (!menuOpen || !freeBox) return;  // only a free box offers this button
  if (Ui* ui = Ui::Instance()) ui->PlayButtonOpenFeedback();
  // Collect comes before ExitMenu, which clears activeBox.
  Collect();
  ExitMenu();
}

void BoosterBoxManager::CollectWithAdvert() {
  if (!menuOpen || advertPending_) return;
  // Set before the call: a reward callback that ran at once would otherwise have its reset
  // overwritten, and further taps on the advert button would be ignored.
  advertPending_ = true;
  const Ref<BoosterBoxManager> self(this);
  auto reward = [self](bool success) {
    BoosterBoxManager* m = self.Get();
    if (!m) return;
    m->advertPending_ = false;
    if (!success || !m->menuOpen) return;  // a refused advert leaves the same offer
    m->Collect();
    m->ExitMenu();
  };
  AdsHandler::UseRewardedOrGrant(Placement(), reward);
}

BoostBox* BoosterBoxManager::SpawnBox(const Transform& location) {
  if (!boxTemplate.valid()) {
    LogError("{}: no box template", gameObject().name());
    return nullptr;
  }
  const Vec2 u = world().random().InsideUnitCircle();
  // Random offset on the floor plane: with spawnRadius 2, a draw of (0.5, -0.5) moves the box by 1
  // in x and -1 in z.
  const Vec3 at = location.position() + Vec3{u.x * spawnRadius, 0, u.y * spawnRadius};
  GameObject& copy = world().Instantiate(boxTemplate, at, Quat{1, 0, 0, 0}, &transform());
  BoostBox* box = copy.GetComponent<BoostBox>();
  if (!box) {
    LogError("{}: the box template has no box", gameObject().name());
    world().Destroy(copy);
    return nullptr;
  }
  const Ref<BoosterBoxManager> self(this);
  box->onEnterAction = [self](BoostBox& entered) {
    if (BoosterBoxManager* m = self.Get()) m->OnBoxEnter(entered);
  };
  SetUpBox(*box);
  activeBox = *box;
  return box;
}

Routine BoosterBoxManager::HandleSpawnLifetime(Ref<Transform> location) {
  if (!location) co_return;
  // If spawning fails, the reference is empty and the loops below are skipped.
  const Ref<BoostBox> box(SpawnBox(*location));
  const double start = world().time().time;
  while (box && world().time().time < start + liveDuration) {
    // Runs from 1 towards 0: with liveDuration 20, 5 seconds in give 0.75.
    box->SetCountdown(1 - static_cast<float>(world().time().time - start) / liveDuration);
    co_await NextFrame();
  }
  // An opened box stays while its menu is up or still waiting for its turn under the focus.
  while (box && box->entered && menuPending_ && activeBox == box.Get()) co_await NextFrame();
  // An unopened box can still be entered while it waits to go. OnEnter then cancels the
  // disappearance and the box leaves through ExitMenu; the wait below covers both cases.
  if (box && !box->entered) {
    box->SetCountdown(0);
    box->Dissapear();
  }
  while (box) co_await Seconds(kGonePoll);
  co_await AfterBoxGone();
}

Routine BoosterBoxManager::AfterBoxGone() { co_return; }

void BoosterBoxManager::OnBoxEnter(BoostBox& box) {
  // Judged before the count goes up, so the first box is number 0, and while freeBox still tells
  // about the previous box.
  freeBox = IsFreeBox();
  ++boxesOpened;
  OnSaveData();  // stored at once: a box judged free must not be judged again after a crash
  EnterMenu(box);
  RefreshMenu();
}

bool BoosterBoxManager::IsFreeBox() {
  if (alwaysFreeBoxes) return true;
  // The list is read as ascending, its last entry ending the scripted part. With {0, 3}, counts 0
  // and 3 are free and 1 and 2 are not. Count 4 is not free either, since the box before it was;
  // after that chance decides, except right after a free box.
  if (!freeBoxesWhenOpenedIn.empty() && boxesOpened <= freeBoxesWhenOpenedIn.back()) {
    for (const int entry : freeBoxesWhenOpenedIn) {
      LogFreeCheck(entry);
      if (entry == boxesOpened) return true;
    }
    return false;
  }
  if (freeBox) return false;  // never two free boxes in a row
  return world().random().Value01() < freeBoxChance;
}

void BoosterBoxManager::EnterMenu(BoostBox& box) {
  if (menuPending_) return;  // one menu at a time: a second request would hold the focus for ever
  holdFocus = false;
  menuPending_ = true;
  // Kept because the focus may be granted later than this call.
  openCamera_ = box.focusCamera;
  RequestMenuFocus(
      *this, [this] { OnMenuFocusStart(); }, focusId);
}

void BoosterBoxManager::OnMenuFocusStart() {
  if (!menuPending_) return;  // closed before its turn came
  menuOpen = true;
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(openCamera_.Get()));
  if (UiElement* m = menu.Get()) m->SetDisplayed(true);
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(ViewName(), OverlayType::Transparent, false);
}

void BoosterBoxManager::RefreshMenu() {
  // A free box shows no close button, so collecting is the way out.
  if (UiElement* e = collectButtonRoot.Get()) e->SetDisplayed(freeBox);
  if (UiElement* e = collectWithAdsRoot.Get()) e->SetDisplayed(!freeBox);
  if (UiElement* e = closeButtonRoot.Get()) e->SetDisplayed(!freeBox);
  if (AdsButton* ads = collectWithAdsButton.Get()) ads->Refresh();
  RefreshAmount();
}

void BoosterBoxManager::ExitMenu() {
  if (KeepsFocus()) {
    // The focus stays held here, and focusId with it, so OnDestroy can still give it back.
    if (FocusHandler* focus = FocusHandler::Instance()) focus->SetFlags(/*controllable=*/true, /*enterAble=*/false);
  } else {
    FocusHandler::ReleaseFocus(focusId);
    focusId = -1;
  }
  if (AdsButton* ads = collectWithAdsButton.Get()) ads->StopTweens();
  menuOpen = false;
  // Lets the next box open a menu and ends the wait for an opened box in HandleSpawnLifetime.
  menuPending_ = false;
  if (BoostBox* box = activeBox.Get()) box->Dissapear();
  activeBox = {};
  Hub::emit(HubEvent::ExitFocusCamera);
  if (UiElement* m = menu.Get()) m->SetDisplayed(false);
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(ViewName());
}

}  // namespace ps
