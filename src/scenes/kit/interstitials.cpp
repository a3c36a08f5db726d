/*
 * Adds the adverts' document to the HUD, then places the two advert components on separate objects
 * and returns the AdsUI one.
 */
#include "scenes/kit/interstitials.h"

#include "ads/ads_handler_v0.h"
#include "ads/ads_ui.h"
#include "engine/scene/world.h"
#include "ui/hud_panel.h"

namespace ps::kit {

AdsUI& Interstitials(World& world, GameObject& hud) {
  AddHudPanel(hud, "ui/ads.xml");
  world.CreateObject("AdsHandlerV0").AddComponent<AdsHandlerV0>();
  return world.CreateObject("AdsUI").AddComponent<AdsUI>();
}

}  // namespace ps::kit
