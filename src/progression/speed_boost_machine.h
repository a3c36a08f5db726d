#pragma once
// The speed-boost machine: a station of the restaurant that gives the speed boost for free once every two hours
// of real time (also while the game is closed) and for a rewarded advert at any other time. It opens on foot
// from its pad, and from a button of the HUD once the player has found the machine. The very first drink is
// short; every later one lasts the boosts' own time.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "floor/enter_able.h"
#include "framework/hub.h"
#include "framework/timer.h"

namespace ps {

class AdsButton;
class Button;
class Label;
class UiElement;
class VirtualCamera;
class WorldText;

class SpeedBoostMachine : public Component, public IEnterAble {
 public:
  struct SavedData {
    int32_t visitedTimes = 0;  // times the player activated the machine on foot
    int32_t usedTimes = 0;     // boosts taken here, free or for an advert
    std::string ToJson() const;
    static std::optional<SavedData> Parse(const std::string& text);
  };

  static constexpr const char* kMenuName = "SpeedBoostMenu";
  static constexpr const char* kViewName = "SpeedBoostMenu";
  static constexpr const char* kHudButtonName = "SpeedBoostUIButton";
  static constexpr const char* kReadyText = "Ready";
  static constexpr const char* kRunningText = "Go!";
  static constexpr float kHudButtonDelay = 1;   // seconds after start before the HUD button may show
  static constexpr float kDurationPoll = 0.5f;  // seconds between refreshes of the boost's time left
  static constexpr float kTimerPoll = 1;        // seconds between refreshes of the time to a free use

  Ref<VirtualCamera> focusCamera;
  Ref<WorldText> timerTextmesh;
  float freeUseCooldownMinutes = 120;
  float firstUseDuration = 90;  // seconds of boost of the very first use
  Ref<GameObject> model;        // the HUD button shows only while it is active
  std::vector<Ref<GameObject>> destroyIfNotUsed;
  std::string saveDataID = "-SpeedBoostMachine";
  SavedData savedData;
  bool enteredFromUiButton = false;
  int focusId = -1;
  bool focused = false;

  Ref<UiElement> speedBoostMenu, inUseRoot, availableRoot, collectButtonRoot, collectButtonClickable,
      collectButtonAdsRoot;
  Ref<Label> timerLabel;
  Ref<AdsButton> collectButtonAds;
  Ref<Button> boostUIButton;
  Ref<UiElement> rvIndicator, textLabelRoot, durationLabel, textLabel, boostUINotificationDot;
  std::string origdrinkLabelText;
  std::unique_ptr<Timer> timer;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnEnter() override;

  void ActivateBoost();
  void Refresh();
  void RefreshFreeUseTimers(int64_t v);
  void RefreshDurationTimer(int d);
  void EnterMenu(bool focus);
  void ExitMenu();
  Routine RefreshTimerRoutine();
  Routine RefreshDurationRoutine();
  void UseForFree();
  void UseWithAdvert();

  std::string SaveId() const;
  bool MenuOpen() const { return focusId >= 0; }
  // The text of the time to the next free use, as both labels show it.
  static std::string FreeUseText(int64_t v, bool boostRunning, const std::string& readyText);
  static std::string DurationText(int d);

 private:
  void OnSaveData();
  void StoreCounters();
  void RefreshHudButton();
  void OnEnterChanged(bool enterAble);
  void OnMenuFocusStart(bool focus);
  bool BoostRunning() const;
  bool FreeUseReady() const;

  bool removed_ = false;
  bool menuShown_ = false;
  bool started_ = false;
  bool padsEnterable_ = true;
  bool hudButtonAllowed_ = false;  // a second has passed since start
};

}  // namespace ps
