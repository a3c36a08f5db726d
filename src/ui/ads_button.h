#pragma once
// The button of every rewarded-advert offer: a ticket icon while the player holds ads tickets, a video icon
// while an advert is ready, and a spinning wait icon in place of its text otherwise. The owning screen handles
// the click and calls Refresh whenever its panel opens.
#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "framework/hub.h"

namespace ps {

class AdsButton : public Button {
 public:
  AdsButton() : Button("AdsButton", {}) {}

  // Sets the button up once: finds its parts and listens for advert readiness.
  void InitInGame();
  void Refresh(const HubPayload& payload = {});
  void StopTweens();

  bool isReady() const { return isReady_; }
  bool hasTickets() const { return hasTickets_; }

 private:
  void ReadState();

  Ref<UiElement> ticketRoot_, videoRoot_, spinner_;
  Ref<Label> label_;
  bool isReady_ = false;
  bool hasTickets_ = false;
  bool inited_ = false;
  TweenRef spinnerTween_;
};

}  // namespace ps
