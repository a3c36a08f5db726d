#pragma once
// A restaurant still being built on the food street: its crane's top turns to and fro about its own z axis,
// now one way, now the other, slower the further it turns, with a pause between two turns.
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace ps {

class Transform;

class FutureRestaurant : public Component {
 public:
  static constexpr float kMaxTurn = 45;           // degrees either way from where the crane stood at the start
  static constexpr float kDegreesPerSecond = 15;  // of a turn, on top of kTurnBaseSeconds
  static constexpr float kTurnBaseSeconds = 2;
  static constexpr float kFirstRestMin = 1, kFirstRestMax = 3;  // seconds before the first turn
  static constexpr float kRestMin = 2, kRestMax = 4;            // seconds after each turn

  // Scene data.
  Ref<Transform> craneTop;  // the crane's turning part

  void Start() override;

  // Seconds a turn by `degrees` from where the top stands now to rest turned by `degrees` takes.
  static float TurnSeconds(const Quat& from, const Quat& rest, float degrees);

 private:
  Routine Turn();
};

}  // namespace ps
