#include "ads/ads_handler.h"

#include <stdexcept>

#include "ads/pelwick_handler.h"
#include "engine/core/log.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/hub.h"

namespace ps {
namespace {

// The end of every advert: the game runs again before the caller pays, and the caller pays before the
// pacing and the sounds hear that the advert is over.
void EndRewarded(World& world, const AdsHandler::RewardCallback& callback, bool success) {
  world.SetTimeScale(1);
  if (callback) callback(success);
  Hub::emit(HubEvent::RewardedEnd, success);
}

}  // namespace

int32_t AdsHandler::HeldTickets() const {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return 0;
  try {
    return data->GetInt(DataType::AdsTickets);
  } catch (const std::out_of_range&) {
    return 0;
  }
}

void AdsHandler::UseRewarded(const std::string& location, RewardCallback callback) {
  const int32_t tickets = HeldTickets();
  if (tickets <= 0) {
    ShowRewarded(location, std::move(callback));
    return;
  }
  Hub::emit(HubEvent::AdsTicketsChange, tickets - 1);
  if (callback) callback(true);
  world().SetTimeScale(1);
}

void AdsHandler::ShowRewarded(const std::string& location, RewardCallback callback) {
  PelwickHandler* facade = PelwickHandler::Instance();
  if (facade == nullptr) {
    Hub::emit(HubEvent::RewardedStart);
    EndRewarded(world(), callback, true);
    return;
  }
  if (!facade->IsRewardedReady()) {
    LogWarning("Rewarded not ready when clicked");
    if (callback) callback(false);
    return;
  }
  Hub::emit(HubEvent::RewardedStart);
  if (GameHandler* game = GameHandler::Instance()) game->SaveData();
  // The world outlives any scene, so the end step is safe even when the advert closes after a scene change.
  World& w = world();
  facade->ShowRewarded(location,
                       [&w, callback = std::move(callback)](bool earned) { EndRewarded(w, callback, earned); });
}

}  // namespace ps
