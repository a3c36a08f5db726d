#pragma once
// Chooses a character's animation state from a few flags: running, dozing or standing, each with or without
// a load. A flag change re-applies the state; waiting is tracked but does not choose anything.
#include <string_view>

#include "engine/animation/animator.h"
#include "floor/text_emitter.h"

namespace ps {

class CarryAnimationController : public Component {
 public:
  static constexpr float kStillDistanceSquared = 1e-10f;  // moved less than this in a frame: standing

  Ref<Animator> animator;
  bool disableControl = false;            // state changes are frozen
  bool controlRunningAnimations = false;  // running is detected from movement every frame
  bool isWaiting = false;
  bool isRunning = false;
  bool isCarrying = false;
  bool isIdling = false;
  Ref<TextEmitter> textEmitter;  // optional, on while dozing
  Vec3 lastPosition{0, 0, 0};

  void Update() override;

  void SetAnimation();
  void SetDisabled(bool disabled);
  void SetIdlingState(bool idling);
  void SetWaitingState(bool waiting);
  void SetRunningState(bool running);
  void SetCarryState(bool carrying);
  void SetMoveSpeed(float /*speed*/) {}
  // The state the flags choose.
  std::string_view StateName() const;

 private:
  void Change(bool& flag, bool value);
};

}  // namespace ps
