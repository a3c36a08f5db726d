#pragma once
// The money box: a booster worth about an hour of the player's offline income. Collected, it throws its money
// out as a burst of pieces, or lets it rain over the restaurant's tables after a countdown, by its kind.
// With the older spawning switched on it also runs its own spawn loop, started by level-ups.
#include <cstdint>

#include "floor/price.h"
#include "progression/booster_box_manager.h"

namespace ps {

class Label;
class ObjectPooler;

class MoneyBoxManager : public BoosterBoxManager {
 public:
  static constexpr const char* kMenuName = "MoneyBoxMenu";
  static constexpr const char* kViewName = "MoneyBox";
  static constexpr float kFewestPieces = 60, kExtraPieces = 140;  // a cash burst uses 60 to 200 pieces
  static constexpr int64_t kAmountBonus = 100;
  static constexpr float kTooCloseDistance = 1.3f;  // own spawn loop: the box waits until the player steps away
  static constexpr float kTooClosePoll = 0.2f;

  float firstBoxInterval = 30;  // own spawn loop only
  float nextBoxInterval = 80;   // own spawn loop only
  float boxTimeVariation = 10;  // own spawn loop only
  int firstLevelToSpawn = 2;    // own spawn loop only
  float idleIncomTime = 60;     // minutes of offline income in a box's amount
  Reward maxAmountForMaxPieces;
  Ref<ObjectPooler> moneyPooler;
  Ref<Label> amountLabel;
  bool started = false;

  MoneyBoxManager() { saveDataId = "moneyBoxManager"; }
  void Awake() override;
  void Start() override;

  MoneyBox* activeMoneyBox() const { return dynamic_cast<MoneyBox*>(activeBox.Get()); }
  // What a new box holds: the whole part of the income of idleIncomTime minutes, plus 100.
  int64_t BoxAmount() const;
  static int CashBurstPieces(int64_t amount, int64_t maxAmount);
  void CollectMoney();
  Routine RainMoney(int64_t value);
  void TryToStart();
  Routine HandleSpawn();

 protected:
  const char* MenuName() const override { return kMenuName; }
  const char* ViewName() const override { return kViewName; }
  std::string Placement() const override;
  void Collect() override { CollectMoney(); }
  void SetUpBox(BoostBox& box) override;
  void RefreshAmount() override;

 private:
  void OnLevelUpEnd() { TryToStart(); }
  MoneyBoxType kind_ = MoneyBoxType::CashBurst;  // of the box last opened, for the placement name
};

}  // namespace ps
