/*
 * Runs an endless tween of the local height while the component is enabled, and kills it on
 * disable through the transform set as its target.
 */
#include "framework/idle_moving.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace ps {

void IdleMoving::OnEnable() {
  // Puts a re-enabled object back at its starting point, wherever the last swing stopped.
  transform().SetLocalPosition(originalLocalPosition_);
  // Height 1, intensity 0.5 and world scale 2 peak at 2.
  const float height = originalLocalPosition_.y + intensity * transform().lossyScale().y;
  Ref<Transform> t(transform());
  world()
      .Get<Tweens>()
      .To([t] { return t ? t->localPosition().y : 0.0f; },
          [t](float y) {
            if (!t) return;
            Vec3 p = t->localPosition();
            p.y = y;
            t->SetLocalPosition(p);
          },
          height, loopDuration)
      .SetEase(easeType)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(transform());
}

void IdleMoving::OnDisable() { world().Get<Tweens>().Kill(transform()); }

}  // namespace ps
