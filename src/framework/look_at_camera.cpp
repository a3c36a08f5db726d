/*
 * Turns objects by a camera or another target: LookAtCamera copies the camera's rotation, while
 * TurnToTarget works out a level direction.
 */
#include "framework/look_at_camera.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {

void LookAtCamera::LateUpdate() {
  if (Camera* c = cameraToLookAt.Get()) transform().SetRotation(c->transform().rotation());
}

void TurnToTarget::Start() {
  if (!target)
    if (Camera* c = Camera::Main(world())) target = Ref<Transform>(c->transform());
  Turn();
  // A single turn needs no further updates, so the component removes itself.
  if (!continuous) world().Destroy(*this);
}

void TurnToTarget::Turn() {
  const Transform* t = target.Get();
  if (!t) return;
  Vec3 direction = alignToTargetRotation ? -t->forward() : t->position() - transform().position();
  direction.y = 0;
  // A target straight above or below leaves no level direction, so the rotation stays.
  if (glm::dot(direction, direction) < 1e-12f) return;
  transform().SetRotation(LookRotation(direction));
}

}  // namespace ps
