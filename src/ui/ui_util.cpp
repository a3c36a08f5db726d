#include "ui/ui_util.h"

#include <cmath>

#include "engine/tween/tweens.h"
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

Routine IncreaseRewardLabel(Tweens& tweens, float multiplier, Ref<Label> rewardLabel, std::function<void()> callback) {
  co_await Seconds(kRewardPause);
  if (rewardLabel) {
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
  co_await Seconds(kRewardPause);
  co_await Seconds(kRewardRest);
  if (callback) callback();
}

}  // namespace ps::UiUtil
