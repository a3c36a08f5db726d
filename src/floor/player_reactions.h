#pragma once
// Short scripted moments of the player's character with the controls locked: a drink when a speed boost starts
// and a victory pose, and the forced walk into a portal's pad under a focus camera that the tutorial
// restaurant's forced travel asks for.
#include <cstdint>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routines/scheduler.h"
#include "framework/singleton.h"

namespace ps {

class CarryAnimationController;
class EnterZone;
class FeedbackPlayer;
class GameObject;
class NavMeshAgent;
class PlayerFreeBase;
class VirtualCamera;

enum class PlayerReactionType : int32_t { Drink = 0, Victory = 1 };

class PlayerReactions : public SingletonBehavior<PlayerReactions> {
 public:
  static constexpr float kTurnSeconds = 0.3f;  // turning to face the camera before a reaction
  static constexpr float kFacingYaw = 150;     // degrees: the face half turned to the camera
  static constexpr float kVictorySeconds = 1;
  static constexpr float kDrinkSeconds = 2.5f;
  static constexpr float kAfterDrinkSeconds = 1;
  static constexpr float kForcedEnterDelay = 0.5f;
  static constexpr float kCameraSettleSeconds = 1;
  static constexpr float kBeforeWalkSeconds = 0.5f;
  static constexpr float kWalkTurnSeconds = 0.1f;
  static constexpr float kWalkLimitSeconds = 5;
  static constexpr float kArriveSeconds = 0.1f;
  static constexpr float kAfterWalkSeconds = 0.7f;

  // Found on this object when created.
  Ref<CarryAnimationController> carryAnimationController;
  Ref<PlayerFreeBase> playerFreeBase;
  Ref<NavMeshAgent> agent;  // switched off when created
  // Scene data.
  Ref<Transform> cameraPivot;
  Quat origCameraPivotRotation{1, 0, 0, 0};
  Ref<Transform> body;
  Ref<VirtualCamera> reactionCamera;
  Ref<FeedbackPlayer> drinkingFeedback;
  Ref<FeedbackPlayer> victoryFeedback;
  Ref<GameObject> cupModel;  // hidden when created, shown while drinking
  // Run time.
  RoutineHandle currentRoutine;
  int focusId = -1;

  void Awake() override;
  void LateUpdate() override;

  // Replaces a running reaction with this one.
  void PlayReaction(PlayerReactionType type);
  // Walks the player into the pad under a held focus, half a second from now.
  void ForcedEnter(EnterZone& pad);
  Routine Reaction(PlayerReactionType type);
  Routine MoveAndEnter(Ref<EnterZone> pad);

  bool IsReacting() const { return static_cast<bool>(currentRoutine); }

 private:
  void SetLocks(bool locked);
  void TurnBody(const Vec3& degrees, float seconds);
  void ShowCup(bool shown);
};

}  // namespace ps
