/*
 * Wires the cheat panel's buttons to actions that push money, experience, boosts and stored
 * switches through the game's singletons and hub events. Start picks one of three outcomes:
 * everything hidden by the build switch, the panel wired at once, or just the tap gesture wired,
 * which leads to the same SetDebugMenu later. The two changing labels are refreshed after their
 * own clicks and when the settings view opens. Reset and restaurant completion carry on as
 * routines of this component and end in RestartGame, so both are guarded by a flag against a
 * second start.
 */
#include "progression/debug_ui.h"

#include <cmath>
#include <string>

#include "ads/ads_handler.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/locked_room.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "framework/stored_money.h"
#include "framework/util.h"
#include "progression/boost_manager.h"
#include "progression/idle_earnings_ui.h"
#include "progression/mission_manager.h"
#include "progression/settings_ui.h"
#include "progression/tutorial_event_manager.h"
#include "ui/ui.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

constexpr float kPayRoomWait = 1;      // seconds after paying a room: its reveal runs
constexpr float kOpenLockWait = 0.2f;  // seconds after opening any other lock
constexpr float kSettleWait = 2;       // seconds between the last lock and the top level
constexpr float kRestartWait = 0.5f;   // seconds between the top level and the restart

// The boosts the booster button runs together, as the speed-boost machine does.
constexpr BoostType kPlayerBoosts[] = {BoostType::PlayerSpeed, BoostType::PlayerStackSize,
                                       BoostType::PlayerStackingSpeed};

// Accepts a button itself or a wrapper that holds one, so the layout may nest the button under the
// named element. Null passes through, which lets callers chain it onto a failed Find.
Button* ButtonOf(UiElement* element) {
  if (!element) return nullptr;
  if (auto* button = dynamic_cast<Button*>(element)) return button;
  return element->Q<Button>();
}

// Presence is checked together with the stored type before reading, so a missing key, a value of
// another type and a missing store all read as off.
bool StoredBool(DataType key) {
  const DataHandler* data = DataHandler::Instance();
  return data && data->Has(key, DataFormatType::Bool) && data->GetBool(key);
}

// The payload is the new balance, not a difference: ClickRemoveMoney sends 0 to empty it. Amounts
// to be added go through CreditMoney instead.
void RaiseMoney(int64_t total) { Hub::emit(HubEvent::MoneyChange, total); }

}  // namespace

UiElement* DebugUI::Find(const char* name) const {
  UiElement* document = document_.Get();
  return document ? document->Q(name) : nullptr;
}

void DebugUI::Start() {
  if (Ui* ui = Ui::Instance()) document_ = ui->rootElement();
  if (!buildSettings)
    if (const DataHandler* data = DataHandler::Instance()) buildSettings = data->buildSettings;
  UiElement* root = Find(kRootName);
  if (!root) LogError("DebugUI: the settings menu has no \"{}\" panel", kRootName);
  // Leaving here also skips the tap gesture and the view listener, so this component gives no
  // button a handler and the panel stays hidden.
  if (buildSettings && buildSettings->forceHideDebugMenu) {
    LogWarning("forceHideDebug is true");
    if (root) root->SetDisplayed(false);
    return;
  }
  if (StoredBool(DataType::DeveloperMode)) {
    SetDebugMenu();
  } else {
    SetDeveloperModeActivation();
    if (root) root->SetDisplayed(false);
  }
  if (ViewHandler* views = ViewHandler::Instance())
    views->OnViewChange.Add(this, [this](bool, const std::string& viewName) { OnViewChange(viewName); });
}

// Boosts and the ads switch can change while the menu is closed, so both labels are read anew on
// opening. The IsOpen test drops events after which the view is not open.
void DebugUI::OnViewChange(const std::string& viewName) {
  const ViewHandler* views = ViewHandler::Instance();
  if (viewName != SettingsUI::kViewName || !views || !views->IsOpen(viewName)) return;
  RefreshForcedAdsButton();
  RefreshBoosterButton();
}

// The handler holds a Ref and not a plain pointer, since the button belongs to the UI document and
// may outlive this component; a click after that does nothing. Assigning clicked replaces an
// earlier handler.
void DebugUI::Wire(const char* name, void (DebugUI::*click)()) {
  Button* button = ButtonOf(Find(name));
  if (!button) {
    LogError("DebugUI: the panel has no \"{}\" button", name);
    return;
  }
  Ref<DebugUI> self(this);
  button->clicked = [self, click] {
    if (DebugUI* d = self.Get()) (d->*click)();
  };
}

