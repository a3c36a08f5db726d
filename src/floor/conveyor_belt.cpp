/*
 * Shows a belt's movement as a texture offset that wraps around. RunBelt makes a tween whose
 * values may pass 2, and SetPosition folds each of them before storing it, so the position stays
 * bounded however long the belt runs.
 */
#include "floor/conveyor_belt.h"

#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"

namespace ps {

float FoldBeltPosition(float p) {
  if (!std::isfinite(p)) return 1;
  // Both 2.75 and -0.25 become 1.75, because floor rounds downwards for negative values too.
  const float folded = p - std::floor(p) + 1;
  // A tiny negative fraction rounds up to a whole 1 and would land on 2.
  return folded >= 2 ? 1 : folded;
}

void ConveyorBelt::Awake() {
  if (!meshRenderer) meshRenderer = gameObject().GetComponent<MeshRenderer>();
}

void ConveyorBelt::Start() {
  if (!meshRenderer) meshRenderer = gameObject().GetComponent<MeshRenderer>();
}

void ConveyorBelt::SetPosition(float newPosition) {
  position = FoldBeltPosition(newPosition);
  if (MeshRenderer* renderer = meshRenderer.Get())
    renderer->material.uvOffset = Vec2{instancePositionOffset.x, instancePositionOffset.y - position};
}

void RunBelt(ConveyorBelt* belt, TweenRef& running, float distance, float seconds) {
  if (Tween* old = running.Get()) old->Kill(false);
  running = nullptr;
  if (!belt) return;
  Ref<ConveyorBelt> handle = belt;
  // Starts from the folded position: from 1.9 over a distance of 0.5 the tween runs to 2.4, which
  // is stored as 1.4.
  const float from = belt->position;
  Tween& run = belt->world().Get<Tweens>().Float(from, from + distance, seconds, [handle](float v) {
    if (ConveyorBelt* b = handle.Get()) b->SetPosition(v);
  });
  run.SetEase(Ease::Linear).SetLink(belt->gameObject());
  running = run;
}

}  // namespace ps
