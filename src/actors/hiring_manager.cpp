/*
 * Runs a hiring desk that brings back staff already bought, sells further hires, capacity and
 * speed steps through a menu, and lights a dot when a step has come within reach since the last
 * visit. Start loads the stats and fills three rows in the order hire, capacity, speed. A purchase
 * passes from a button through the money or advert path to CompletePurchase, whose row action
 * updates stats, missions and staff before the row's index rises. Rows are wired when menu focus
 * starts and unwired on exit, because the desks share one menu.
 */
#include "actors/hiring_manager.h"

#include <algorithm>
#include <string>

#include "actors/staff_base.h"
#include "ads/ads_handler.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/publisher_link.h"
#include "framework/focus_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "framework/menu_focus.h"
#include "framework/serializable_json.h"
#include "framework/stored_money.h"
#include "framework/util.h"
#include "progression/mission_manager.h"
#include "ui/ads_button.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

void Show(const Ref<UiElement>& element, bool shown) {
  if (UiElement* e = element.Get()) e->SetDisplayed(shown);
}

// Without an experience manager the level is 0, so steps that need a higher level stay locked.
int32_t CurrentLevel() {
  const ExperienceManager* experience = ExperienceManager::Instance();
  return experience ? experience->GetLevel() : 0;
}

}  // namespace

// Reads the counts under their other key names, such as amountHired for staffHired. With no
// readable object the answer is nullopt, which a caller can tell apart from a record whose counts
// are all 0.
std::optional<HiringSavedData> HiringManager::LoadLegacy(const std::string& saveDataId) {
  const GameSaver* saver = GameSaver::Instance();
  const std::optional<Json> j = ReadObject(saver ? saver->GetData(saveDataId) : nullptr);
  if (!j) return std::nullopt;
  // A count the record lacks is 0, as in the current slot: one missing key must not cost the hired staff.
  HiringSavedData s;
  ReadInt(*j, "amountHired", s.staffHired);
  ReadInt(*j, "capacityLevel", s.capacityUpgrades);
  ReadInt(*j, "speedLevel", s.speedUpgrades);
  ReadInt(*j, "lastVisitedInLevel", s.lastVisitedInLevel);
  return s;
}

// ---------------------------------------------------------------- the desk

void HiringManager::OnEnable() {
  if (StaffBase* waiting = nextEmployee.Get()) waiting->Wait();
}

