/*
 * Hooks finger events to the UI panel, in panel units, and returns the panel's answer for down and
 * up.
 */
#include "engine/ui/ui_input.h"

#include "engine/input/input.h"
#include "engine/ui/ui_panel.h"

namespace ps {

void ConnectUiToInput(World& world) {
  World* w = &world;
  // The hook keeps a raw pointer, so the world must outlive it.
  world.Get<Input>().uiHook = [w](const FingerEvent& e) {
    UiPanel& panel = w->Get<UiPanel>();
    const Vec2 p = panel.ScreenToPanel(e.position);
    switch (e.phase) {
      case FingerPhase::Down:
        return panel.PointerDown(p, e.finger);
      case FingerPhase::Move:
        panel.PointerMove(p, e.finger);
        return true;
      case FingerPhase::Up:
        return panel.PointerUp(p, e.finger);
    }
    return false;
  };
}

}  // namespace ps
