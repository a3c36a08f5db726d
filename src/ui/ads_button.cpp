/*
 * Switches the button between its ticket, video and waiting looks. Refresh drives everything: it
 * sets the button up on first use, reads tickets and advert readiness afresh, then shows the parts
 * that fit. Two hub events about rewarded adverts call it again, so an open panel follows
 * readiness without polling.
 */
#include "ui/ads_button.h"

#include "ads/pelwick_handler.h"
#include "framework/data_handler.h"
#include "ui/ui.h"

namespace ps {

void AdsButton::InitInGame() {
  if (inited_) return;
  inited_ = true;
  spinner_ = Q("SpinnerAdsButton");
  label_ = Q<Label>();
  ticketRoot_ = Q("TicketRoot");
  videoRoot_ = Q("VideoRoot");
  // The listener is keyed by this element; the hub drops it with the scene.
  auto refresh = [ref = Ref<UiElement>(*this)](const HubPayload& p) {
    if (auto* self = dynamic_cast<AdsButton*>(ref.Get())) self->Refresh(p);
  };
  Hub::on(HubEvent::RewardedReady, HubListener(this, 1, refresh));
  Hub::on(HubEvent::RewardedEnd, HubListener(this, 1, refresh));
  ReadState();
}

void AdsButton::ReadState() {
  const PelwickHandler* pelwick = PelwickHandler::Instance();
  isReady_ = pelwick && pelwick->IsRewardedReady();
  const DataHandler* data = DataHandler::Instance();
  hasTickets_ = data && data->Has(DataType::AdsTickets, DataFormatType::Int) && data->GetInt(DataType::AdsTickets) > 0;
}

void AdsButton::Refresh(const HubPayload& /*payload*/) {
  InitInGame();
  ReadState();
  auto show = [](const Ref<UiElement>& e, bool shown) {
    if (e) e->SetDisplayed(shown);
  };
  // Tickets win over a ready advert: with 2 tickets and an advert ready, the ticket icon shows and
  // the video icon is hidden.
  if (hasTickets_ || isReady_) {
    show(spinner_, false);
    if (label_) label_->SetDisplayed(true);
    show(ticketRoot_, hasTickets_);
    show(videoRoot_, !hasTickets_);
    return;
  }
  if (label_) label_->SetDisplayed(false);
  show(ticketRoot_, false);
  show(videoRoot_, false);
  show(spinner_, true);
  // Repeated refreshes while waiting would otherwise stack one spin on another.
  StopTweens();
  if (Ui* ui = Ui::Instance(); ui && spinner_) spinnerTween_ = ui->SpinSpinner(*spinner_, -1, true);
}

void AdsButton::StopTweens() {
  if (spinnerTween_) spinnerTween_->Kill();
  spinnerTween_ = nullptr;
}

}  // namespace ps
