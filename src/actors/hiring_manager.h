#pragma once
// The hiring desk: where the player hires staff and makes them faster and able to carry more. An employee
// waits at the desk waving; standing on the desk's pad opens a menu of three rows (hire, capacity, speed),
// each bought with money or an advert. Hiring puts the waiting employee to work and drops the next one in
// from above; capacity and speed raise the levels of every employee of this desk. The desk's stat asset keeps
// how many were hired and which levels were bought, so the same staff work again after a restart.
//
// The menu's row display is shared: the player's own upgrade menu shows its three rows through
// RefreshButton and IsMaxed.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/hiring_stats.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "floor/button_state_data.h"
#include "floor/enter_able.h"
#include "progression/mission_type.h"

namespace ps {

class EnterZone;
class FeedbackPlayer;
class GameObject;
class StaffBase;
class Transform;
class UiElement;
class Label;
class VirtualCamera;

// One offer of the menu as the scene sets it; rows 0 hire, 1 capacity, 2 speed.
struct HiringButtonData {
  std::string title;
  std::string elementID;
  std::string description;
  std::string image;  // a picture for the row's "Image" element; none when empty
  bool adsOnly = false;
};

class HiringManager : public Component, public IEnterAble {
 public:
  static constexpr const char* kMenuName = "HiringMenu";
  static constexpr const char* kViewName = "HiringMenu";
  static constexpr const char* kHireRowName = "HiringRoot";
  static constexpr float kHireSpin = 2.5f;  // the hire row: longer than the next employee's drop
  static constexpr float kRowSpin = 0.7f;
  static constexpr float kBubbleGrow = 0.4f;
  static constexpr float kBubbleShrink = 0.2f;

  // Scene data.
  std::vector<HiringButtonData> hiringButtonData;
  Ref<VirtualCamera> focusCamera;
  std::string menuTitle = "HIRE";
  std::string rewardedLocation = "hire";
  Ref<Transform> spawnLocation;
  Template employeeTemplate;
  Ref<FeedbackPlayer> hireFeedback;
  Ref<FeedbackPlayer> upgradeFeedback;
  Ref<StaffBase> nextEmployee;
  Ref<GameObject> notificationDot;
  std::shared_ptr<HiringStats> hiringStats;
  Ref<EnterZone> enterZone;
  Ref<Transform> bubbleModel;
  MissionTargetType missionTargetType = MissionTargetType::PlateStaff;

  // Run time.
  std::vector<ButtonStateData> buttonDatas;
  Ref<UiElement> hiringMenu;
  Ref<Label> menuTitleElement;
  Vec3 origBubbleModelScale{1};
  std::vector<Ref<StaffBase>> employees;
  bool inUse = false;
  int focusId = -1;

  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

  // IEnterAble: the pad was stood on.
  void OnEnter() override;
  void EnterHiringMenu();
  void ExitHiringMenu();
  void SetButton(const HiringButtonData& data, ButtonStateData& buttonStateData, void (HiringManager::*buyCallBack)());

  // Shows one row: the disabled overlay unless enabled, then exactly one of maxed (check mark), spinning
  // (spinner), buyable (buy buttons and price; the money button's "Disabled" child while the price is above
  // the money) or experience needed. The level label reads "Level N", or "Level N - MAX" when maxed, with
  // N = purchases made + 1. The element is not read: the row state holds its parts.
  static void RefreshButton(UiElement* element, ButtonStateData& row, bool enabled);
  // Every step of the row bought.
  static bool IsMaxed(const ButtonStateData& row);
  void RefreshAllButtons();
  void SpinSpinner(UiElement* element, ButtonStateData& buttonStateData, float duration);

  void HireAction();
  void UpgradeCapacityAction();
  void UpgradeSpeedAction();
  void CreateNextEmployee();
  void SpawnExisting();
  void HandleNotificationDot();
  void OnPlayerEntered();
  void OnPlayerExited();
  void HideBubble();
  // Bought or granted: runs the row's action, spins the row unless it is now maxed, and redraws.
  void CompletePurchase(int rowIndex);
  static std::optional<HiringSavedData> LoadLegacy(const std::string& saveDataId);

 private:
  void OnMenuFocusStart();
  void OnLevelUpEnd();
  void BuyWithMoney(int rowIndex);
  void BuyWithAds(int rowIndex);
  UiElement* RowElement(int rowIndex) const;
  void ApplyLevels(StaffBase& employee);
  int SpeedSteps() const;

  std::array<void (HiringManager::*)(), 3> actions_{};
  bool subscribed_ = false;
  uint64_t enteredToken_ = 0;
  uint64_t exitedToken_ = 0;
};

}  // namespace ps
