/*
 * Turns a press on a buy row into a saved level: money or a rewarded advert leads to
 * CompletePurchase, which runs the row's action, and Upgrade stores the new count, reports it and
 * emits PlayerUpgraded. This manager listens for that event and copies levels and tables from
 * stats into buttonDatas, so stats holds the truth and the rows the buttons and dot are drawn from
 * are copies. Awake has to prepare stats before Start binds the rows, subscribes and reports the
 * starting levels. One index from 0 to 2 links PlayerUpgradeKind, kKinds, buttonDatas, actions_
 * and kRowNames, so their orders must agree.
 */
#include "floor/player_upgrade_manager.h"

#include <algorithm>
#include <stdexcept>

#include "actors/hiring_manager.h"
#include "ads/ads_handler.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/log.h"
#include "engine/feedback/feedback_player.h"
#include "engine/files/assets.h"
#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "floor/publisher_link.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "framework/menu_focus.h"
#include "framework/serializable_json.h"
#include "framework/util.h"
#include "progression/mission_manager.h"
#include "ui/ads_button.h"
#include "ui/resource_ui.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {

namespace {

struct KindInfo {
  MissionType mission;
  const char* buyEvent;
};

// Indexed by the number of a PlayerUpgradeKind, so a reordered enum needs the same reordering
// here, or purchases are reported under another kind's mission and event.
constexpr KindInfo kKinds[] = {
    {MissionType::UpgradeSpeed, "Player-Speed"},
    {MissionType::UpgradeStackSize, "Player-StackSize"},
    {MissionType::UpgradeStackingSpeed, "Player-StackingSpeed"},
};

// Checks each row before it is read, so that a bad one throws with its file, table and index, as
// in "speed[2]". Prices stay unresolved here; Initialize resolves them.
std::vector<UpgradeLevelData> ParseRows(const Json& j, const char* key, const std::string& fileName) {
  std::vector<UpgradeLevelData> rows;
  // A missing table is not an error: the kind simply has no purchases, and UpgradeFraction reports
  // it as fully upgraded.
  if (!j.contains(key)) return rows;
  const Json& list = j.at(key);
  if (!list.is_array()) throw std::runtime_error(fileName + ": \"" + key + "\" must be an array");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& row = list[i];
    const std::string where = fileName + ": " + key + "[" + std::to_string(i) + "]";
    if (!row.is_object() || !row.contains("price") || !row.at("price").is_number())
      throw std::runtime_error(where + ": needs a number \"price\"");
    if (row.at("price").get<double>() <= 0) throw std::runtime_error(where + ": \"price\" must be above 0");
    UpgradeLevelData data;
    data.price2 = Price(row.at("price").get<float>());
    if (row.contains("levelNeeded")) {
      // The type test comes first because the conversion is only meaningful for a number. A value
      // written as 5.0 is refused too, since it parses as floating point.
      if (!row.at("levelNeeded").is_number_integer() || row.at("levelNeeded").get<int64_t>() < 0)
        throw std::runtime_error(where + ": \"levelNeeded\" must be a whole number from 0");
      data.levelNeeded = SaturateToInt32(row.at("levelNeeded").get<double>());
    }
    rows.push_back(data);
  }
  return rows;
}

void InitPrices(std::vector<UpgradeLevelData>& rows) {
  for (UpgradeLevelData& row : rows) row.price2.Init();
}

}  // namespace

// ---------------------------------------------------------------- the saved record

void PlayerUpgradeStats::Initialize() {
  InitPrices(speedUpgradesData);
  InitPrices(stackSizeUpgradesData);
  InitPrices(stackingSpeedUpgradesData);
  // The saved levels can only be bounded once the tables are filled, since the row count is the
  // upper limit. With 5 rows, a saved 9 becomes 5 and a saved -2 becomes 0. The correction is made
  // in savedData only; nothing here calls SaveData.
  savedData = LoadData();
  // A damaged, hand-edited or older record (its levels once lived in the typed store) never buys beyond a table
  // or below its start.
  auto bound = [](int32_t level, const std::vector<UpgradeLevelData>& rows) {
    // The row count itself is a valid level: it means every row has been bought, while any lower
    // level is also the index of the next row to buy.
    return std::clamp(level, 0, static_cast<int32_t>(rows.size()));
  };
  savedData.speedUpgrades = bound(savedData.speedUpgrades, speedUpgradesData);
  savedData.stackSizeUpgrades = bound(savedData.stackSizeUpgrades, stackSizeUpgradesData);
  savedData.stackingSpeedUpgrades = bound(savedData.stackingSpeedUpgrades, stackingSpeedUpgradesData);
}

