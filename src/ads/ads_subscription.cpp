/*
 * Keeps the hub listeners it registers, so that Unsubscribe removes exactly those, and holds the
 * focus and ticket rules beside them.
 */
#include "ads/ads_subscription.h"

#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "framework/focus_handler.h"

namespace ps {

void AdsSubscription::Subscribe(Component& owner, std::vector<Reaction> reactions, std::function<void()> onFocus) {
  reactions_ = std::move(reactions);
  for (const auto& [event, listener] : reactions_) Hub::on(event, listener);
  if (FocusHandler* focus = FocusHandler::Instance()) focus->OnFocusChanged.Add(&owner, std::move(onFocus));
}

void AdsSubscription::Unsubscribe() {
  for (const auto& [event, listener] : reactions_) Hub::off(event, listener);
  reactions_.clear();
}

// Reports Blocked on each call while the focus blocks, but Released only once, on the first call
// after it. No FocusHandler counts as not blocking.
BlockingFocusChange FollowBlockingFocus(bool& blocking) {
  const FocusHandler* focus = FocusHandler::Instance();
  if (focus && focus->ShouldBlockInterstitials()) {
    blocking = true;
    return BlockingFocusChange::Blocked;
  }
  if (!blocking) return BlockingFocusChange::None;
  blocking = false;
  return BlockingFocusChange::Released;
}

bool SpendAdsTicket(World& world, int32_t held, const std::function<void(bool success)>& callback) {
  if (held <= 0) return false;
  // The event carries the new count: holding 3 sends 2.
  Hub::emit(HubEvent::AdsTicketsChange, held - 1);
  if (callback) callback(true);
  world.SetTimeScale(1);
  return true;
}

}  // namespace ps