// Runs again when further taps follow a successful gesture. The panel is shown each time, but
// isActive limits the lookups and the wiring to the first call.
void DebugUI::SetDebugMenu() {
  if (UiElement* root = Find(kRootName)) root->SetDisplayed(true);
  if (isActive) return;
  isActive = true;
  Wire(kResetName, &DebugUI::ClickReset);
  Wire(kAddMoneyName, &DebugUI::ClickAddMoney);
  Wire(kRemoveMoneyName, &DebugUI::ClickRemoveMoney);
  Wire(kAddMoneyAndXPName, &DebugUI::ClickAddMoneyAndXP);
  Wire(kAddAdsTicketsName, &DebugUI::ClickAddAdsTickets);
  Wire(kSwitchForcedAdsName, &DebugUI::ClickSwitchForcedAds);
  Wire(kNewDailyQuestsName, &DebugUI::ClickNewDailyQuests);
  Wire(kCompleteRestaurantName, &DebugUI::ClickCompleteRestaurant);
  Wire(kCompleteTutorialName, &DebugUI::ClickCompleteTutorial);
  Wire(kPlayerBoosterName, &DebugUI::ClickPlayerBooster);
  switchForcedAds = ButtonOf(Find(kSwitchForcedAdsName));
  boostButton = ButtonOf(Find(kPlayerBoosterName));
  RefreshForcedAdsButton();
  RefreshBoosterButton();
}

void DebugUI::SetDeveloperModeActivation() {
  Button* button = ButtonOf(Find(kDeveloperModeName));
  if (!button) {
    LogError("DebugUI: the settings menu has no \"{}\"", kDeveloperModeName);
    return;
  }
  Ref<DebugUI> self(this);
  button->clicked = [self] {
    if (DebugUI* d = self.Get()) d->OnDeveloperModeTap();
  };
}

// Each tap adds one and takes it back after the window, so the counter holds the taps of the last
// three seconds. Seven taps 0.4 seconds apart span 2.4 seconds and succeed; at 0.55 seconds apart
// the first has expired when the seventh comes at 3.3, leaving six.
void DebugUI::OnDeveloperModeTap() {
  ++developerModeCounter;
  StartRoutine(Util::Schedule([this] { --developerModeCounter; }, kDeveloperModeWindow));
  if (developerModeCounter < kDeveloperModeTaps) return;
  LogInfo("Developer mode activated");
  if (DataHandler* data = DataHandler::Instance()) data->SetData(DataType::DeveloperMode, true);
  SetDebugMenu();
}

void DebugUI::RefreshForcedAdsButton() {
  if (Button* button = switchForcedAds.Get())
    button->SetText(StoredBool(DataType::ForcedAds) ? "Forced Ads: On" : "Forced Ads: Off");
}

// PlayerSpeed stands for all three boosts here and in ClickPlayerBooster, so the label names what
// the next click will do.
void DebugUI::RefreshBoosterButton() {
  Button* button = boostButton.Get();
  const BoostManager* boosts = BoostManager::Instance();
  if (!button || !boosts) return;
  button->SetText(boosts->IsBoostActive(BoostType::PlayerSpeed) ? "Stop Espresso Boost" : "Start Espresso Boost");
}

// Pays the money that goes with the experience, 300 for 100 points, and adds it to a stored
// running total that saturates instead of wrapping.
void DebugUI::AddMoneyWithExp(int32_t experience) {
  const int64_t money = ExpToMoney(experience);
  CreditMoney(money);
  if (ExperienceManager* xp = ExperienceManager::Instance()) xp->AddExperience(experience);
  if (DataHandler* data = DataHandler::Instance()) {
    const int64_t total = data->Has(DataType::TotalMoneyCollectedWithExp, DataFormatType::Long)
                              ? data->GetLong(DataType::TotalMoneyCollectedWithExp)
                              : 0;
    data->SetData(DataType::TotalMoneyCollectedWithExp, SaturatingAdd(total, money));
  }
}

void DebugUI::RestartGame() { world().LoadScene(kRestartScene); }

// The old scene's teardown saves everything it holds; with saving switched off for the rest of this scene the
// emptied stores stay as they are. The next scene reads its build switches afresh and saves again.
void DebugUI::ClickReset() {
  // The first tap arms the reset and a second one in time carries it out. After that restarting_
  // swallows further taps until the scene is replaced.
  if (restarting_) return;
  if (!resetClicked) {
    resetClicked = true;
    StartRoutine(Util::Schedule([this] { resetClicked = false; }, kResetArmedSeconds));
    return;
  }
  resetClicked = false;
  restarting_ = true;
  if (DataHandler* data = DataHandler::Instance()) {
    data->ResetData();
    data->SetInitialData();
  }
  if (GameSaver* saver = GameSaver::Instance()) saver->ResetState();
  if (buildSettings) buildSettings->noSavingData = true;
  StartRoutine(Util::Schedule([this] { RestartGame(); }, kResetRestartDelay));
}

// Gives half an hour of idle income, or the fallback when that is tiny: 2 a minute makes 60 before
// rounding, while a missing idle screen counts as 0 and gives 40.
void DebugUI::ClickAddMoney() {
  const IdleEarningsUI* idle = IdleEarningsUI::Instance();
  const int64_t income = idle ? IdleEarningsUI::RoundIncome(idle->GetIdleIncomePerMinute() * kAddMoneyMinutes) : 0;
  CreditMoney(income < kAddMoneyLeast ? kAddMoneyFallback : income);
}

void DebugUI::ClickRemoveMoney() { RaiseMoney(0); }

