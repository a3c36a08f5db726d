/*
 * Passes a request to the installed handler, or else grants it on the spot between the start and
 * end events.
 */
#include "floor/rewarded_request.h"

#include "framework/hub.h"

namespace ps::RewardedRequest {

namespace {
Handler& Installed() {
  static Handler handler;
  return handler;
}
}  // namespace

void SetHandler(Handler handler) { Installed() = std::move(handler); }

void Use(const std::string& placement, Callback callback) {
  if (Installed()) {
    Installed()(placement, std::move(callback));
    return;
  }
  Hub::emit(HubEvent::RewardedStart);
  // The reward is granted before listeners hear RewardedEnd.
  if (callback) callback(true);
  Hub::emit(HubEvent::RewardedEnd, true);
}

}  // namespace ps::RewardedRequest
