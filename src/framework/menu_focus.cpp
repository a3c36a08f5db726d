/*
 * Wraps a menu's start in a focus request tied to id, or starts the menu directly without a
 * FocusHandler.
 */
#include "framework/menu_focus.h"

#include <utility>

#include "engine/core/ref.h"
#include "framework/focus_handler.h"

namespace ps {

void RequestMenuFocus(Object& owner, const std::function<void()>& onStart, int& id) {
  RoutineFactory hold = FocusHandler::HoldFocusUntilReleased(
      [self = Ref<Object>(&owner), onStart] {
        // The owner may be destroyed while the request waits.
        if (self) onStart();
      },
      id);
  if (FocusHandler* focus = FocusHandler::Instance())
    focus->RequestFocus(std::move(hold), 0, /*controllable=*/false, /*enterAble=*/false, /*blockInterstitial=*/true);
  else
    onStart();
}

}  // namespace ps
