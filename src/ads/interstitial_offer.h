#pragma once
// What both interstitial pacings share: the store's switch, how pacing stops, and how an advert is shown so
// that its end always comes.
#include <functional>

namespace ps {

class World;

namespace InterstitialOffer {

// The store's ForcedAds: interstitials are switched on. Off while the store holds no value.
bool InterstitialsOn();
// Interrupts the countdown screen and unfreezes a frozen game, with a warning.
void StopScreen(World& world);
// Runs show with the closing action. The services run it once when the advert closes or at once when they
// refuse; with no services it would never run, so then it runs here: a frozen game always comes back.
void Show(const std::function<bool(std::function<void()>)>& show, std::function<void()> onClosed);

}  // namespace InterstitialOffer
}  // namespace ps
