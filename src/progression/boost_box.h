#pragma once
// A booster pickup on the floor: it pops in, counts down on its own material, opens its manager's menu when the
// player stands on its pad, and goes. A disappearing box waits for the player to step off its pad first, and
// stepping onto it in time still opens it.
#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/component.h"
#include "floor/enter_able.h"

namespace ps {

class EnterZone;
class FeedbackPlayer;
class MeshRenderer;
class MoneyEmitter;
class VirtualCamera;

enum class MoneyBoxType : int32_t { CashBurst = 0, MoneyRain = 1, SpeedBoost = 2 };
const char* MoneyBoxTypeName(MoneyBoxType type);

class BoostBox : public Component, public IEnterAble {
 public:
  static constexpr float kDestroyDelay = 1.4f;  // seconds from the exit feedback to the box's end

  Ref<FeedbackPlayer> onStartFeedback;    // optional
  Ref<FeedbackPlayer> hideZonesFeedback;  // optional
  Ref<FeedbackPlayer> onExitFeedback;     // optional
  std::function<void(BoostBox&)> onEnterAction;
  Ref<VirtualCamera> focusCamera;
  Ref<EnterZone> enterZone;
  Ref<MeshRenderer> countdownRenderer;  // the box's own renderer when unset
  RoutineHandle dissapearRoutine;
  bool entered = false;

  void Start() override;
  void OnEnter() override;
  void Dissapear();
  // 1 = full time left, 0 = none.
  void SetCountdown(float value);
  float Countdown() const;
  bool IsDisappearing() const { return disappearing_; }

 private:
  Routine DissapearRoutine();
  void SwitchPadOff();
  bool disappearing_ = false;
};

class MoneyBox : public BoostBox {
 public:
  int64_t moneyAmount = 0;
  MoneyBoxType type = MoneyBoxType::CashBurst;
  Ref<MoneyEmitter> emitter;  // throws a cash burst; optional for other kinds
};

}  // namespace ps
