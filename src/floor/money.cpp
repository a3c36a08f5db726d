#include "floor/money.h"

#include "engine/effects/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/turntable.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

int Money::Layer() { return Layers::Define(kLayer); }

void Money::Awake() {
  if (!trail) trail = gameObject().GetComponent<TrailRenderer>();
  if (!collectCollider) collectCollider = gameObject().GetComponent<Collider>();
  if (transform().childCount() > 0) {
    model_ = *transform().GetChild(0);
    modelRest_ = model_->localRotation();
    for (MeshRenderer* r : model_->gameObject().GetComponents<MeshRenderer>()) modelMeshes_.emplace_back(*r);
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
  Turntable& table = world().Get<Turntable>();
  if (!model) {
    world()
        .Get<Tweens>()
        .Rotate(transform(), Vec3{0, 360, 0}, table.secondsPerTurn, RotateMode::WorldAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    return;
  }
  if (spinning_) return;
  // Set back by the turn now, so that the turntable first draws it where it stands.
  model->SetRotation(glm::inverse(table.Turn()) * model->rotation());
  SetModelTurning(true);
  spinning_ = true;
  // Lying still, the piece drops no trail: the tail it flew in with fades, and the trail then sleeps.
  if (TrailRenderer* t = trail.Get()) t->SetEmitting(false);
}

void Money::StopRotation() {
  Tweens& tweens = world().Get<Tweens>();
  tweens.Kill(transform());
  Transform* model = model_.Get();
  const bool wasSpinning = spinning_;
  spinning_ = false;
  if (!model) return;
  tweens.Kill(*model);
  if (!wasSpinning) return;
  // The turn shown now is kept: the piece takes it, and its model is at rest on the piece again. Carried
  // off, it drops its trail again.
  if (TrailRenderer* t = trail.Get()) t->SetEmitting(true);
  const Quat shown = world().Get<Turntable>().Turn() * model->rotation();
  SetModelTurning(false);
  model->SetLocalRotation(modelRest_);
  transform().SetRotation(shown * glm::inverse(modelRest_));
}

void Money::SetModelTurning(bool turning) {
  const Turntable* table = turning ? &world().Get<Turntable>() : nullptr;
  for (const Ref<MeshRenderer>& r : modelMeshes_)
    if (MeshRenderer* mesh = r.Get()) mesh->turntable = table;
}

void Money::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
  transform().SetPositionAndRotation(position, rotation);
  if (TrailRenderer* t = trail.Get()) t->Clear();
}

void Money::SetTrail(bool useTrail) {
  if (!trail) trail = gameObject().GetComponent<TrailRenderer>();
  if (TrailRenderer* t = trail.Get()) {
    t->SetEnabled(useTrail);
    t->SetEmitting(useTrail);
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
