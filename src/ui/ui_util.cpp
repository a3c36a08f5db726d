/*
 * Builds shared UI effects on the tween system and on timed routines. The tweens are tied to their
 * element with SetTarget, and their callbacks hold a Ref that they test at every step, because the
 * element may go away while a tween runs. The two endless effects return their tween so that the
 * caller can adjust or stop it.
 */
#include "ui/ui_util.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "framework/util.h"
#include "ui/resource_ui.h"

namespace ps::UiUtil {

Tween& BreathElement(Tweens& tweens, UiElement& element, float duration, float targetScale) {
  Ref<UiElement> target(element);
  return tweens
      .Float(1, targetScale, duration * 0.5f,
             [target](float x) {
               if (target) target->SetScale(Vec2{x});
             })
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo)
      .SetTarget(element);
}

Tween& SpinElement(Component& owner, UiElement& spinner, float turnSeconds, float duration, bool removeWhenFinished,
                   bool unscaled) {
  Tweens& tweens = owner.world().Get<Tweens>();
  // Ends what already animates this spinner, so that a repeated call does not leave two tweens
  // setting its rotation.
  tweens.Kill(spinner);
  Ref<UiElement> target(spinner);
  Tween& spin = tweens
                    .Float(0, 360, turnSeconds,
                           [target](float degrees) {
                             if (target) target->SetRotate(std::floor(degrees));
                           })
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Restart)
                    .SetUpdate(unscaled)
                    .SetTarget(spinner);
  if (duration > 0) {
    TweenRef running(spin);
    owner.StartRoutine(Util::Schedule(duration, [running, target, removeWhenFinished] {
      // The tween may have been killed before the time is up, for instance by a later call for the
      // same spinner, hence the test.
      if (running) running->Kill();
      if (removeWhenFinished && target) target->SetDisplayed(false);
    }));
  }
  return spin;
}

Routine IncreaseRewardLabel(Tweens& tweens, float multiplier, Ref<Label> rewardLabel, std::function<void()> callback) {
  co_await Seconds(kRewardPause);
  if (rewardLabel) {
    // The amount is read after the pause, so it is what the label shows at that moment. Fractions
    // are dropped: 15 times 1.5 is 22.5 and counts up to 22. Saturation keeps a huge product
    // within int64_t.
    const int64_t amount = ResourceUI::MoneyStringToLong(rewardLabel->text());
    const float product = static_cast<float>(amount) * multiplier;
    const int64_t target = SaturateToInt64(std::trunc(static_cast<double>(product)));
    tweens
        .To([amount] { return amount; },
            [rewardLabel](int64_t v) {
              if (rewardLabel) rewardLabel->SetText(ResourceUI::MoneyToString(v));
            },
            target, kRewardPause)
        .StartAt(amount)
        .SetEase(Ease::InOutSine)
        .SetTarget(*rewardLabel);
  }
  // This wait covers the tween's own length, so the callback comes 0.7 + 0.7 + 0.5 = 1.9 s after
  // the start, even if the label is gone.
  co_await Seconds(kRewardPause);
  co_await Seconds(kRewardRest);
  if (callback) callback();
}

void SetRadialProgress(UiElement& ring, float fraction) {
  // Written as a negation so that NaN hides the ring as well.
  if (!(fraction > 0)) {
    ring.SetDisplayed(false);
    return;
  }
  ring.SetDisplayed(true);
  if (UiElement* disc2 = ring.Q("Disc2")) {
    disc2->SetStyleProperty("visibility", [on = fraction > 0.5f](Style& st) { st.visible = on; });
    // At 0.75, Disc1 stands at 180 degrees and Disc2 at 90; at 0.25, Disc1 stands at 90 and Disc2
    // is invisible. The fraction is expected to be at most 1, as nothing clamps it above.
    disc2->SetRotate(std::max(fraction - 0.5f, 0.0f) * 360);
  }
  if (UiElement* disc1 = ring.Q("Disc1")) disc1->SetRotate(std::min(fraction, 0.5f) * 360);
}

}  // namespace ps::UiUtil
