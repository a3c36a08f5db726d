#pragma once
// The interstitial adverts of a restaurant: the countdown screen and its lunch break in the HUD's document,
// and the older pacing beside the scene's AdsHandler, which the build switch useOldAdsLogic wakes instead.
namespace ps {

class AdsUI;
class GameObject;
class World;

namespace kit {

// Build it after the HUD, in the same batch.
AdsUI& Interstitials(World& world, GameObject& hud);

}  // namespace kit
}  // namespace ps
