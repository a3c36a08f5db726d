#pragma once
// Small animations that screens reuse: a breathing pulse that draws the eye to a button, the count-up of a
// reward label after an advert doubled it, and the sweep of a radial progress ring.
#include <functional>

#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"

namespace ps {

class Tweens;

namespace UiUtil {

inline constexpr float kRewardPause = 0.7f;  // before the count, and its length
inline constexpr float kRewardRest = 0.5f;   // after the count, before the callback

// An endless pulse of scale from 1 to targetScale and back, one breath per duration.
Tween& BreathElement(Tweens& tweens, UiElement& element, float duration, float targetScale);
// Counts the label's money text up to multiplier times the amount it shows, then runs the callback. Start it
// on a component of the screen; it runs on game time.
Routine IncreaseRewardLabel(Tweens& tweens, float multiplier, Ref<Label> rewardLabel, std::function<void()> callback);
// A ring of two half discs, "Disc1" and "Disc2": the first sweeps the first half of the fraction, the second
// the rest. The ring hides at 0 or less.
void SetRadialProgress(UiElement& ring, float fraction);

}  // namespace UiUtil
}  // namespace ps
