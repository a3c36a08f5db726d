/*
 * Reads the switch for interstitials, clears the countdown screen with time running again, and
 * wraps the closing action so that it runs at most once, even if show has already called it before
 * returning false.
 */
#include "ads/interstitial_offer.h"

#include <memory>

#include "ads/ads_ui.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/data_handler.h"

namespace ps::InterstitialOffer {

bool InterstitialsOn() {
  const DataHandler* data = DataHandler::Instance();
  return data && data->Has(DataType::ForcedAds, DataFormatType::Bool) && data->GetBool(DataType::ForcedAds);
}

void StopScreen(World& world) {
  if (AdsUI* screen = AdsUI::Instance()) screen->Interrupt();
  if (world.time().timeScale == 0) {
    LogWarning("TimeScale was 0 when stopping adhandling, restoring to 1");
    world.SetTimeScale(1);
  }
}

void Show(const std::function<bool(std::function<void()>)>& show, std::function<void()> onClosed) {
  // Shared on purpose: std::function copies its target, and every copy of once must see the same
  // flag.
  auto closed = std::make_shared<bool>(false);
  auto once = [closed, onClosed = std::move(onClosed)] {
    if (std::exchange(*closed, true)) return;
    if (onClosed) onClosed();
  };
  if (!show(once)) once();
}

}  // namespace ps::InterstitialOffer