void DebugUI::ClickAddMoneyAndXP() {
  ExperienceManager* xp = ExperienceManager::Instance();
  if (!xp || xp->IsMaxLevel()) return;
  const int32_t level = xp->GetLevel();
  const int32_t next = xp->GetExperienceNeededForLevel(level + 1);
  const int32_t span = next - xp->GetExperienceNeededForLevel(level);
  // With level thresholds of 100 and 200 the span is 100 and the grant 25, then 26 with the extra
  // point. That point lets a span below four, whose quarter is 0, still give something; a span of
  // 0 gives nothing.
  int32_t grant = span / kLevelSpanShare;
  // The level-up this grant brings shows only once the menu that holds the focus is gone.
  if (grant >= next - xp->GetExperience())
    if (SettingsUI* settings = SettingsUI::Instance()) settings->Close();
  grant = grant < span ? grant + 1 : span;
  CreditMoney(ExpToMoney(grant));
  xp->AddExperience(grant);
}

void DebugUI::ClickAddAdsTickets() {
  const DataHandler* data = DataHandler::Instance();
  const int32_t tickets =
      data && data->Has(DataType::AdsTickets, DataFormatType::Int) ? data->GetInt(DataType::AdsTickets) : 0;
  // The event carries the new ticket total. Adding in double and saturating back keeps a count
  // near the int32 limit from wrapping to a negative one.
  Hub::emit(HubEvent::AdsTicketsChange, SaturateToInt32(static_cast<double>(tickets) + kAdsTicketsGift));
}

void DebugUI::ClickSwitchForcedAds() {
  // Asks for the opposite of the stored value. The label is then read back from the store and not
  // assumed.
  if (AdsHandler* ads = AdsHandler::Instance()) ads->SwitchForcedAds(!StoredBool(DataType::ForcedAds));
  RefreshForcedAdsButton();
}

void DebugUI::ClickNewDailyQuests() {
  if (MissionManager* missions = MissionManager::Instance()) missions->ResetDailyQuests();
}

void DebugUI::ClickCompleteRestaurant() {
  // The routine takes seconds, and a second copy would grant the experience again. The flag and
  // the disabled button are not undone here, since the routine ends in a scene load.
  if (completing_) return;
  completing_ = true;
  if (Button* button = ButtonOf(Find(kCompleteRestaurantName))) {
    button->SetText("Wait few seconds...");
    button->SetEnabled(false);
  }
  ClickCompleteTutorial();
  StartRoutine(CompleteRestaurant());
}

void DebugUI::ClickCompleteTutorial() {
  if (TutorialEventManager* tutorial = TutorialEventManager::Instance()) tutorial->ForceCompleteTutorial();
}

void DebugUI::ClickPlayerBooster() {
  BoostManager* boosts = BoostManager::Instance();
  if (!boosts) return;
  // Read once, before the loop. A fresh check per boost would see PlayerSpeed, the first entry,
  // already ended and start the other two instead of stopping them.
  const bool running = boosts->IsBoostActive(BoostType::PlayerSpeed);
  for (BoostType type : kPlayerBoosts) {
    if (running)
      boosts->EndBoost(type);
    else
      boosts->ActivateBoost(type);
  }
  RefreshBoosterButton();
}

// The order of the last steps counts: AddMoneyWithExp credits money of its own, so the final
// balance is set after it and replaces that sum.
Routine DebugUI::CompleteRestaurant() {
  for (size_t i = 0; i < locksToUnlockWhenCompletingRestaurant.size(); ++i) {
    GenericLock* lock = locksToUnlockWhenCompletingRestaurant[i].Get();
    // Gone or open already: an attached lock opens with its own, a reveal removes its lock a second later.
    if (!lock || lock->isUnlocked) continue;
    if (auto* room = dynamic_cast<LockedRoom*>(lock)) {
      room->Pay(room->GetCurrentPrice());
      co_await Seconds(kPayRoomWait);
    } else {
      lock->Unlock(/*skip=*/true);
      co_await Seconds(kOpenLockWait);
    }
  }
  co_await Seconds(kSettleWait);
  if (ExperienceManager* xp = ExperienceManager::Instance()) {
    const int32_t top = xp->GetMaxLevel();
    const int32_t topExperience = xp->GetExperienceNeededForLevel(top);
    AddMoneyWithExp(SaturateToInt32(static_cast<double>(topExperience) + 1));
    // The restaurant's money is set to a tenth of its top experience in rewards, and half as much again.
    const int64_t share = SaturateToInt64(std::trunc(GameHandler::GetRewardModifier() * topExperience / 10));
    RaiseMoney(SaturateToInt64(static_cast<double>(share) * 3) / 2);
    if (DataHandler* data = DataHandler::Instance()) {
      const int32_t global =
          data->Has(DataType::GlobalLevel, DataFormatType::Int) ? data->GetInt(DataType::GlobalLevel) : 0;
      data->SetData(DataType::GlobalLevel, SaturateToInt32(static_cast<double>(global) + top - xp->GetLevel()));
    }
  }
  co_await Seconds(kRestartWait);
  RestartGame();
}

}  // namespace ps
