#include "floor/money.h"

#include "engine/effects/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/money_spin.h"

namespace ps {

int Money::Layer() { return Layers::Define(kLayer); }

void Money::Awake() {
  if (!trail) trail = gameObject().GetComponent<TrailRenderer>();
  if (!collectCollider) collectCollider = gameObject().GetComponent<Collider>();
  if (transform().childCount() > 0) {
    model_ = *transform().GetChild(0);
    modelRest_ = model_->localRotation();
  }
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
  Transform* model = model_.Get();
  if (!model) {
    world()
        .Get<Tweens>()
        .Rotate(transform(), Vec3{0, 360, 0}, MoneySpin::kSecondsPerTurn, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    return;
  }
  if (!modelSpins_) {
    // The piece lines up with the world and the model takes its place in the world, so that turning the model
    // about its parent's up axis is turning the piece about the world's.
    const Quat shown = model->rotation();
    transform().SetRotation(Quat{1, 0, 0, 0});
    model->SetRotation(shown);
    modelSpins_ = true;
  }
  MoneySpin& spin = world().Get<MoneySpin>();
  spinFrom_ = glm::inverse(spin.Turn()) * model->localRotation();
  spinning_ = true;
  if (!listed_) {
    listed_ = true;
    spin.Add(*this);
  }
}

bool Money::SpinAt(const Quat& clockTurn) {
  Transform* model = model_.Get();
  if (!spinning_ || !model) {
    spinning_ = false;
    listed_ = false;
    return false;
  }
  model->SetLocalRotation(clockTurn * spinFrom_);
  return true;
}

void Money::StopRotation() {
  Tweens& tweens = world().Get<Tweens>();
  tweens.Kill(transform());
  spinning_ = false;
  Transform* model = model_.Get();
  if (!model) return;
  tweens.Kill(*model);
  if (!modelSpins_) return;
  modelSpins_ = false;
  const Quat shown = model->rotation();
  model->SetLocalRotation(modelRest_);
  transform().SetRotation(shown * glm::inverse(modelRest_));
}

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
  StopRotation();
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
