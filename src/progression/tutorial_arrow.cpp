/*
 * Shows and hides a marker by switching its object on and off, with an endless yoyo tween on the
 * model in between.
 */
#include "progression/tutorial_arrow.h"

#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace ps {

void TutorialArrow::Awake() { restPosition_ = Model().localPosition(); }

Transform& TutorialArrow::Model() { return model ? *model : transform(); }

bool TutorialArrow::IsShown() const { return gameObject().activeSelf(); }

void TutorialArrow::Enable() {
  if (gameObject().activeSelf()) return;
  gameObject().SetActive(true);
  Transform& bobbing = Model();
  world().Get<Tweens>().Kill(bobbing);
  // Disable can stop the tween in mid-bob, so the model goes back to rest first; otherwise the
  // arrow would start from wherever it stopped.
  bobbing.SetLocalPosition(restPosition_);
  world()
      .Get<Tweens>()
      .LocalMove(bobbing, restPosition_ + (directionArrow ? kSideBob : kBob), kBobSeconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

void TutorialArrow::Disable() {
  if (!gameObject().activeSelf()) return;
  world().Get<Tweens>().Kill(Model());
  gameObject().SetActive(false);
}

}  // namespace ps
