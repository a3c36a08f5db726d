/*
 * Gates a pad on advert readiness or tickets and keeps three icons in step with that state. Start
 * subscribes to readiness changes and draws the first state; each later event and each Enter
 * redraws it through RefreshIcons.
 */
#include "floor/rv_enter_zone.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "floor/publisher_link.h"
#include "framework/data_handler.h"

namespace ps {

void RVEnterZone::Awake() {
  EnterZone::Awake();
  enterZoneRenderer = modelRenderer;
}

void RVEnterZone::Start() {
  EnterZone::Start();
  Hub::on(HubEvent::RewardedReady, HubListener(this, &RVEnterZone::RefreshIcons));
  subscribed_ = true;
  RefreshIcons();
}

void RVEnterZone::OnDestroy() {
  // Start may not have run before destruction, so the flag keeps this from removing a listener
  // that was not added.
  if (subscribed_) Hub::off(HubEvent::RewardedReady, HubListener(this, &RVEnterZone::RefreshIcons));
}

bool RVEnterZone::IsEnabled() { return EnterZone::IsEnabled() && (AdsReady() || HasTickets()); }

void RVEnterZone::Enter() {
  EnterZone::Enter();
  RefreshIcons();
}

bool RVEnterZone::AdsReady() { return PublisherLink::IsRewardedReady(); }

bool RVEnterZone::HasTickets() {
  const DataHandler* data = DataHandler::Instance();
  return data && data->GetInt(DataType::AdsTickets) > 0;
}

void RVEnterZone::Show(const Ref<Transform>& icon, bool shown) {
  if (icon) icon->gameObject().SetActive(shown);
}

// Tickets take precedence: with both tickets and a ready advert, only the ticket icon shows. The
// spinner is left for when neither is there.
void RVEnterZone::RefreshIcons() {
  // Must be read before the Show calls below change the spinner's state.
  const bool wasSpinning = spinnerIcon && spinnerIcon->gameObject().activeInHierarchy();
  const bool ready = AdsReady();
  const bool tickets = HasTickets();
  Show(ticketIcon, tickets);
  Show(spinnerIcon, !tickets && !ready);
  Show(rvIcon, !tickets && ready);
  if (wasSpinning || !spinnerIcon || !spinnerIcon->gameObject().activeInHierarchy()) return;
  // A spinner that just appeared starts its endless turn; one already turning keeps its phase.
  Tweens& tweens = world().Get<Tweens>();
  // Clears an earlier endless turn left from before the spinner was hidden; otherwise the two
  // would add up.
  tweens.Kill(*spinnerIcon);
  tweens.Rotate(*spinnerIcon, Vec3{0, 360, 0}, kSpinSeconds, RotateMode::WorldAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
}

}  // namespace ps
