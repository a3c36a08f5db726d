/*
 * Adds the modal's panel to the HUD but puts the component on a world object of its own; a null
 * tip jar leaves that reference unset.
 */
#include "scenes/kit/idle_earnings.h"

#include "engine/scene/world.h"
#include "floor/tip_jar.h"
#include "progression/idle_earnings_ui.h"
#include "ui/hud_panel.h"

namespace ps::kit {

IdleEarningsUI& IdleEarnings(World& world, GameObject& hud, TipJar* tipJar,
                             std::vector<std::shared_ptr<CommonLevelStats>> otherRestaurants) {
  AddHudPanel(hud, "ui/idle_earnings.xml");
  auto& idle = world.CreateObject("IdleEarningsUI").AddComponent<IdleEarningsUI>();
  if (tipJar) idle.tipJar = Ref<TipJar>(*tipJar);
  idle.otherCommonLevelStats = std::move(otherRestaurants);
  return idle;
}

}  // namespace ps::kit