PlayerUpgradeStats PlayerUpgradeStats::Parse(const std::string& text, const std::string& fileName) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object, so
  // syntax errors and a wrong top-level type both end in the throw below.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error(fileName + ": expected a JSON object");
  PlayerUpgradeStats stats;
  stats.speedUpgradesData = ParseRows(j, "speed", fileName);
  stats.stackSizeUpgradesData = ParseRows(j, "stackSize", fileName);
  stats.stackingSpeedUpgradesData = ParseRows(j, "stackingSpeed", fileName);
  return stats;
}

std::shared_ptr<PlayerUpgradeStats> PlayerUpgradeStats::Load(const World& world, const std::string& saveId,
                                                             const std::string& file) {
  auto stats = std::make_shared<PlayerUpgradeStats>(Parse(RequireAssetText(world, file), file));
  // Must be set before Initialize runs, because the legacy lookup finds its record by this id.
  stats->saveDataId = saveId;
  return stats;
}

std::optional<PlayerUpgradesSavedData> PlayerUpgradeStats::LoadLegacy() {
  return PlayerUpgradeManager::LoadLegacy(saveDataId);
}

// The key names are the save format, shared with DeSerializeData; renaming one on either side
// loses that value from existing saves.
std::string PlayerUpgradeStats::SerializeData() {
  Json j;
  j["speedUpgrades"] = savedData.speedUpgrades;
  j["stackSizeUpgrades"] = savedData.stackSizeUpgrades;
  j["stackingSpeedUpgrades"] = savedData.stackingSpeedUpgrades;
  j["lastVisitedInLevel"] = savedData.lastVisitedInLevel;
  return j.dump();
}

PlayerUpgradesSavedData PlayerUpgradeStats::DeSerializeData(const std::string* text) {
  PlayerUpgradesSavedData s;
  const std::optional<Json> j = ReadObject(text);
  // With no readable object the record stays at its defaults: nothing bought and last visited at
  // level 0.
  if (!j) return s;
  ReadInt(*j, "speedUpgrades", s.speedUpgrades);
  ReadInt(*j, "stackSizeUpgrades", s.stackSizeUpgrades);
  ReadInt(*j, "stackingSpeedUpgrades", s.stackingSpeedUpgrades);
  ReadInt(*j, "lastVisitedInLevel", s.lastVisitedInLevel);
  return s;
}

// The setters do not bound their value, as levels are clamped only in Initialize. Purchases stay
// inside the table because CompletePurchase tests for a maxed row first.
void PlayerUpgradeStats::SetSpeedUpgrades(int32_t value) {
  savedData.speedUpgrades = value;
  SaveData();
}
void PlayerUpgradeStats::SetStackSizeUpgrades(int32_t value) {
  savedData.stackSizeUpgrades = value;
  SaveData();
}
void PlayerUpgradeStats::SetStackingSpeedUpgrades(int32_t value) {
  savedData.stackingSpeedUpgrades = value;
  SaveData();
}
void PlayerUpgradeStats::SetLastVisitedInLevel(int32_t value) {
  savedData.lastVisitedInLevel = value;
  SaveData();
}

// Puts together a record from two places: the last visited level from the saver's JSON under this
// id, and the three levels from DataHandler. It returns nothing unless both are present, so a
// caller can tell "no old record" from a record of zeros.
std::optional<PlayerUpgradesSavedData> PlayerUpgradeManager::LoadLegacy(const std::string& saveId) {
  const GameSaver* saver = GameSaver::Instance();
  const std::optional<Json> j = ReadObject(saver ? saver->GetData(saveId) : nullptr);
  if (!j || !j->contains("lastVisitedInLevel") || !j->at("lastVisitedInLevel").is_number_integer()) return std::nullopt;
  const DataHandler* data = DataHandler::Instance();
  if (!data) return std::nullopt;
  PlayerUpgradesSavedData s;
  ReadInt(*j, "lastVisitedInLevel", s.lastVisitedInLevel);
  // One level that DataHandler reports as out of range drops the whole record, so old levels are
  // never mixed with zeros for the others.
  try {
    s.speedUpgrades = data->GetInt(DataType::PlayerSpeedLevel);
    s.stackSizeUpgrades = data->GetInt(DataType::PlayerStackSizeLevel);
    s.stackingSpeedUpgrades = data->GetInt(DataType::PlayerStackingSpeedLevel);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  }
  return s;
}