void HiringManager::Start() {
  UiElement* root = nullptr;
  if (Ui* ui = Ui::Instance()) root = ui->rootElement();
  hiringMenu = root ? root->Q(kMenuName) : nullptr;
  if (!hiringMenu) LogError("HiringManager: the HUD has no \"{}\" element", kMenuName);
  if (UiElement* menu = hiringMenu.Get()) {
    menuTitleElement = menu->Q<Label>("MenuTitle");
    menu->SetDisplayed(false);
    UiElement* done = menu->Q("Done");
    // The "Done" element may be the button itself or an element that wraps one.
    Button* close = dynamic_cast<Button*>(done);
    if (!close && done) close = done->Q<Button>();
    if (close) {
      // The desks of a scene share the one menu: "Done" closes whichever desk has it open.
      Ref<HiringManager> self(this);
      // The handler already on the button is moved into the new one, so starting desks form a
      // chain and one click runs through all of them; the inUse test picks the desk that reacts.
      close->clicked = [self, others = std::move(close->clicked)] {
        if (others) others();
        if (HiringManager* m = self.Get(); m && m->inUse) m->ExitHiringMenu();
      };
    }
  }
  if (GameObject* dot = notificationDot.Get()) dot->SetActive(false);

  // The row order is fixed: kActions pairs with it by index, and RefreshAllButtons treats index 0
  // as the hire row.
  buttonDatas.assign(3, ButtonStateData{});
  if (!hiringStats) {
    LogError("HiringManager: {} has no hiring stats", gameObject().name());
    // An object in place of null lets the purchase and level methods use hiringStats without
    // testing it.
    hiringStats = std::make_shared<HiringStats>();  // never loaded, so it never writes
  } else {
    hiringStats->Initialize();
  }
  MissionManager* missions = MissionManager::Instance();
  // Missions get one Hire event per saved hire, the same event that HireAction sends for a new
  // one.
  for (int32_t i = 0; i < hiringStats->GetStaffHired(); ++i) {
    SpawnExisting();
    if (missions) missions->AddEvent(MissionType::Hire, missionTargetType);
  }
  // levelIndex is the number of steps bought and thereby the index of the next one on offer: with
  // 2 staff hired, levels[2] comes next.
  buttonDatas[0].levelIndex = hiringStats->GetStaffHired();
  buttonDatas[0].levels = hiringStats->GetHiringDatas();
  buttonDatas[1].levelIndex = hiringStats->GetCapacityUpgrades();
  buttonDatas[1].levels = hiringStats->GetCapacityDatas();
  buttonDatas[2].levelIndex = hiringStats->GetSpeedUpgrades();
  buttonDatas[2].levels = hiringStats->GetSpeedDatas();
  for (size_t i = 0; i < buttonDatas.size() && i < hiringButtonData.size(); ++i)
    buttonDatas[i].adsOnly = hiringButtonData[i].adsOnly;
  for (const Ref<StaffBase>& employee : employees)
    if (StaffBase* bot = employee.Get()) {
      bot->Initiate(true);
      // SpawnExisting sets no levels, so the saved capacity and speed reach the returning staff
      // here.
      ApplyLevels(*bot);
    }
  if (missions) {
    missions->AddEventWithLevel(MissionType::UpgradeStaffStackSize, missionTargetType,
                                hiringStats->GetCapacityUpgrades());
    missions->AddEventWithLevel(MissionType::UpgradeStaffSpeed, missionTargetType, hiringStats->GetSpeedUpgrades());
  }
  HandleNotificationDot();
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &HiringManager::OnLevelUpEnd));
  subscribed_ = true;
  // The full scale is kept before the bubble is ever shrunk, since OnPlayerEntered grows it from
  // zero back to this size.
  if (Transform* bubble = bubbleModel.Get()) {
    origBubbleModelScale = bubble->localScale();
    bubble->gameObject().SetActive(false);
  }
  // The zone is joined last, when the employees and the bubble's scale that its handlers read are
  // in place. The tokens let OnDestroy detach them.
  if (EnterZone* pad = enterZone.Get()) {
    Ref<HiringManager> self(this);
    enteredToken_ = pad->OnPlayerEnterd.Add(this, [self] {
      if (HiringManager* m = self.Get()) m->OnPlayerEntered();
    });
    exitedToken_ = pad->OnPlayerExited.Add(this, [self] {
      if (HiringManager* m = self.Get()) m->OnPlayerExited();
    });
  }
}

void HiringManager::OnDestroy() {
  // A desk destroyed before Start has run never subscribed, hence the flag.
  if (subscribed_) Hub::off(HubEvent::LevelUpEnd, HubListener(this, &HiringManager::OnLevelUpEnd));
  if (EnterZone* pad = enterZone.Get()) {
    pad->OnPlayerEnterd.Remove(enteredToken_);
    pad->OnPlayerExited.Remove(exitedToken_);
  }
  // A menu open when the scene ends must not leave its focus held for ever.
  if (inUse) FocusHandler::ReleaseFocus(focusId);
}

// A new level can bring a step within reach, so the dot is always worked out again. The rows are
// redrawn only while this desk has the menu open, since otherwise the shared menu may be showing
// another desk.
void HiringManager::OnLevelUpEnd() {
  HandleNotificationDot();
  if (inUse) RefreshAllButtons();
}

int HiringManager::SpeedSteps() const {
  return hiringStats ? static_cast<int>(hiringStats->GetSpeedDatas().size()) : 0;
}

void HiringManager::ApplyLevels(StaffBase& employee) {
  employee.SetCapacityLevel(hiringStats->GetCapacityUpgrades());
  employee.SetSpeedLevel(hiringStats->GetSpeedUpgrades(), SpeedSteps());
}

// Recording the current level as visited puts the dot out. After a visit at level 4, a step
// needing 4 no longer lights it, while one needing 5 does once level 5 is reached.
void HiringManager::OnEnter() {
  EnterHiringMenu();
  hiringStats->SetLastVisitedInLevel(CurrentLevel());
  HandleNotificationDot();
}

