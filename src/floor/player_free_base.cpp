/*
 * Moves the player's character by touch. A drag passes through HandleTouchMove, which waits for a
 * threshold, then Steering, which makes it a camera-relative vector of length 0 to 1, then Move,
 * which steps the character and notes the time. Update returns it to idle once those times stop
 * coming. stoppedControl gates all of this and must match the touch subscription, so only
 * StartControls and StopControls change the two together.
 */
#include "floor/player_free_base.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/character_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/carry_animation_controller.h"
#include "floor/locked_room.h"
#include "floor/player_upgrade_manager.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/util.h"
#include "progression/boost_manager.h"

namespace ps {

namespace {
constexpr int kIdleFrames = 2;  // frames without a move before the character stands
}  // namespace

double PlayerFreeBase::Now() const { return world().time().time; }

void PlayerFreeBase::Start() {
  if (!disableControls) StartControls();
  if (Camera* main = Camera::Main(world())) cameraTransform = main->transform();
  if (FocusHandler* focus = FocusHandler::Instance())
    focus->OnControllableChanged.Add(this, [this](bool controllable) { OnControllableChanged(controllable); });
  Hub::on(HubEvent::DisableControls, {this, &PlayerFreeBase::StopControls});
  Hub::on(HubEvent::EnableControls, {this, &PlayerFreeBase::StartControls});
  Hub::on(HubEvent::LockedRoomUnlocked, {this, &PlayerFreeBase::OnLockedRoomUnlocked});
  Hub::on(HubEvent::BoostChanged, {this, &PlayerFreeBase::OnBoostChanged});
  CalculateMaxSpeed();
  // The speed is computed once above and again after each upgrade, not per frame.
  Hub::on(HubEvent::PlayerUpgraded, {this, &PlayerFreeBase::CalculateMaxSpeed});
  const Screen& screen = world().Get<Screen>();
  if (screen.isAndroid || screen.isIPhone)
    inchMultiplier = InchMultiplier(static_cast<float>(screen.width), screen.dpi);
}

void PlayerFreeBase::OnDestroy() {
  // The touch source keeps plain pointers to its listeners.
  if (!stoppedControl) Subscribe(false);
}

// Listeners are built from the same object and methods both times, so that off can find what on
// added.
void PlayerFreeBase::Subscribe(bool on) {
  const TouchListener move(this, &PlayerFreeBase::HandleTouchMove);
  const TouchListener began(this, &PlayerFreeBase::HandleTouchBegan);
  if (on) {
    TouchHandler::on(TouchEventType::Move, move);
    TouchHandler::on(TouchEventType::Began, began);
  } else {
    TouchHandler::off(TouchEventType::Move, move);
    TouchHandler::off(TouchEventType::Began, began);
  }
}

void PlayerFreeBase::StartControls() {
  // A second subscription would leave two listeners where StopControls removes one.
  if (!stoppedControl) {
    LogWarning("Already started controls");
    return;
  }
  stoppedControl = false;
  Subscribe(true);
}

void PlayerFreeBase::StopControls() {
  // May run when already stopped: nothing is unsubscribed twice, but the character is still put to
  // idle.
  if (!stoppedControl) Subscribe(false);
  stoppedControl = true;
  playerState.SetState(PlayerMoveState::Idle);
  if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetRunningState(false);
}

// Acts only on a real change, so StartControls does not warn about controls that already run.
void PlayerFreeBase::OnControllableChanged(bool controllable) {
  if (!controllable && !stoppedControl) StopControls();
  if (controllable && stoppedControl) StartControls();
}

void PlayerFreeBase::OnLockedRoomUnlocked(const HubPayload& payload) {
  StartRoutine(FakeMove(PayloadObject<LockedRoom>(payload)));
}

void PlayerFreeBase::OnBoostChanged(const HubPayload& payload) {
  const BoostType* type = std::get_if<BoostType>(&payload);
  // The event covers other boosts too; those, and payloads of another type, are ignored.
  if (!type || *type != BoostType::PlayerSpeed) return;
  const BoostManager* boosts = BoostManager::Instance();
  boostSpeed = boosts ? boosts->GetBoostValue(BoostType::PlayerSpeed) : 1;
  ParticleSystem* normal = defaultTrailEffect.Get();
  ParticleSystem* boosted = boostTrailEffect.Get();
  // A boost without a boosted trail matches neither branch, so the normal trail keeps playing.
  if (boostSpeed > 1 && boosted) {
    if (normal) normal->Stop();
    boosted->Play();
  } else if (boostSpeed <= 1) {
    if (boosted) boosted->Stop();
    if (normal) normal->Play();
  }
}

// The sine makes early upgrades count most. With speeds from 4 to 8, half the upgrades give 4 + 4
// * 0.707 = 6.8 rather than 6.
void PlayerFreeBase::CalculateMaxSpeed() {
  const PlayerUpgradeManager* upgrades = PlayerUpgradeManager::Instance();
  const float t = upgrades ? upgrades->UpgradeFraction(PlayerUpgradeKind::Speed) : 0;
  maxSpeed = maxSpeedMinLevel + (maxSpeedMaxLevel - maxSpeedMinLevel) * std::sin(t * kPi / 2);
}

float PlayerFreeBase::InchMultiplier(float widthPixels, float dotsPerInch) {
  // A screen that reports no density counts as infinitely wide and ends at the upper limit of the
  // clamp.
  const float inches = dotsPerInch > 0 ? widthPixels / dotsPerInch : INFINITY;
  return std::clamp(inches / kReferenceScreenInches, kMinInchMultiplier, kMaxInchMultiplier);
}

// A height neither above 0 nor below kSunkHeight gives 0, and Move then adds no vertical step.
float PlayerFreeBase::FloorTerm(float height) {
  if (height > 0) return std::min(height * kGroundPull / kGroundPullHeight, kGroundPull);
  if (height < kSunkHeight) return kLiftPull;
  return 0;
}

float PlayerFreeBase::CameraYaw() const {
  const Transform* camera = cameraTransform.Get();
  return camera ? ToEulerDegrees(camera->rotation()).y : 0;
}

// The pull's length sets the speed: with a reach of 100, a pull of 50 gives half speed and 300
// gives full speed. Subtracting the camera's yaw makes the drag relative to the view; without a
// camera, world axes apply.
Vec2 PlayerFreeBase::Steering(const TouchData& data) const {
  const TouchHandler* touch = TouchHandler::Instance();
  const bool following = touch ? touch->followingJoystick : true;
  const Vec2 pull = following ? data.relativeAnchorDelta : data.relativeTotalDelta;
  const float length = glm::length(pull);
  // A tiny pull has no usable direction, and dividing by its length could give NaN.
  const Vec2 direction = length > kZeroPull ? pull / length : Vec2{0};
  const DataHandler* store = DataHandler::Instance();
  const bool fixedReach = store && store->buildSettings && store->buildSettings->noDynamicDragDistance;
  const float reach = fixedReach ? maxJoystickPull : maxJoystickPull * inchMultiplier;
  const float strength = std::min(length / reach, 1.0f);
  return Util::RotateVector2(direction * strength, -CameraYaw() * kPi / 180);
}

void PlayerFreeBase::HandleTouchBegan(const TouchData& /*data*/) { moved = false; }

void PlayerFreeBase::HandleTouchMove(const TouchData& data) {
  if (reacting) return;
  // The threshold is tested until it is passed once per touch. After that, a finger coming back
  // near its start still steers.
  if (!moved) {
    const ControlsUI* controls = ControlsUI::Instance();
    const float threshold = controls ? controls->moveThreshold : kDefaultMoveThreshold;
    if (glm::distance(data.startPosition, data.currentPosition) <= threshold) return;
    moved = true;
  }
  Move(Steering(data));
}

void PlayerFreeBase::Move(Vec2 move) {
  if (stoppedControl) return;
  // Noted even for a zero move, so a finger held still after a drag keeps the character running as
  // long as move events arrive.
  lastMoved = Now();
  const float dt = world().time().delta;
  // At speed 5, boost 2 and a frame of 0.02 seconds, a half pull covers 0.5 * 10 * 0.02 = 0.1
  // units.
  const float speed = maxSpeed * boostSpeed;
  const float g = FloorTerm(transform().position().y);
  // The vertical part carries the frame time twice: a gentle settling rather than a fall.
  const Vec3 step{move.x * speed * dt, g * dt * speed * dt, move.y * speed * dt};
  // The controller is preferred; without one the transform is shifted directly.
  if (CharacterController* c = controller.Get())
    c->Move(step);
  else
    transform().Translate(step);
  // A pull with no direction keeps the facing rather than snapping the model round to +z.
  Transform* model = body.Get();
  // With x first, atan2 measures yaw from +z towards +x: a move of (1, 0) faces 90 degrees.
  if (model && glm::length(move) > kZeroPull) model->SetRotation(YawDegrees(std::atan2(move.x, move.y) * kRadToDeg));
  // Only the change to running reaches the animation, not each step of a run.
  if (playerState.GetState() != PlayerMoveState::Run) {
    if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetRunningState(true);
    playerState.SetState(PlayerMoveState::Run);
  }
}

void PlayerFreeBase::TrySetPlayerMoveState(PlayerMoveState state) {
  if (playerState.GetState() != state) playerState.SetState(state);
}

void PlayerFreeBase::Update() {
  if (stoppedControl) return;
  // At 60 frames a second this is about 0.033 seconds without a move, which bridges a frame that
  // brings no touch event.
  if (lastMoved < Now() - kIdleFrames * world().time().delta) {
    playerState.SetState(PlayerMoveState::Idle);
    if (CarryAnimationController* carry = carryAnimationController.Get()) carry->SetRunningState(false);
  }
  // Puts a character that has dropped below the floor back; like the idle check, it runs only
  // while controls are on.
  if (transform().position().y < kFallHeight) transform().SetPosition(kResetPosition);
}

Routine PlayerFreeBase::FakeMove(LockedRoom* /*room*/) {
  // A room that opened around a standing player: its new triggers are found by nudging the controller.
  const double end = Now() + kFakeMoveSeconds;
  while (Now() < end) {
    // Calls the controller directly instead of Move, so it also works with controls stopped and
    // does not count as running. The controller is looked up each frame, since it may go away or
    // be disabled meanwhile.
    if (CharacterController* c = controller.Get(); c && c->enabled()) c->Move({0, -kFakeMoveStep, 0});
    co_await NextFrame();
  }
}

}  // namespace ps
