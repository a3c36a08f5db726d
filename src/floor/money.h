#pragma once
// A piece of money: a bill that flies out in an arc, lies spinning on the floor until a collector touches it,
// and goes back to its pool. Each piece carries its share of an amount and whether collecting it earns experience.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "floor/poolable_object.h"

namespace ps {

class Collider;
class TrailRenderer;

class Money : public PoolableObject {
 public:
  int64_t value = 1;                  // money the piece is worth
  bool collectable = false;           // may be picked up; mirrors the enabled state of collectCollider
  bool receiveExperience = true;      // collecting also earns experience
  Ref<TrailRenderer> trail;           // the piece's own trail when unset
  bool startRotationOnStart = false;  // spin from the moment the piece starts
  Ref<Collider> collectCollider;      // the piece's own collider when unset

  // The layer of every piece's collider; merge searches look for pieces on it.
  static constexpr const char* kLayer = "Money";
  static int Layer();

  void Awake() override;
  void Start() override;

  void SetCollectable(bool isCollectable);
  // Spins for ever about the world's up axis, one turn every two seconds. The spin turns the bill's model
  // only, with the piece's own rotation handed to the model first: the piece itself stands still, so that
  // thousands lying on the floor cost no collider, trail or child updates, and looks the same. All models
  // turn from the one clock of MoneySpin; a piece without a model turns itself by a tween.
  void StartRotation();
  // Stops every tween of the piece where it is; the piece takes back the rotation its model was shown at.
  void StopRotation();
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  void SetTrail(bool useTrail);
  // MoneySpin's pass: shows the model at the turn `clockTurn` of the spin clock, the same for every piece.
  // False once the piece no longer spins, and the pass drops it.
  bool SpinAt(const Quat& clockTurn);
  bool spinning() const { return spinning_; }
  // Back to the pool: stops its tweens and earns experience again when it is next handed out.
  void Destroy() override;

 private:
  Ref<Transform> model_;  // the bill's model, the piece's first child; the piece itself spins without one
  Quat modelRest_{1, 0, 0, 0};
  bool modelSpins_ = false;  // the model holds the piece's rotation and turns
  bool spinning_ = false;    // the model turns now
  bool listed_ = false;      // in MoneySpin's list, which may still hold it a frame after it stopped
  // The model's local rotation when its spin started, less the clock's turn then: the clock's turn now
  // times this is the model's rotation now.
  Quat spinFrom_{1, 0, 0, 0};
};

// A template of a money piece: the green bill model, a trigger on the money layer, a trail.
Template MoneyTemplate(const char* name = "Money");

}  // namespace ps