// The menu is not shown here but in OnMenuFocusStart, the callback handed over with the request.
void HiringManager::EnterHiringMenu() {
  RequestMenuFocus(
      *this, [this] { OnMenuFocusStart(); }, focusId);
}

void HiringManager::OnMenuFocusStart() {
  // The flag goes up first because the button callbacks ignore clicks without it.
  inUse = true;
  static constexpr std::array<void (HiringManager::*)(), 3> kActions{
      &HiringManager::HireAction, &HiringManager::UpgradeCapacityAction, &HiringManager::UpgradeSpeedAction};
  for (size_t i = 0; i < buttonDatas.size() && i < hiringButtonData.size(); ++i)
    SetButton(hiringButtonData[i], buttonDatas[i], kActions[i]);
  // Runs after SetButton, which finds the elements drawn on here, and before the menu is
  // displayed, so that the player doesn't see rows another desk left behind.
  RefreshAllButtons();
  if (Label* title = menuTitleElement.Get()) title->SetText(menuTitle);
  if (UiElement* menu = hiringMenu.Get()) menu->SetDisplayed(true);
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(focusCamera.Get()));
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
}

void HiringManager::ExitHiringMenu() {
  // A call without an open menu does nothing, so the focus is released and the camera event sent
  // once per opening.
  if (!inUse) return;
  inUse = false;
  if (UiElement* menu = hiringMenu.Get()) menu->SetDisplayed(false);
  // The buttons belong to the shared menu, so this desk takes its handlers off before another desk
  // puts its own on.
  for (ButtonStateData& row : buttonDatas) {
    if (Button* money = row.moneyButton.Get()) money->clicked = nullptr;
    if (AdsButton* ads = row.adsButton.Get()) {
      ads->clicked = nullptr;
      ads->StopTweens();
    }
    row.buyWithMoney = nullptr;
    row.buyWithAds = nullptr;
  }
  // With inUse already cleared, OnDestroy won't release this focus again.
  FocusHandler::ReleaseFocus(focusId);
  focusId = -1;
  Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(focusCamera.Get()));
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
}

// A row is found by the elementID in its configuration; callers must accept null when the menu,
// the configuration entry or the element is absent.
UiElement* HiringManager::RowElement(int rowIndex) const {
  if (!hiringMenu || rowIndex < 0 || rowIndex >= static_cast<int>(hiringButtonData.size())) return nullptr;
  return hiringMenu->Q(hiringButtonData[static_cast<size_t>(rowIndex)].elementID);
}

void HiringManager::SetButton(const HiringButtonData& data, ButtonStateData& row,
                              void (HiringManager::*buyCallBack)()) {
  // The index is the row's offset within buttonDatas, so the argument must refer to an element of
  // that vector, never to a copy.
  const int index = static_cast<int>(&row - buttonDatas.data());
  if (index < 0 || index >= static_cast<int>(actions_.size())) return;
  actions_[static_cast<size_t>(index)] = buyCallBack;
  UiElement* element = RowElement(index);
  if (!element) {
    if (hiringMenu) LogError("HiringManager: the menu has no row \"{}\"", data.elementID);
    return;
  }
  row.FindElements(*element);
  if (Label* title = element->Q<Label>("Title")) title->SetText(data.title);
  if (Label* description = element->Q<Label>("Description")) description->SetText(data.description);
  if (UiElement* image = element->Q("Image"); image && !data.image.empty()) image->SetBackgroundImage(data.image);

  // The callbacks keep the index instead of the row's address and look the row up again at each
  // click.
  Ref<HiringManager> self(this);
  row.SetBuyCallbacks(
      [self, index] {
        if (HiringManager* m = self.Get(); m && m->inUse) m->BuyWithMoney(index);
      },
      [self, index] {
        if (HiringManager* m = self.Get(); m && m->inUse) m->BuyWithAds(index);
      });
}

