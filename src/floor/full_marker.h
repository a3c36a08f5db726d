#pragma once
// The "full" marker of a source or sink: hidden at once, shown half a second after the pile fills up, at
// the top of the pile.
#include "engine/core/ref.h"
#include "engine/routines/scheduler.h"

namespace ps {

class Component;
class GameObject;
class ItemStack;

class FullMarker {
 public:
  static constexpr float kShowDelay = 0.5f;  // seconds, scaled

  Ref<GameObject> indicator;  // optional

  // Shows (after the delay) or hides the marker on behalf of owner, whose routine the pending step is.
  void Set(Component& owner, ItemStack& stack, bool enabled);
  bool pending() const { return static_cast<bool>(showStep_); }

 private:
  RoutineHandle showStep_;
};

}  // namespace ps
