#include "floor/money.h"

#include "engine/effects/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

int Money::Layer() { return Layers::Define(kLayer); }

void Money::Awake() {
  if (!trail) trail = gameObject().GetComponent<TrailRenderer>();
  if (!collectCollider) collectCollider = gameObject().GetComponent<Collider>();
  SetCollectable(collectable);
}

void Money::Start() {
  if (startRotationOnStart) StartRotation();
}

void Money::SetCollectable(bool isCollectable) {
  collectable = isCollectable;
  if (Collider* c = collectCollider.Get()) c->SetEnabled(isCollectable);
}

void Money::StartRotation() {
  constexpr float kSecondsPerTurn = 2;
  world()
      .Get<Tweens>()
      .Rotate(transform(), Vec3{0, 360, 0}, kSecondsPerTurn, RotateMode::WorldAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
}

void Money::StopRotation() { world().Get<Tweens>().Kill(transform()); }

void Money::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  transform().SetPositionAndRotation(position, rotation);
  if (TrailRenderer* t = trail.Get()) t->Clear();
}

void Money::SetTrail(bool useTrail) {
  if (!trail) trail = gameObject().GetComponent<TrailRenderer>();
  if (TrailRenderer* t = trail.Get()) {
    t->SetEnabled(useTrail);
    t->Clear();
  }
}

void Money::Destroy() {
  PoolableObject::Destroy();
  // A flight that would land the piece somewhere must not run on a piece back in the pool.
  world().Get<Tweens>().Kill(transform());
  receiveExperience = true;
}

Template MoneyTemplate(const char* name) {
  return Template{name, [](GameObject& piece) {
                    constexpr float kPickRadius = 0.35f;
                    piece.SetLayer(Money::Layer());
                    SpawnModel(piece.world(), "bill", &piece.transform());
                    auto& collider = piece.AddComponent<SphereCollider>();
                    collider.isTrigger = true;
                    collider.radius = kPickRadius;
                    auto& trail = piece.AddComponent<TrailRenderer>();
                    trail.width = 0.12f;
                    trail.time = 0.25f;
                    trail.color = Gradient::Fade(Color::Hex(0x7FD66B, 0.8f), Color::Hex(0x7FD66B, 0));
                    piece.AddComponent<Money>();
                  }};
}

}  // namespace ps