// ---------------------------------------------------------------- levels

void PlayerUpgradeManager::Awake() {
  RegisterInstance();
  if (!stats) {
    LogError("PlayerUpgradeManager: {} has no upgrade stats", gameObject().name());
    // Empty stats keep the pointer valid, since apart from UpgradeFraction the methods here use
    // stats without testing it.
    stats = std::make_shared<PlayerUpgradeStats>();  // never loaded, so it never writes
  } else {
    stats->Initialize();
  }
  buttonDatas.assign(3, ButtonStateData{});
  LoadLevelData();
}

// Refreshes only the level and the table of each row, so the elements, callbacks and spinning
// state set elsewhere survive a reload. levelIndex is the number bought and also the next row's
// index: after 2 purchases it is 2, the third row.
void PlayerUpgradeManager::LoadLevelData() {
  if (buttonDatas.size() < 3) buttonDatas.resize(3);
  buttonDatas[0].levelIndex = stats->GetSpeedUpgrades();
  buttonDatas[0].levels = stats->GetSpeedUpgradesData();
  buttonDatas[1].levelIndex = stats->GetStackSizeUpgrades();
  buttonDatas[1].levels = stats->GetStackSizeUpgradesData();
  buttonDatas[2].levelIndex = stats->GetStackingSpeedUpgrades();
  buttonDatas[2].levels = stats->GetStackingSpeedUpgradesData();
}

float PlayerUpgradeManager::UpgradeFraction(PlayerUpgradeKind kind) const {
  // Callers may ask before Awake has checked stats; they get the value of a player without
  // upgrades.
  if (!stats) return 0;
  int32_t level = 0;
  size_t rows = 0;
  switch (kind) {
    case PlayerUpgradeKind::Speed:
      level = stats->GetSpeedUpgrades();
      rows = stats->GetSpeedUpgradesData().size();
      break;
    case PlayerUpgradeKind::StackSize:
      level = stats->GetStackSizeUpgrades();
      rows = stats->GetStackSizeUpgradesData().size();
      break;
    case PlayerUpgradeKind::StackingSpeed:
      level = stats->GetStackingSpeedUpgrades();
      rows = stats->GetStackingSpeedUpgradesData().size();
      break;
  }
  // Answered before the division, which would otherwise be by zero. With rows, 2 purchases out of
  // 8 give 0.25.
  if (rows == 0) return 1;
  return std::clamp(static_cast<float>(level) / static_cast<float>(rows), 0.0f, 1.0f);
}

// Reads the level before raising it, so both reports below work from the old count. The new level
// is stored before PlayerUpgraded goes out, because listeners read it back from stats.
void PlayerUpgradeManager::Upgrade(PlayerUpgradeKind kind, bool promotionUpgrade) {
  if (FeedbackPlayer* feedback = upgradeFeedback.Get()) feedback->Play();
  const KindInfo& info = kKinds[static_cast<int>(kind)];
  int32_t level = 0;
  switch (kind) {
    case PlayerUpgradeKind::Speed:
      level = stats->GetSpeedUpgrades();
      stats->SetSpeedUpgrades(level + 1);
      break;
    case PlayerUpgradeKind::StackSize:
      level = stats->GetStackSizeUpgrades();
      stats->SetStackSizeUpgrades(level + 1);
      break;
    case PlayerUpgradeKind::StackingSpeed:
      level = stats->GetStackingSpeedUpgrades();
      stats->SetStackingSpeedUpgrades(level + 1);
      break;
  }
  // The mission gets the number of purchases, while the buy event counts the unbought state as
  // level 1. The first speed purchase has level 0 here, so it sends 1 to the mission and
  // "Player-Speed-2" to the publisher, or "Player-Speed-Promotion-2" for a promotion.
  if (MissionManager* missions = MissionManager::Instance()) missions->AddEventWithLevel(info.mission, level + 1);
  PublisherLink::SendBuyEvent(std::string(info.buyEvent) + (promotionUpgrade ? "-Promotion" : "") + "-" +
                              std::to_string(level + 2));
  Hub::emit(HubEvent::PlayerUpgraded);
}

