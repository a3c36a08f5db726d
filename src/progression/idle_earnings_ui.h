#pragma once
// Offline earnings. The restaurants keep earning while the game is closed or in the background: the time is
// stored every 20 s of play and on every save, and when the game gets the focus back (also when it starts) the
// income of the time away, at least 10 and at most 240 minutes of it, is offered in a modal: collected once,
// or twice for a rewarded advert. A third of it goes into the restaurant's tip jar at once.
//
// The stored time is left alone until the absence has been checked, and while an offer waits to be collected,
// so that a save or the 20-s beat never swallows the time away. Every way out of the modal pays, a quit too.
//
// The same class measures the game's income: the offline income per minute of all restaurants together.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "framework/singleton.h"

namespace ps {

class AdsButton;
class Button;
class CommonLevelStats;
class Label;
class TipJar;
class UiElement;

class IdleEarningsUI : public SingletonBehavior<IdleEarningsUI> {
 public:
  static constexpr const char* kViewName = "idleEarnings";
  static constexpr const char* kRewardedLocation = "idleEarnings";
  static constexpr const char* kRootName = "IdleEarnings";
  static constexpr int kPieces = 20;                  // money pieces flown to the wallet
  static constexpr double kSaveInterval = 20;         // seconds of game time between two stored times
  static constexpr int64_t kTipJarShareDivisor = 30;  // the jar gets 10 in every 30: a third

  // Scene data.
  float maxMinutesForIncome = 240;                                       // most minutes paid for one absence
  float minimumTimeAwayMinutes = 10;                                     // minutes away before income is offered
  std::vector<std::shared_ptr<CommonLevelStats>> otherCommonLevelStats;  // the other restaurants
  Ref<TipJar> tipJar;                                                    // optional

  // Elements, found when created.
  Ref<UiElement> uiDocument;  // the HUD's document root
  Ref<UiElement> idleEarningsRoot;
  Ref<Label> incomeLabel;
  Ref<Button> collectButton, doneButton;
  Ref<AdsButton> collectButtonAds;

  // Run time.
  double lastSavedTime = 0;  // game time of the last stored timestamp
  int focusId = -1;          // the held focus; 0 or more while the modal is up

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnSceneClosing() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Income per minute of this restaurant and the others.
  double GetIdleIncomePerMinute() const;
  // Income per minute of one restaurant: 0 when never played; the row of its level, or the last row.
  static double GetIncomeFromStats(const CommonLevelStats& stats);
  // The whole part of income / 10, times 10.
  static int64_t RoundIncome(double income);
  // What an absence pays at `perMinute`: away and capped at maxMinutes, rounded down to tens; 0 below minMinutes.
  static int64_t IdleIncomeFor(double perMinute, int64_t awaySeconds, float minMinutes, float maxMinutes);
  // A stored time: a whole decimal number of seconds above 0; anything else counts as never.
  static std::optional<int64_t> ParseStoredTime(std::string_view text);

  void CheckForIdleIncome();
  void SaveTimestamp();
  int64_t GetTimeInSeconds() const;
  void ShowModal();
  void HideModal();
  void ShowButtons();
  void HideButtons();
  void CollectMoney();

  bool IsOpen() const { return focusId >= 0; }
  // The amount the modal pays as it stands (doubled once an advert was watched).
  int64_t OfferedAmount() const { return payAmount_; }

 private:
  void FindElements();
  void WireButtons();
  void CollectWithAdvert();
  void OnModalFocusStart();
  void PayOnTheWayOut();
  void OnSaveData();
  int64_t StoredTime() const;

  int64_t payAmount_ = 0;
  bool absenceChecked_ = false;
  bool advertPending_ = false;
  bool doubled_ = false;
  bool subscribed_ = false;
};

}  // namespace ps
