#pragma once
// What screens reuse: finding their named parts in the HUD, a breathing pulse that draws the eye to a button,
// the count-up of a reward label after an advert doubled it, and the sweep of a radial progress ring.
#include <functional>
#include <string_view>

#include "engine/core/log.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"

namespace ps {

class Component;
class Tweens;

namespace UiUtil {

// A screen's named part, found once when the screen starts; a missing one is logged under the screen's name.
template <class T>
Ref<T> Find(UiElement* root, const char* name, std::string_view screen) {
  T* found = root ? root->Q<T>(name) : nullptr;
  if (!found) LogError("{}: the HUD has no \"{}\"", screen, name);
  return found ? Ref<T>(*found) : Ref<T>();
}

// The first button inside a named part (or the part itself when it is one).
template <class T>
Ref<T> FindButtonIn(UiElement* root, const char* name, std::string_view screen) {
  UiElement* holder = root ? root->Q(name) : nullptr;
  T* button = dynamic_cast<T*>(holder);
  if (!button && holder) button = holder->Q<T>();
  if (!button) LogError("{}: the HUD has no button in \"{}\"", screen, name);
  return button ? Ref<T>(*button) : Ref<T>();
}

inline constexpr float kRewardPause = 0.7f;  // before the count, and its length
inline constexpr float kRewardRest = 0.5f;   // after the count, before the callback

// An endless pulse of scale from 1 to targetScale and back, one breath per duration.
Tween& BreathElement(Tweens& tweens, UiElement& element, float duration, float targetScale);
// Turns a spinner endlessly, one turn per turnSeconds, in whole degrees: a turn counted in steps reads steadier
// than a smooth blur at small sizes. On unscaled time it turns on while the game is paused. With a duration
// above 0 a routine of `owner` stops it after that much game time, and hides it when removeWhenFinished.
Tween& SpinElement(Component& owner, UiElement& spinner, float turnSeconds, float duration, bool removeWhenFinished,
                   bool unscaled);
// Counts the label's money text up to multiplier times the amount it shows, then runs the callback. Start it
// on a component of the screen; it runs on game time.
Routine IncreaseRewardLabel(Tweens& tweens, float multiplier, Ref<Label> rewardLabel, std::function<void()> callback);
// A ring of two half discs, "Disc1" and "Disc2": the first sweeps the first half of the fraction, the second
// the rest. The ring hides at 0 or less.
void SetRadialProgress(UiElement& ring, float fraction);

}  // namespace UiUtil
}  // namespace ps