void HiringManager::BuyWithMoney(int rowIndex) {
  const ButtonStateData& row = buttonDatas[static_cast<size_t>(rowIndex)];
  const Label* price = row.priceLabel.Get();
  // The price is read from the label, so a row without one can't be bought with money. A maxed row
  // or one still spinning takes no order either.
  if (!price || IsMaxed(row) || row.spinning) return;
  // The price as shown: the money text rounds down, and that is what the player pays.
  if (ResourceUI::TryBuyWithMoney(ResourceUI::MoneyStringToLong(price->text()))) CompletePurchase(rowIndex);
}

void HiringManager::BuyWithAds(int rowIndex) {
  const ButtonStateData& row = buttonDatas[static_cast<size_t>(rowIndex)];
  if (IsMaxed(row) || row.spinning) return;
  Ref<HiringManager> self(this);
  // The grant may come after the menu has closed, so unlike the click callbacks it doesn't ask for
  // inUse: a finished advert still completes its purchase.
  auto grant = [self, rowIndex](bool success) {
    if (HiringManager* m = self.Get(); m && success) m->CompletePurchase(rowIndex);
  };
  AdsHandler::UseRewardedOrGrant(rewardedLocation, grant);
}

void HiringManager::CompletePurchase(int rowIndex) {
  if (rowIndex < 0 || rowIndex >= static_cast<int>(buttonDatas.size())) return;
  // An advert that ends after the row's last step was bought some other way grants nothing past the table.
  if (IsMaxed(buttonDatas[static_cast<size_t>(rowIndex)])) return;
  if (auto action = actions_[static_cast<size_t>(rowIndex)]) (this->*action)();
  ButtonStateData& row = buttonDatas[static_cast<size_t>(rowIndex)];
  // With three steps and an index of 2, this was the last purchase: the index becomes 3, the row
  // counts as maxed and no spinner starts.
  ++row.levelIndex;
  if (!IsMaxed(row)) {
    // The hire row is recognised by its element name here, not by its position, and spins for its
    // own length of time.
    const bool hireRow = static_cast<size_t>(rowIndex) < hiringButtonData.size() &&
                         hiringButtonData[static_cast<size_t>(rowIndex)].elementID == kHireRowName;
    SpinSpinner(RowElement(rowIndex), row, hireRow ? kHireSpin : kRowSpin);
  }
  // One purchase can change the other rows too: less money may put their price out of reach, and a
  // first hire enables the upgrades.
  RefreshAllButtons();
}

// Hiring is open from the start, while the capacity and speed rows stay under the disabled overlay
// until the desk has an employee.
void HiringManager::RefreshAllButtons() {
  for (size_t i = 0; i < buttonDatas.size(); ++i)
    RefreshButton(RowElement(static_cast<int>(i)), buttonDatas[i], i == 0 || !employees.empty());
}

void HiringManager::SpinSpinner(UiElement* /*element*/, ButtonStateData& row, float duration) {
  if (UiElement* spinner = row.spinner.Get()) {
    spinner->SetDisplayed(true);
    if (Ui* ui = Ui::Instance()) ui->SpinSpinner(*spinner, duration, true);
  }
  // Both buying paths test this flag, so it is set even when the row has no spinner element to
  // show.
  row.spinning = true;
  const int index = static_cast<int>(&row - buttonDatas.data());
  Ref<HiringManager> self(this);
  StartRoutine(Util::Schedule(duration, [self, index] {
    HiringManager* m = self.Get();
    if (!m || index < 0 || index >= static_cast<int>(m->buttonDatas.size())) return;
    ButtonStateData& spun = m->buttonDatas[static_cast<size_t>(index)];
    // The flag is cleared even if the menu has closed meanwhile, or the row would refuse purchases
    // at the next visit; only the redraw needs an open menu.
    spun.spinning = false;
    if (m->inUse) RefreshButton(m->RowElement(index), spun, !m->employees.empty());
  }));
}

void HiringManager::HireAction() {
  StaffBase* hired = nextEmployee.Get();
  if (hired) {
    hired->Initiate(false);
    employees.emplace_back(hired);
    ApplyLevels(*hired);
  }
  // This must follow the takeover above: the new bot is placed where nextEmployee stands, and that
  // reference is then replaced.
  CreateNextEmployee();
  if (FeedbackPlayer* feedback = hireFeedback.Get()) feedback->Play();
  HideBubble();
  hiringStats->SetStaffHired(hiringStats->GetStaffHired() + 1);
  if (MissionManager* missions = MissionManager::Instance()) missions->AddEvent(MissionType::Hire, missionTargetType);
  // The new hire is already in the list, so with two employees before it the event ends in
  // "-hire-3".
  PublisherLink::SendBuyEvent(std::string(MissionTargetTypeName(missionTargetType)) + "-hire-" +
                              std::to_string(employees.size()));
  Hub::emit(HubEvent::HiringEvent);
}

