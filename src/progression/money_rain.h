#pragma once
// A money box's amount falling from the sky: a full-screen five-second countdown, then the pieces land next to
// the restaurant's tables, spread over a few seconds, for the player to walk over. A restaurant without tables
// yet lets the money fall around the player instead, so that no amount is ever lost.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "floor/price.h"
#include "framework/hub.h"
#include "framework/singleton.h"

namespace ps {

class Collider;
class Label;
class ObjectPooler;
class UiElement;

class MoneyRain : public SingletonBehavior<MoneyRain> {
 public:
  static constexpr const char* kViewName = "MoneyRainScreen";
  static constexpr float kCountDownSeconds = 5;
  static constexpr float kOpenDelay = 0.3f;
  static constexpr float kPopSeconds = 0.7f;
  static constexpr float kEndPopSeconds = 0.3f;
  static constexpr float kEndHoldSeconds = 0.4f;
  static constexpr float kCloseDelay = 0.3f;
  static constexpr float kFallSeconds = 0.7f;
  static constexpr float kPhysicsStep = 0.02f;  // seconds; the pacing waits at least this long
  static constexpr int kTargetTries = 10;
  static constexpr float kTargetClearance = 0.5f;
  static constexpr int kPiecesWithoutTables = 200;  // as one table's worth, around the player

  int spawnHeight = 30;         // metres above the landing spot a piece falls from
  int maxPiecesPerTable = 200;  // pieces per table for the largest rains
  Reward referenceMaxValue;     // amount at which a rain uses the most pieces
  float rainDuration = 3;       // seconds over which the pieces are launched
  Ref<ObjectPooler> pooler;
  Ref<Transform> player;  // the centre of a rain without tables; found by its tag when unset
  std::vector<Ref<Transform>> tables;

  Ref<UiElement> moneyRainScreen, countDownRoot, radialProgress, disc1, disc2, startLabel, endLabel;
  Ref<Label> durationLabel;

  void Awake() override;
  void Start() override;

  Routine CountDown();
  Routine RainMoney(int64_t value);
  Vec3 GetTargetPosition();
  void SetRadialProgress(float value);
  // The integer the countdown shows with d seconds left.
  static int ShownSeconds(float d);
  // How many pieces a rain of `value` over `tableCount` tables makes (at least one for a positive value).
  int PieceCount(int64_t value, int tableCount);
  // The share of the most pieces a rain of `value` makes, 0.5 for nothing to 1 from the reference amount up.
  float Eased(int64_t value);
  int64_t PaidOut() const { return paidOut_; }

 private:
  void OnRegisterBotLocation(const HubPayload& payload);
  void WriteDuration(float d);
  Vec3 BaseAround();

  std::array<Collider*, 30> results_{};
  int64_t paidOut_ = 0;  // money launched by all rains of this scene
};

}  // namespace ps
