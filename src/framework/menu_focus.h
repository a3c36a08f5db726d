#pragma once
// Opening a menu in its turn: every menu and modal asks for the same kind of focus, held until the menu
// closes and releases `id`, that takes the controls and holds interstitials back.
#include <functional>

namespace ps {

class Object;

// Queues the menu's focus; onStart runs when it starts, while owner still stands, and at once when there is no
// focus handler to wait for.
void RequestMenuFocus(Object& owner, const std::function<void()>& onStart, int& id);

}  // namespace ps
