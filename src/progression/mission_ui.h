#pragma once
// The missions screen: a button on the HUD with a dot while a reward waits, a small HUD panel with the first
// mission not yet collected, and the missions view, a list with one row per mission (what to do, a progress
// bar, the reward and, once complete, the collect buttons) and the countdown to the next day. A reward is
// paid once, or doubled after a rewarded advert. The screen stays hidden until the mission manager allows it,
// and the HUD panel until the player has opened the view once.
//
// The elements live in the HUD's document: "MissionButton", "TopMission" and the view "MissionUI"; rows are
// built from a template of their own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/singleton.h"
#include "progression/mission_item.h"

namespace ps {

class AdsButton;
class Button;
class Label;
class ProgressBar;
class ScrollView;
class UiElement;
class UiTemplate;

// The mission a row offers, kept by the advert watched for it: an advert may end after the day's missions were
// replaced, and then pays the mission it was watched for instead of the one now in its place.
struct MissionOffer {
  int64_t rewardValue = 0;
  bool collected = false;
  bool replaced = false;  // the row and its tracker are gone with their day
};

// The view state of one row of the list, or of the HUD panel.
struct MissionObject {
  Ref<UiElement> root;
  Ref<UiElement> collectButtonRoot;     // holds the plain collect button
  Ref<UiElement> collectButtonAdsRoot;  // holds the advert button
  Ref<AdsButton> collectButtonAds;
  Ref<UiElement> checkmark;
  Ref<UiElement> layoutRoot;  // rows only
  Ref<UiElement> textRoot;    // rows only
  Ref<ProgressBar> progressBar;
  Ref<Label> verbLabel, rewardLabel;
  int64_t rewardValue = 0;              // paid by a collection with multiplier 1
  float progress = 0;                   // 0 to 1 and above; 1 is complete
  int trackerIndex = -1;                // the mission among the manager's current trackers
  std::shared_ptr<MissionOffer> offer;  // shared by a row and the HUD panel showing it
};

class MissionUI : public SingletonBehavior<MissionUI> {
 public:
  static constexpr const char* kViewName = "MissionUI";
  static constexpr const char* kTopPlacement = "missionTopPanel";
  static constexpr const char* kRowPlacement = "missionModal";
  static constexpr const char* kExtraSpaceName = "ExtraSpace";
  static constexpr float kExtraSpace = 12;  // below the last row, so that its shadow shows
  static constexpr int kRewardPieces = 10;  // money models flying to the wallet
  static constexpr float kWiggleEvery = 2;  // seconds between wiggles
  static constexpr float kWiggleScale = 0.9f;
  static constexpr float kWiggleIn = 0.06f, kWiggleOut = 0.1f, kWigglePause = 0.1f;

  // Scene data.
  std::shared_ptr<const UiTemplate> missionItem;  // the row template
  std::string saveDataID = "MissionUI";

  // Run time.
  std::vector<MissionObject> missionObjects;  // in the order of the trackers
  Ref<Button> openButton;
  Ref<UiElement> openButtonContent, missionRoot, notificationDot;
  Ref<ScrollView> scrollView;
  int firstNotCompletedMissionObject = -1;  // the row the HUD panel copies
  MissionObject topMissionObject;
  Ref<UiElement> topMissionPriceRoot;
  Ref<Label> timerLabel;
  bool showMissions = false;
  bool firstTimeOpening = true;
  bool viewOpen = false;  // a focus that keeps pads closed runs, the view's own included
  int focusId = -1;

  void Awake() override { RegisterInstance(); }
  void Start() override;
  void OnDestroy() override;

  void SetMissionTrackers(const std::vector<MissionTracker>& trackers);
  void UpdateMissionTracker(const MissionTracker& tracker);
  void RefreshDailyTimer(int64_t secondsLeft);
  void ShowMissions();
  void CollectReward(MissionObject& missionObject, int multiplier, bool topMission);
  void ShowMenu();
  void HideMenu();
  bool IsOpen() const { return focusId >= 0; }
  void OnFocusChange(bool open, const std::string& id);

  void RefreshItem(MissionObject& missionObject);
  void RefreshAll();
  void RefreshTopMission();
  void RefreshOpenButton();
  void RefreshNotificationDot();
  // The tracker a row shows, or nothing when the missions changed under it.
  MissionTracker* TrackerOf(const MissionObject& missionObject) const;
  static bool IsReady(const MissionObject& missionObject, const MissionTracker* tracker);
  static float ProgressOf(const MissionTracker& tracker);
  static std::string FormatTime(int64_t seconds);

 private:
  void FindElements();
  void WireTopMission();
  MissionObject MakeRow(const MissionTracker& tracker, int index);
  void CollectRow(int index, int multiplier);
  void CollectTop(int multiplier);
  // The advert watched for an offer has paid off: the row or the HUD panel collects, or, when the missions
  // were replaced meanwhile, the offered reward is paid unless it was collected before.
  void CollectWatched(MissionOffer& offer, int rowIndex, int multiplier);
  void PayReward(int64_t rewardValue, int multiplier);
  void OpenFromHud();
  void OnMenuFocusStart();
  void OnSaveData();
  void ScrollToFollowing(int index);
  Routine CollectWiggle();
  Routine OpenButtonWiggle();
  void Wiggle(UiElement* element);

  Ref<UiElement> extraSpace_;
  bool subscribed_ = false;
  bool openWiggleRunning_ = false;
};

}  // namespace ps
