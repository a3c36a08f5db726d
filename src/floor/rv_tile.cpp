/*
 * Scales a model between zero and its authored size as the player crosses the trigger, with one
 * tween running at a time.
 */
#include "floor/rv_tile.h"

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

void RVTile::Awake() {
  if (!model) return;
  // Must be read before the next line zeroes it, as it is the size to return to.
  modelOriginalScale_ = model->localScale();
  model->SetLocalScale(Vec3{0});
}

void RVTile::OnTriggerEnter(Collider& other) {
  if (other.gameObject().CompareTag("Player")) ScaleTo(modelOriginalScale_);
}

void RVTile::OnTriggerExit(Collider& other) {
  if (other.gameObject().CompareTag("Player")) ScaleTo(Vec3{0});
}

void RVTile::ScaleTo(const Vec3& scale) {
  // A player who turns back midway would otherwise leave two tweens pulling the scale in opposite
  // directions.
  if (modelScaleTween_) modelScaleTween_->Kill();
  if (!model) return;
  modelScaleTween_ = world().Get<Tweens>().Scale(*model, scale, kScaleSeconds).SetEase(Ease::OutSine);
}

}  // namespace ps
