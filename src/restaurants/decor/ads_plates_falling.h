#pragma once
// A staged trip: when the player walks into this trigger it stumbles and falls, and every plate it carries
// flies off ahead of it, to shatter where it lands. The player gets up and its controls come back a few
// seconds later. It trips each time it walks in, carrying or not.
#include "engine/core/ref.h"
#include "engine/routines/scheduler.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "floor/collision_notifier.h"

namespace ps {

class CarryAnimationController;
class FeedbackPlayer;
class Item;
class Stacker;

class AdsPlatesFalling : public Component, public ICollisionListener {
 public:
  static constexpr float kRecoverSeconds = 5;  // on the floor before the controls come back
  static constexpr const char* kFallState = "Falldown";
  static constexpr const char* kBodyName = "Body";          // the player's child that faces the way it walks
  static constexpr Vec3 kPlateCollider{0.9f, 0.07f, 0.9f};  // metres: a flying plate's box
  static constexpr float kForwardMin = 0.5f;                // of magnitude: the push ahead, drawn from min to max
  static constexpr float kForwardMax = 0.6f;
  static constexpr float kScatter = 0.6f;  // of magnitude: a random push in any direction
  static constexpr float kLift = 1.3f;     // of magnitude: the push upwards

  Template brokenPlateTemplate;       // the shards a plate turns into; their objects carry rigid bodies
  float magnitude = 5;                // newton seconds: strength of the push on each flying plate
  float magnitudePiece = 10;          // newton seconds: strength of the push on each shard
  Ref<FeedbackPlayer> bumbFeedback;   // optional, when the player trips
  Ref<FeedbackPlayer> plateFeedback;  // optional, when a plate shatters

  void OnTriggerEnter(Collider& other) override;
  // A collision notifier may point at the trip; the trip's own trigger does the work.
  void OnNotifierTriggerEnter(Collider& /*other*/) override {}

  void FallDownPlates(Stacker* stacker, GameObject& player);
  void Bumb(CarryAnimationController* carry);

 private:
  void Throw(Item& item, const Vec3& forward);
  Routine Recover(Ref<CarryAnimationController> carry);

  RoutineHandle recovery_;
};

}  // namespace ps