void HiringManager::UpgradeCapacityAction() {
  if (StaffBase* waiting = nextEmployee.Get()) waiting->Cheer();
  if (FeedbackPlayer* feedback = upgradeFeedback.Get()) feedback->Play();
  // The level comes from the stats because CompletePurchase raises the row's index only after this
  // action returns.
  const int32_t level = hiringStats->GetCapacityUpgrades() + 1;
  hiringStats->SetCapacityUpgrades(level);
  if (MissionManager* missions = MissionManager::Instance())
    missions->AddEventWithLevel(MissionType::UpgradeStaffStackSize, missionTargetType, level);
  // The event carries the level as the menu shows it, one above the upgrades bought: the first
  // upgrade is reported as "-capacity-2".
  PublisherLink::SendBuyEvent(std::string(MissionTargetTypeName(missionTargetType)) + "-capacity-" +
                              std::to_string(level + 1));
  // The bot waiting at the desk is left out; it gets the current levels through ApplyLevels when
  // it is hired.
  for (const Ref<StaffBase>& employee : employees)
    if (StaffBase* bot = employee.Get()) bot->SetCapacityLevel(level);
}

// Follows the same steps as the capacity upgrade, but each bot is also given the number of speed
// steps on sale.
void HiringManager::UpgradeSpeedAction() {
  if (StaffBase* waiting = nextEmployee.Get()) waiting->Cheer();
  if (FeedbackPlayer* feedback = upgradeFeedback.Get()) feedback->Play();
  const int32_t level = hiringStats->GetSpeedUpgrades() + 1;
  hiringStats->SetSpeedUpgrades(level);
  if (MissionManager* missions = MissionManager::Instance())
    missions->AddEventWithLevel(MissionType::UpgradeStaffSpeed, missionTargetType, level);
  PublisherLink::SendBuyEvent(std::string(MissionTargetTypeName(missionTargetType)) + "-speed-" +
                              std::to_string(level + 1));
  for (const Ref<StaffBase>& employee : employees)
    if (StaffBase* bot = employee.Get()) bot->SetSpeedLevel(level, SpeedSteps());
}

void HiringManager::CreateNextEmployee() {
  if (!employeeTemplate.valid()) return;
  const StaffBase* current = nextEmployee.Get();
  // The newcomer takes the waiting bot's position and rotation, or the desk's own if there is
  // none, and becomes a child of the desk.
  const Transform& at = current ? current->transform() : transform();
  GameObject& copy = world().Instantiate(employeeTemplate, at.position(), at.rotation(), &transform());
  StaffBase* bot = copy.GetComponent<StaffBase>();
  nextEmployee = bot;
  if (bot) bot->Land();
  if (FeedbackPlayer* feedback = hireFeedback.Get()) feedback->Play();
}

void HiringManager::SpawnExisting() {
  if (!employeeTemplate.valid()) return;
  const Transform* spawn = spawnLocation.Get();
  const Transform& at = spawn ? *spawn : transform();
  // A random offset of up to one unit, with the disc's y used as z, spreads returning staff over
  // the ground around the spawn point.
  const Vec2 disc = world().random().InsideUnitCircle();
  GameObject& copy = world().Instantiate(employeeTemplate, at.position() + Vec3{disc.x, 0, disc.y}, at.rotation());
  if (StaffBase* bot = copy.GetComponent<StaffBase>()) {
    bot->Initiate(true);
    employees.emplace_back(bot);
  }
}