void PlayerUpgradeManager::UpgradeSpeedAction(bool promotionUpgrade) {
  Upgrade(PlayerUpgradeKind::Speed, promotionUpgrade);
}
void PlayerUpgradeManager::UpgradeStackSizeAction(bool promotionUpgrade) {
  Upgrade(PlayerUpgradeKind::StackSize, promotionUpgrade);
}
void PlayerUpgradeManager::UpgradeStackingSpeedAction(bool promotionUpgrade) {
  Upgrade(PlayerUpgradeKind::StackingSpeed, promotionUpgrade);
}

// ---------------------------------------------------------------- the menu

void PlayerUpgradeManager::Start() {
  UiElement* root = nullptr;
  if (Ui* ui = Ui::Instance()) root = ui->rootElement();
  upgradeMenu = root ? root->Q(kMenuName) : nullptr;
  if (!upgradeMenu) LogError("PlayerUpgradeManager: the HUD has no \"{}\" element", kMenuName);
  if (UiElement* menu = upgradeMenu.Get()) menu->SetDisplayed(false);
  if (GameObject* dot = notificationDot.Get()) dot->SetActive(false);
  if (UiElement* menu = upgradeMenu.Get()) {
    UiElement* done = menu->Q(kDoneName);
    Button* close = dynamic_cast<Button*>(done);
    // The named element may be the button itself or a container around it.
    if (!close && done) close = done->Q<Button>();
    if (close) {
      Ref<PlayerUpgradeManager> self(this);
      close->clicked = [self] {
        if (PlayerUpgradeManager* m = self.Get()) m->ExitMenu();
      };
    }
  }
  // Loaded again because the manager subscribes only further down: an upgrade made between Awake
  // and here would not have reached the rows.
  LoadLevelData();
  SetButton(kRowNames[0], buttonDatas[0], &PlayerUpgradeManager::UpgradeSpeedAction);
  SetButton(kRowNames[1], buttonDatas[1], &PlayerUpgradeManager::UpgradeStackSizeAction);
  SetButton(kRowNames[2], buttonDatas[2], &PlayerUpgradeManager::UpgradeStackingSpeedAction);
  HandleNotificationDot();
  RefreshAllButtons();
  Hub::on(HubEvent::PlayerUpgraded, HubListener(this, &PlayerUpgradeManager::OnLevelsChanged));
  Hub::on(HubEvent::LevelUpEnd, HubListener(this, &PlayerUpgradeManager::OnLevelsChanged));
  subscribed_ = true;
  // Reports the stored counts without adding one. After three speed purchases this sends 3, the
  // same number Upgrade sent for the third, so a mission sees one consistent scale across
  // sessions.
  if (MissionManager* missions = MissionManager::Instance()) {
    missions->AddEventWithLevel(MissionType::UpgradeSpeed, stats->GetSpeedUpgrades());
    missions->AddEventWithLevel(MissionType::UpgradeStackSize, stats->GetStackSizeUpgrades());
    missions->AddEventWithLevel(MissionType::UpgradeStackingSpeed, stats->GetStackingSpeedUpgrades());
  }
}

void PlayerUpgradeManager::OnDestroy() {
  // Start may never have run, in which case there is nothing to remove. The listeners are rebuilt
  // from the same object and method pair that was registered.
  if (subscribed_) {
    Hub::off(HubEvent::PlayerUpgraded, HubListener(this, &PlayerUpgradeManager::OnLevelsChanged));
    Hub::off(HubEvent::LevelUpEnd, HubListener(this, &PlayerUpgradeManager::OnLevelsChanged));
  }
  // A menu open when the scene ends must not leave its focus held for ever.
  if (inUse) FocusHandler::ReleaseFocus(focusId);
}

