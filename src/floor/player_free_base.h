#pragma once
// Walks the player's character across the floor from the one-finger joystick. The pull, measured against a reach
// that follows the screen's physical width, gives direction and speed; the direction is turned by the camera's
// yaw, so that pushing up on the screen walks away from the camera. Top speed grows with the speed upgrades and
// is multiplied by the player-speed boost. It keeps the character on the floor, runs the run animation while
// it moves, swaps the trail while a speed boost runs, stops and resumes with the focus arbiter and with
// blocking views, and puts the character back on the floor when it falls through.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "framework/hub.h"
#include "framework/state_machine.h"
#include "framework/touch_handler.h"

namespace ps {

class CarryAnimationController;
class CharacterController;
class LockedRoom;
class ParticleSystem;

enum class PlayerMoveState : int32_t { Idle = 0, Run = 1, Dance = 2 };

class PlayerFreeBase : public Component {
 public:
  static constexpr float kZeroPull = 0.00001f;           // a pull this short has no direction
  static constexpr float kFallHeight = -0.5f;            // below this the character has fallen through
  static constexpr float kGroundPull = -10;              // floor term when standing a little above the floor
  static constexpr float kGroundPullHeight = 0.3f;       // height over which the floor term reaches kGroundPull
  static constexpr float kSunkHeight = -0.1f;            // below this the character is lifted back
  static constexpr float kLiftPull = 10;                 // floor term when sunk into the floor
  static constexpr float kFakeMoveSeconds = 2;           // after a room opens, the controller is nudged this long
  static constexpr float kFakeMoveStep = 0.001f;         // metres down per frame while nudging
  static constexpr float kReferenceScreenInches = 2.8f;  // screen width the reach is tuned for
  static constexpr float kMinInchMultiplier = 0.5f, kMaxInchMultiplier = 1.1f;
  static constexpr float kDefaultMoveThreshold = 4;     // pixels, when no joystick view is in the scene
  static constexpr Vec3 kResetPosition{17, 0.2f, -14};  // open floor in every restaurant

  Ref<CarryAnimationController> carryAnimationController;
  Ref<CharacterController> controller;  // may be absent: the transform is translated then
  float maxSpeedMinLevel = 6;           // metres per second with no speed upgrade
  float maxSpeedMaxLevel = 14;          // metres per second with every speed upgrade
  float maxSpeed = 10;                  // current top speed, metres per second
  Ref<ParticleSystem> defaultTrailEffect;
  Ref<ParticleSystem> boostTrailEffect;  // may be absent
  float boostSpeed = 1;                  // the player-speed boost's multiplier
  bool disableControls = false;          // the touch controls do not start at start
  Ref<Transform> body;                   // the model that turns to face the motion
  StateMachine<PlayerMoveState> playerState{PlayerMoveState::Idle};
  double lastMoved = 0;  // game time of the last move
  bool stoppedControl = true;
  Ref<Transform> cameraTransform;  // the main camera's, taken at start
  float maxJoystickPull = 0.07f;   // full pull as a share of the screen width, before the inch scaling
  bool reacting = false;           // a scripted reaction runs: drags are ignored
  float inchMultiplier = 1;        // reach scaling by the screen's physical width
  bool moved = false;              // the current touch has passed the move threshold

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void StartControls();
  void StopControls();
  // One frame's step along move (length 0..1) at the current top speed.
  void Move(Vec2 move);
  void HandleTouchBegan(const TouchData& data);
  void HandleTouchMove(const TouchData& data);
  void SetReactingState(bool isReacting) { reacting = isReacting; }
  void TrySetPlayerMoveState(PlayerMoveState state);
  Routine FakeMove(LockedRoom* room);

  // maxSpeedMinLevel eased out to maxSpeedMaxLevel by the speed upgrades' share.
  void CalculateMaxSpeed();
  // The screen's width in inches over kReferenceScreenInches, clamped; an unknown density reads as the widest.
  static float InchMultiplier(float widthPixels, float dotsPerInch);
  // The floor term of the vertical step at the character's height.
  static float FloorTerm(float height);
  // The joystick vector for a touch: direction and strength (0..1) in screen axes.
  Vec2 Steering(const TouchData& data) const;

 private:
  void Subscribe(bool on);
  void OnControllableChanged(bool controllable);
  void OnLockedRoomUnlocked(const HubPayload& payload);
  void OnBoostChanged(const HubPayload& payload);
  float CameraYaw() const;
  double Now() const;
};

}  // namespace ps