// Looks at the next step of each row and ignores its price. With level 5 and a last visit at level
// 3, a step needing 4 lights the dot; one needing 3 was already within reach then, and one needing
// 6 still isn't.
void HiringManager::HandleNotificationDot() {
  GameObject* dot = notificationDot.Get();
  if (!dot || !hiringStats) return;
  const int32_t visited = hiringStats->GetLastVisitedInLevel();
  const int32_t level = CurrentLevel();
  const std::array<std::pair<int32_t, const std::vector<UpgradeLevelData>*>, 3> rows{{
      {hiringStats->GetStaffHired(), &hiringStats->GetHiringDatas()},
      {hiringStats->GetCapacityUpgrades(), &hiringStats->GetCapacityDatas()},
      {hiringStats->GetSpeedUpgrades(), &hiringStats->GetSpeedDatas()},
  }};
  bool any = false;
  for (const auto& [bought, steps] : rows) {
    // A row whose steps are all bought has no next step to announce.
    if (bought < 0 || bought >= static_cast<int32_t>(steps->size())) continue;
    const int32_t needed = (*steps)[static_cast<size_t>(bought)].levelNeeded;
    any = any || (needed > visited && level >= needed);
  }
  dot->SetActive(any);
}

void HiringManager::OnPlayerEntered() {
  Transform* bubble = bubbleModel.Get();
  // The bubble is for a desk without staff; after the first hire it no longer appears.
  if (!bubble || !employees.empty()) return;
  Tweens& tweens = world().Get<Tweens>();
  // A shrink still running from HideBubble would otherwise compete with the growth and switch the
  // bubble off at its end.
  tweens.Kill(*bubble);
  bubble->gameObject().SetActive(true);
  bubble->SetLocalScale(Vec3{0});
  tweens.Scale(*bubble, origBubbleModelScale, kBubbleGrow).SetEase(Ease::OutBack);
}

void HiringManager::OnPlayerExited() { HideBubble(); }

void HiringManager::HideBubble() {
  Transform* bubble = bubbleModel.Get();
  if (!bubble || !bubble->gameObject().activeSelf()) return;
  Tweens& tweens = world().Get<Tweens>();
  tweens.Kill(*bubble);
  Ref<Transform> target(bubble);
  // The object is switched off only once the shrink completes, so that the animation can be seen.
  tweens.Scale(*bubble, 0.0f, kBubbleShrink).SetEase(Ease::InSine).OnComplete([target] {
    if (Transform* b = target.Get()) b->gameObject().SetActive(false);
  });
}

// An index equal to the table's size means nothing is left to buy, so an empty table is maxed at
// once.
bool HiringManager::IsMaxed(const ButtonStateData& row) {
  return row.levelIndex >= static_cast<int32_t>(row.levels.size());
}

// Clears the row's marks, then shows one state, tested in this order: maxed, spinning, on sale,
// more experience needed.
void HiringManager::RefreshButton(UiElement* /*element*/, ButtonStateData& row, bool enabled) {
  Show(row.disabledOverlay, !enabled);
  Show(row.checkMark, false);
  Show(row.moreExperienceNeeded, false);
  Show(row.spinner, false);

  const bool maxed = IsMaxed(row);
  bool buyable = false;
  if (maxed) {
    Show(row.checkMark, true);
  } else if (row.spinning) {
    Show(row.spinner, true);
  } else if (const UpgradeLevelData& next = row.levels[static_cast<size_t>(std::max(row.levelIndex, 0))];
             CurrentLevel() >= next.levelNeeded) {
    buyable = true;
    // Too little money only lays the disabled look over the button; the price stays visible.
    Show(row.moneyButtonDisabled, next.price2.resolvedValue > StoredMoney());
    if (Label* price = row.priceLabel.Get()) price->SetText(ResourceUI::MoneyToString(next.price2.resolvedValue));
  } else {
    Show(row.moreExperienceNeeded, true);
  }

  // An adsOnly row never shows the money button, while the advert button appears on any row that
  // is on sale.
  Show(row.moneyButton, buyable && !row.adsOnly);
  Show(row.adsButton, buyable);
  if (AdsButton* ads = row.adsButton.Get()) ads->Refresh();

  if (Label* level = row.levelLabel.Get()) {
    // The first level is held without buying anything, so a row with three steps ends at "Level 4
    // - MAX".
    const std::string number = std::to_string(row.levelIndex + 1);
    level->SetText(maxed ? "Level " + number + " - MAX" : "Level " + number);
  }
}

}  // namespace ps