void PlayerUpgradeManager::OnLevelsChanged() {
  HandleNotificationDot();
  // The buttons are drawn from the copies in buttonDatas, so the reload has to come before the
  // redraw.
  LoadLevelData();
  RefreshAllButtons();
}

void PlayerUpgradeManager::SetButton(const std::string& elementName, ButtonStateData& row,
                                     void (PlayerUpgradeManager::*action)(bool)) {
  // The row's position is worked out from its address, so the argument must be an element of
  // buttonDatas itself, not a copy.
  const int index = static_cast<int>(&row - buttonDatas.data());
  if (index < 0 || index >= static_cast<int>(actions_.size())) return;
  // Stored before the menu is looked at, so the row's upgrade can still be carried out when the
  // HUD has no menu.
  actions_[static_cast<size_t>(index)] = action;
  row.adsOnly = false;
  if (!upgradeMenu) return;  // reported once, at the start
  UiElement* element = upgradeMenu->Q(elementName);
  if (!element) {
    LogError("PlayerUpgradeManager: the menu has no row \"{}\"", elementName);
    return;
  }
  row.FindElements(*element);

  Ref<PlayerUpgradeManager> self(this);
  // The callbacks keep an index rather than a reference to the row, which would dangle if
  // buttonDatas were reallocated, and they look the manager up again through a Ref on every press.
  row.SetBuyCallbacks(
      [self, index] {
        if (PlayerUpgradeManager* m = self.Get()) m->BuyWithMoney(index);
      },
      [self, index] {
        if (PlayerUpgradeManager* m = self.Get()) m->BuyWithAds(index);
      });
}

void PlayerUpgradeManager::BuyWithMoney(int rowIndex) {
  const ButtonStateData& row = buttonDatas[static_cast<size_t>(rowIndex)];
  const Label* price = row.priceLabel.Get();
  if (!price || HiringManager::IsMaxed(row)) return;
  // The price as shown: the money text rounds down, and that is what the player pays.
  if (ResourceUI::TryBuyWithMoney(ResourceUI::MoneyStringToLong(price->text()))) CompletePurchase(rowIndex);
}

void PlayerUpgradeManager::BuyWithAds(int rowIndex) {
  // Tested before the advert so that nobody watches one for a maxed row. CompletePurchase tests
  // again, since the level can change while the advert runs.
  if (HiringManager::IsMaxed(buttonDatas[static_cast<size_t>(rowIndex)])) return;
  Ref<PlayerUpgradeManager> self(this);
  // The advert may finish after the manager is gone, hence the Ref; an unsuccessful one grants
  // nothing.
  auto grant = [self, rowIndex](bool success) {
    if (PlayerUpgradeManager* m = self.Get(); m && success) m->CompletePurchase(rowIndex);
  };
  AdsHandler::UseRewardedOrGrant(rewardedLocation, grant);
}

void PlayerUpgradeManager::CompletePurchase(int rowIndex) {
  if (rowIndex < 0 || rowIndex >= static_cast<int>(buttonDatas.size())) return;
  // An advert that ends after the last row was bought some other way grants nothing past the table.
  if (HiringManager::IsMaxed(buttonDatas[static_cast<size_t>(rowIndex)])) return;
  if (auto action = actions_[static_cast<size_t>(rowIndex)]) (this->*action)(false);
  // The action's PlayerUpgraded has reloaded the row.
  ButtonStateData& row = buttonDatas[static_cast<size_t>(rowIndex)];
  // Tested a second time, now against the new level: in a table of three rows, the purchase that
  // takes the level from 2 to 3 shows no spinner.
  if (!HiringManager::IsMaxed(row)) SpinSpinner(kRowNames[static_cast<size_t>(rowIndex)], row, kSpinSeconds);
  // The redraw caused by PlayerUpgraded ran before the row was marked as spinning, so the rows are
  // drawn once more with that state.
  RefreshAllButtons();
}

void PlayerUpgradeManager::RefreshAllButtons() {
  // Bounded by both sizes because buttonDatas is a public vector that can change length, while
  // kRowNames is fixed at three.
  for (size_t i = 0; i < buttonDatas.size() && i < kRowNames.size(); ++i) {
    UiElement* element = upgradeMenu ? upgradeMenu->Q(kRowNames[i]) : nullptr;
    HiringManager::RefreshButton(element, buttonDatas[i], true);
  }
}

