#pragma once
// The developer menu: a panel of cheat buttons inside the settings menu for testing a restaurant quickly
// (money, experience, ads tickets, the interstitials switch, new daily missions, a finished tutorial, a
// finished restaurant, the player boosts and a full reset of the saved game). It shows only once developer
// mode is stored as on, which a hidden gesture does: tapping the version line of the settings menu quickly
// several times. The build switch forceHideDebugMenu removes panel and gesture altogether.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace ps {

class Button;
class GenericLock;
class UiElement;
struct BuildSettingsSO;

class DebugUI : public Component {
 public:
  static constexpr const char* kRootName = "DebugRoot";
  static constexpr const char* kDeveloperModeName = "DeveloperModeButton";
  static constexpr const char* kResetName = "ResetDataButton";
  static constexpr const char* kAddMoneyName = "AddMoneyButton";
  static constexpr const char* kRemoveMoneyName = "RemoveMoneyButton";
  static constexpr const char* kAddMoneyAndXPName = "AddMoneyAndXPButton";
  static constexpr const char* kAddAdsTicketsName = "AddAdsTickets";
  static constexpr const char* kSwitchForcedAdsName = "SwitchForcedAds";
  static constexpr const char* kNewDailyQuestsName = "NewDailyQuests";
  static constexpr const char* kCompleteRestaurantName = "CompleteRestaurant";
  static constexpr const char* kCompleteTutorialName = "CompleteTutorial";
  static constexpr const char* kPlayerBoosterName = "PlayerBooster";
  // The scene that opens the one the player left off in.
  static constexpr const char* kRestartScene = "MainLoadingScene";

  // The hidden gesture: this many taps within the window turn developer mode on.
  static constexpr int32_t kDeveloperModeTaps = 7;
  static constexpr float kDeveloperModeWindow = 3;  // seconds of game time a tap counts
  static constexpr float kResetArmedSeconds = 1;    // the second reset tap must come within this
  static constexpr float kResetRestartDelay = 0.1f;
  static constexpr double kAddMoneyMinutes = 30;  // AddMoney gives this many minutes of idle income
  static constexpr int64_t kAddMoneyLeast = 10;   // below this the income is too small to test with
  static constexpr int64_t kAddMoneyFallback = 40;
  static constexpr int32_t kMoneyPerExperience = 3;
  static constexpr int32_t kAdsTicketsGift = 10;
  static constexpr int32_t kLevelSpanShare = 4;  // AddMoneyAndXP gives a quarter of the level's span (+1)

  // Scene data. The build switches are the stores' own unless set; the locks are opened in this order.
  std::shared_ptr<BuildSettingsSO> buildSettings;
  std::vector<Ref<GenericLock>> locksToUnlockWhenCompletingRestaurant;

  // Run time.
  bool resetClicked = false;  // the reset button is armed
  bool isActive = false;      // the buttons are wired
  Ref<Button> switchForcedAds;
  Ref<Button> boostButton;
  int32_t developerModeCounter = 0;  // taps of the hidden gesture within the window

  void Start() override;

  void SetDebugMenu();
  void SetDeveloperModeActivation();
  void RefreshForcedAdsButton();
  void RefreshBoosterButton();
  static int64_t ExpToMoney(int32_t expChange) { return int64_t{kMoneyPerExperience} * expChange; }
  void AddMoneyWithExp(int32_t experience);
  void RestartGame();
  // The finishing routine: every lock opened, the top level reached, the restaurant's money set, a restart.
  Routine CompleteRestaurant();

 private:
  UiElement* Find(const char* name) const;
  void Wire(const char* name, void (DebugUI::*click)());
  void OnDeveloperModeTap();
  void OnViewChange(const std::string& viewName);

  void ClickReset();
  void ClickAddMoney();
  void ClickRemoveMoney();
  void ClickAddMoneyAndXP();
  void ClickAddAdsTickets();
  void ClickSwitchForcedAds();
  void ClickNewDailyQuests();
  void ClickCompleteRestaurant();
  void ClickCompleteTutorial();
  void ClickPlayerBooster();

  Ref<UiElement> document_;
  bool completing_ = false;  // the finishing routine runs
  bool restarting_ = false;  // a reset has been done; the restart is on its way
};

}  // namespace ps
