#pragma once
// The player's own upgrades in a restaurant: walking speed, stack size ("capacity") and stacking speed. Each is a
// table of purchases; row k is the (k + 1)-th purchase. The manager loads the restaurant's table asset, keeps one
// buy-row state per kind, performs upgrades, and is also the upgrade station's menu.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "floor/button_state_data.h"
#include "floor/enter_able.h"
#include "framework/event.h"
#include "framework/singleton.h"
#include "framework/stat_base.h"

namespace ps {

class FeedbackPlayer;
class GameObject;
class UiElement;
class VirtualCamera;
class World;

struct PlayerUpgradesSavedData {
  int32_t speedUpgrades = 0;
  int32_t stackSizeUpgrades = 0;
  int32_t stackingSpeedUpgrades = 0;
  int32_t lastVisitedInLevel = 0;
};

struct PlayerUpgradesSavedDataLegacy {
  int32_t lastVisitedInLevel = 0;
};

class PlayerUpgradeStats : public StatBase<PlayerUpgradesSavedData> {
 public:
  std::vector<UpgradeLevelData> speedUpgradesData;
  std::vector<UpgradeLevelData> stackSizeUpgradesData;
  std::vector<UpgradeLevelData> stackingSpeedUpgradesData;
  PlayerUpgradesSavedData savedData;

  static constexpr const char* kDefaultTableFile = "balance/player_upgrades.json";

  // Resolves every row's price against the restaurant's modifier, then loads the saved record.
  void Initialize();
  // Reads the three tables: {"speed": [{"price": 3, "levelNeeded": 0}, ...], "stackSize": [...],
  // "stackingSpeed": [...]}, prices in units of the price modifier. Errors name the file and the row.
  static PlayerUpgradeStats Parse(const std::string& text, const std::string& fileName);
  // A restaurant's asset: the tables of an asset file and the id its levels are saved under.
  static std::shared_ptr<PlayerUpgradeStats> Load(const World& world, const std::string& saveId,
                                                  const std::string& file = kDefaultTableFile);

  std::optional<PlayerUpgradesSavedData> LoadLegacy() override;
  std::string SerializeData() override;
  PlayerUpgradesSavedData DeSerializeData(const std::string* text) override;

  int32_t GetSpeedUpgrades() const { return savedData.speedUpgrades; }
  int32_t GetStackSizeUpgrades() const { return savedData.stackSizeUpgrades; }
  int32_t GetStackingSpeedUpgrades() const { return savedData.stackingSpeedUpgrades; }
  int32_t GetLastVisitedInLevel() const { return savedData.lastVisitedInLevel; }
  // Each setter stores the value and saves the asset at once.
  void SetSpeedUpgrades(int32_t value);
  void SetStackSizeUpgrades(int32_t value);
  void SetStackingSpeedUpgrades(int32_t value);
  void SetLastVisitedInLevel(int32_t value);
  const std::vector<UpgradeLevelData>& GetSpeedUpgradesData() const { return speedUpgradesData; }
  const std::vector<UpgradeLevelData>& GetStackSizeUpgradesData() const { return stackSizeUpgradesData; }
  const std::vector<UpgradeLevelData>& GetStackingSpeedUpgradesData() const { return stackingSpeedUpgradesData; }
};

// Rows of `buttonDatas`, in this fixed order.
enum class PlayerUpgradeKind : int { Speed = 0, StackSize = 1, StackingSpeed = 2 };

class PlayerUpgradeManager : public SingletonBehavior<PlayerUpgradeManager>, public IEnterAble {
 public:
  static constexpr const char* kMenuName = "UpgradeMenu";
  static constexpr const char* kViewName = "PlayerUpgrades";
  static constexpr const char* kDoneName = "Done";
  static constexpr std::array<const char*, 3> kRowNames{"SpeedRoot", "CapacityRoot", "StackingSpeedRoot"};
  static constexpr float kSpinSeconds = 0.7f;  // the row's spinner after a purchase that leaves rows to buy

  // Scene data.
  std::shared_ptr<PlayerUpgradeStats> stats;
  Ref<VirtualCamera> focusCamera;
  Ref<GameObject> notificationDot;
  Ref<FeedbackPlayer> upgradeFeedback;
  std::string rewardedLocation = "upgrade";

  Event<> OnEnterEvent;
  Event<> OnExitEvent;

  // Run time.
  std::vector<ButtonStateData> buttonDatas;
  Ref<UiElement> upgradeMenu;
  bool inUse = false;
  int focusId = -1;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // IEnterAble: the station's pad was stood on.
  void OnEnter() override;

  // One upgrade of a kind, with no price or level check: the caller has paid or grants it.
  void UpgradeSpeedAction(bool promotionUpgrade);
  void UpgradeStackSizeAction(bool promotionUpgrade);
  void UpgradeStackingSpeedAction(bool promotionUpgrade);

  std::vector<ButtonStateData>& GetButtonDatas() { return buttonDatas; }
  // Purchases made of a kind ÷ its number of rows: 0 with nothing bought, 1 with every row bought (and for an
  // empty table). What movement and carrying ease their values by.
  float UpgradeFraction(PlayerUpgradeKind kind) const;
  void LoadLevelData();
  static std::optional<PlayerUpgradesSavedData> LoadLegacy(const std::string& saveId);

  // Queues the held camera focus; the menu opens when it starts.
  void EnterMenu();
  // The close button's action: releases the focus and hides the menu.
  void ExitMenu();
  // Finds a row's parts under its element and binds its buttons to buy one upgrade of its kind.
  void SetButton(const std::string& elementName, ButtonStateData& row, void (PlayerUpgradeManager::*action)(bool));
  void RefreshAllButtons();
  // The dot lights while some row's next purchase was unlocked by a level reached since the last visit.
  void HandleNotificationDot();
  void SpinSpinner(const std::string& elementName, ButtonStateData& row, float duration);
  // Bought or granted: runs the row's upgrade, spins the row unless it is now maxed, and redraws.
  void CompletePurchase(int rowIndex);

 private:
  void Upgrade(PlayerUpgradeKind kind, bool promotionUpgrade);
  void OnMenuFocusStart();
  void OnLevelsChanged();
  void BuyWithMoney(int rowIndex);
  void BuyWithAds(int rowIndex);

  std::array<void (PlayerUpgradeManager::*)(bool), 3> actions_{};
  bool subscribed_ = false;
};

}  // namespace ps