void PlayerUpgradeManager::HandleNotificationDot() {
  GameObject* dot = notificationDot.Get();
  if (!dot) return;
  const int32_t visited = stats->GetLastVisitedInLevel();
  const ExperienceManager* experience = ExperienceManager::Instance();
  const int32_t level = experience ? experience->GetLevel() : 0;
  bool any = false;
  for (const ButtonStateData& row : buttonDatas) {
    // Has to come before the lookup below: a maxed row has no next purchase, and its index would
    // lie past the table.
    if (HiringManager::IsMaxed(row) || row.levelIndex < 0) continue;
    const int32_t needed = row.levels[static_cast<size_t>(row.levelIndex)].levelNeeded;
    // With a last visit at level 4 and the player now at 6, a row needing 5 or 6 lights the dot.
    // One needing 4 was already there to be seen, and one needing 7 is still locked.
    any = any || (needed > visited && needed <= level);
  }
  dot->SetActive(any);
}

void PlayerUpgradeManager::SpinSpinner(const std::string& /*elementName*/, ButtonStateData& row, float duration) {
  if (UiElement* spinner = row.spinner.Get()) {
    spinner->SetDisplayed(true);
    if (Ui* ui = Ui::Instance()) ui->SpinSpinner(*spinner, duration, true);
  }
  row.spinning = true;
  const int index = static_cast<int>(&row - buttonDatas.data());
  StartRoutine(Util::Schedule(duration, [this, index] {
    if (index < 0 || index >= static_cast<int>(buttonDatas.size())) return;
    ButtonStateData& spun = buttonDatas[static_cast<size_t>(index)];
    // Cleared even when the menu has been closed meanwhile, or the row would still count as
    // spinning at the next visit. Only the redraw is skipped then, as OnEnter redraws every row.
    spun.spinning = false;
    if (!inUse) return;
    UiElement* element = upgradeMenu ? upgradeMenu->Q(kRowNames[static_cast<size_t>(index)]) : nullptr;
    HiringManager::RefreshButton(element, spun, true);
  }));
}

void PlayerUpgradeManager::OnEnter() {
  EnterMenu();
  const ExperienceManager* experience = ExperienceManager::Instance();
  // Puts the dot out: once the visited level equals the current one, no row can need more than the
  // first and at most the second. The visit is saved here, even if the focus starts later.
  stats->SetLastVisitedInLevel(experience ? experience->GetLevel() : 0);
  HandleNotificationDot();
  RefreshAllButtons();
}

void PlayerUpgradeManager::EnterMenu() {
  RequestMenuFocus(
      *this, [this] { OnMenuFocusStart(); }, focusId);
}

void PlayerUpgradeManager::OnMenuFocusStart() {
  // ExitMenu does nothing while this is false, so it is set before anything that could lead to the
  // menu being closed.
  inUse = true;
  if (UiElement* menu = upgradeMenu.Get()) menu->SetDisplayed(true);
  Hub::emit(HubEvent::EnterFocusCamera, Ref<Object>(focusCamera.Get()));
  OnEnterEvent.Invoke();
  if (ViewHandler* views = ViewHandler::Instance()) views->OpenView(kViewName, OverlayType::Transparent, false);
}

void PlayerUpgradeManager::ExitMenu() {
  // A repeated press on the close button stops here, so the focus is released, and the exit events
  // are sent, once per opening.
  if (!inUse) return;
  FocusHandler::ReleaseFocus(focusId);
  // Also tells OnDestroy that the focus has already been given back.
  inUse = false;
  if (UiElement* menu = upgradeMenu.Get()) menu->SetDisplayed(false);
  Hub::emit(HubEvent::ExitFocusCamera, Ref<Object>(focusCamera.Get()));
  for (ButtonStateData& row : buttonDatas)
    if (AdsButton* ads = row.adsButton.Get()) ads->StopTweens();
  OnExitEvent.Invoke();
  if (ViewHandler* views = ViewHandler::Instance()) views->CloseView(kViewName);
}

}  // namespace ps
