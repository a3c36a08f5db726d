#pragma once
// A piece of money: a bill that flies out in an arc, lies spinning on the floor until a collector touches it,
// and goes back to its pool. Each piece carries its share of an amount and whether collecting it earns experience.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "floor/poolable_object.h"

namespace ps {

class Collider;
class MeshRenderer;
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
  // Spins for ever about the world's up axis at the speed of the world's Turntable. The bill's model goes on
  // the turntable, which turns it as it is drawn: the piece stands still and thousands lying on the floor cost
  // nothing from frame to frame. The piece's trail stops emitting. A piece without a model turns itself by a
  // tween.
  void StartRotation();
  // Stops every tween of the piece where it is; the piece takes back the rotation its model was shown at, and
  // its trail emits again.
  void StopRotation();
  void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
  void SetTrail(bool useTrail);
  bool spinning() const { return spinning_; }
  // Back to the pool: stops its tweens and earns experience again when it is next handed out.
  void Destroy() override;

 private:
  void SetModelTurning(bool turning);

  Ref<Transform> model_;  // the bill's model, the piece's first child; the piece itself spins without one
  std::vector<Ref<MeshRenderer>> modelMeshes_;  // the model's meshes, which the turntable turns
  Quat modelRest_{1, 0, 0, 0};
  bool spinning_ = false;  // the model is on the turntable
};

// A template of a money piece: the green bill model, a trigger on the money layer, a trail.
Template MoneyTemplate(const char* name = "Money");

}  // namespace ps
