/*
 * Paces interstitials with two routines that share timeUntilNextInterstitial: one takes seconds
 * off it, the other polls it, sends the mark and opens the offer. The offer goes to
 * AdsUI::DoCountdown, whose reward steps come back through Step to EndOffer. Rewarded adverts,
 * tutorial events and blocking focus stop the pacing routine and later start it again with an
 * adjusted countdown, while the timer routine keeps running. Both kinds of advert share restore_,
 * a delayed return to normal time scale, of which one is kept at a time.
 */
#include "ads/ads_handler_v0.h"

#include <algorithm>

#include "ads/ads_ui.h"
#include "ads/interstitial_offer.h"
#include "ads/pelwick_handler.h"
#include "ads/sdk_bridge.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/util.h"
#include "ui/money_spawner_ui.h"

namespace ps {

bool AdsHandlerV0::Active() const {
  const DataHandler* data = DataHandler::Instance();
  return data && data->buildSettings && data->buildSettings->useOldAdsLogic;
}

// ---------------------------------------------------------------- rewarded adverts

void AdsHandlerV0::UseRewarded(const std::string& location, RewardCallback callback) {
  const DataHandler* data = DataHandler::Instance();
  const int32_t tickets =
      data && data->Has(DataType::AdsTickets, DataFormatType::Int) ? data->GetInt(DataType::AdsTickets) : 0;
  // When a ticket pays, the callback has already heard success, so no advert may follow. It is
  // passed by const reference there, which leaves it whole for the move.
  if (!SpendAdsTicket(world(), tickets, callback)) ShowRewarded(location, std::move(callback));
}

// An advert that is not ready answers false without any hub event, so the pacing is left
// undisturbed. With no PelwickHandler the reward is granted at once, still between RewardedStart
// and RewardedEnd.
void AdsHandlerV0::ShowRewarded(const std::string& location, RewardCallback callback) {
  PelwickHandler* facade = PelwickHandler::Instance();
  if (facade && !facade->IsRewardedReady()) {
    LogWarning("Rewarded not ready when clicked");
    if (callback) callback(false);
    return;
  }
  World& w = world();
  // Holds the world by reference and the controller by Ref, so that time runs again and the
  // callback is answered even when the controller has gone. The callback comes before RewardedEnd,
  // whose reaction adds to whatever countdown the callback has set.
  auto end = [self = Ref<AdsHandlerV0>(this), &w, callback = std::move(callback)](bool success) {
    w.SetTimeScale(1);
    if (AdsHandlerV0* ads = self.Get(); ads && ads->restore_) ads->StopRoutine(ads->restore_);
    if (callback) callback(success);
    Hub::emit(HubEvent::RewardedEnd, success);
  };
  Hub::emit(HubEvent::RewardedStart);
  if (!facade) {
    end(true);
    return;
  }
  // A restore left from an earlier advert would otherwise set the time scale in the middle of this
  // one.
  if (restore_) StopRoutine(restore_);
  restore_ = StartRoutine(Util::Schedule(kRestoreGameSeconds, [&w] { w.SetTimeScale(1); }));
  if (GameHandler* game = GameHandler::Instance()) game->SaveData();
  facade->ShowRewarded(location, std::move(end));
}

// ---------------------------------------------------------------- interstitial pacing

void AdsHandlerV0::Start() {
  if (!Active()) return;
  StartHandling(firstInterstitialDelay);
  StartRoutine(HandleInterstitialsTimer());
  subscription_.Subscribe(*this,
                          {{HubEvent::TutorialEvent, HubListener(this, &AdsHandlerV0::OnTutorialEvent)},
                           {HubEvent::RewardedStart, HubListener(this, &AdsHandlerV0::OnRewardedStart)},
                           {HubEvent::RewardedEnd, HubListener(this, &AdsHandlerV0::OnRewardedEnd)},
                           {HubEvent::InterstitialReady, HubListener(this, &AdsHandlerV0::OnInterstitialReady)}},
                          [this] { OnFocusChanged(); });
  // InterstitialReady tells only of adverts that become ready after the subscription, so the
  // present state is asked for once here.
  const PelwickHandler* facade = PelwickHandler::Instance();
  interstitialReady = facade && facade->IsInterstitialReady();
}

void AdsHandlerV0::OnDestroy() { subscription_.Unsubscribe(); }

void AdsHandlerV0::StartHandling(float delay) {
  if (pacing_) StopRoutine(pacing_);
  pacing_ = StartRoutine(HandleInterstitials(delay));
}

// Leaves timeUntilNextInterstitial as it is, and HandleInterstitialsTimer goes on lowering it, so
// a later StartHandling can build on what remains.
void AdsHandlerV0::StopHandling() {
  if (pacing_) StopRoutine(pacing_);
  pacing_ = {};
  InterstitialOffer::StopScreen(world());
}

// Whole seconds: a second of game time takes one off, when the countdown was above 0 as it began. The ticks
// keep to whole seconds from the start, so that waits ending a frame late do not add up.
Routine AdsHandlerV0::HandleInterstitialsTimer() {
  double next = world().time().time;
  for (;;) {
    // Sampled before the wait, so a countdown set in mid-second keeps its full value at the coming
    // tick. A countdown of 0.4 ends at -0.6, which is why the waits test for above 0 and not for
    // equality.
    const bool counting = timeUntilNextInterstitial > 0;
    next += kTick;
    while (world().time().time < next) co_await NextFrame();
    if (counting) timeUntilNextInterstitial -= kTick;
  }
}

Routine AdsHandlerV0::HandleInterstitials(float delay) {
  timeUntilNextInterstitial = delay;
  for (;;) {
    // With 30 seconds and a spread of 9, the wait ends at 25.5 or less, and the mark follows 0 to
    // 9 seconds later. A countdown that starts lower, such as 10 after a tutorial event, passes at
    // once.
    const float spread = kMarkSpread * markTimeBeforeInterstitial;
    while (timeUntilNextInterstitial > markTimeBeforeInterstitial - spread / 2) co_await Seconds(kPoll);
    // The flag outlives a restart of this routine and the retries below, so one interstitial gets
    // one mark. ShowInterstitial clears it for the next.
    if (!markSent) {
      markSent = true;
      StartRoutine(Util::Schedule(world().random().Range(0.0f, spread), [self = Ref<AdsHandlerV0>(this)] {
        if (AdsHandlerV0* ads = self.Get()) ads->SendMark();
      }));
    }
    while (timeUntilNextInterstitial > 0) co_await Seconds(kPoll);
    // The countdown stays at or below 0 during a retry, so both waits above pass at once on the
    // next round and only these conditions are checked again.
    if (!InterstitialOffer::InterstitialsOn() || !AdsUI::Instance()) {
      co_await Seconds(kRetry);
      continue;
    }
    // Without a PelwickHandler the offer still runs, and Step ends it without an advert.
    if (PelwickHandler::Instance() && !interstitialReady) {
      LogInfo("Interstitial not ready");
      co_await Seconds(kRetry);
      continue;
    }
    LogInfo("ShowInterstitial");
    // Shared because the offer's callbacks can outlive this routine when StopHandling ends it. By
    // the time the flag is set after an offer, Step or the rewarded alternative has already set a
    // new countdown, so the loop does not offer again at once.
    auto over = std::make_shared<bool>(false);
    ShowInterstitial([over] { *over = true; });
    while (!*over) co_await Seconds(kPoll);
  }
}

// The event carries the count before the increment, so the first mark is number 0.
void AdsHandlerV0::SendMark() {
  LogInfo("MarkBeforeInterstitial: {}", markCount);
  Hub::emit(HubEvent::MarkBeforeInterstitial, markCount++);
}

void AdsHandlerV0::ShowInterstitial(const std::function<void()>& onOver) {
  markSent = false;
  if (!InterstitialOffer::InterstitialsOn()) {
    if (onOver) onOver();
    return;
  }
  const Ref<AdsHandlerV0> self(this);
  // Runs when the countdown is over. From then on time stands still, so each way out of the offer
  // has to set the time scale back to 1.
  auto freeze = [self] {
    if (AdsHandlerV0* ads = self.Get()) ads->world().SetTimeScale(0);
  };
  // The placement is kept as a bare pointer until the step runs, so it has to be a string literal
  // or something that lives as long.
  auto step = [self, onOver](const char* placement) {
    return [self, onOver, placement](int64_t reward) {
      if (AdsHandlerV0* ads = self.Get()) ads->Step(placement, reward, onOver);
    };
  };
  // A rewarded advert takes the interstitial's place, so a full interval starts even if it failed.
  // When ShowRewarded made the call, RewardedEnd comes afterwards and OnRewardedEnd adds its
  // extra: 150 becomes 175.
  auto rewardedAlternative = [self, onOver](int64_t reward) {
    AdsHandlerV0* ads = self.Get();
    if (!ads) return;
    ads->NextCountdown();
    ads->EndOffer(reward, onOver);
  };
  AdsUI* screen = AdsUI::Instance();
  if (!screen) {
    // The offer is the countdown screen: a scene without one offers nothing.
    if (onOver) onOver();
    return;
  }
  screen->DoCountdown(freeze, step("defaultInterstitial"), step("lunchBreakInterstitial"), rewardedAlternative);
}

void AdsHandlerV0::NextCountdown() {
  // A delay of 150 gives a spread of 15, so the next countdown lies between 135 and 165.
  const float spread = kIntervalSpread * nextInterstitialDelay;
  timeUntilNextInterstitial = nextInterstitialDelay + world().random().Range(-spread, spread);
}

void AdsHandlerV0::Step(const char* placement, int64_t reward, const std::function<void()>& onOver) {
  // Checked again here because a rewarded advert or a blocking focus may have begun since the
  // offer opened. AdsUI answers InterstitialCancelled by fading the game back in.
  if (!CanShowInterstitial()) {
    // As in the current pacing: no advert, the game runs on and pacing goes on a little later.
    Hub::emit(HubEvent::InterstitialCancelled);
    world().SetTimeScale(1);
    // A countdown of 0 becomes 5, while a longer one is kept.
    timeUntilNextInterstitial = std::max(timeUntilNextInterstitial, kMinimumCountdownAfterCancel);
    if (onOver) onOver();
    return;
  }
  NextCountdown();
  const Ref<AdsHandlerV0> self(this);
  World& w = world();
  auto end = [self, &w, reward, onOver] {
    if (AdsHandlerV0* ads = self.Get())
      ads->EndOffer(reward, onOver);
    else
      w.SetTimeScale(1);
  };
  // No InterstitialStart is sent here, but EndOffer still sends InterstitialEnd, which AdsUI needs
  // to fade back in.
  if (!PelwickHandler::Instance()) {
    end();
    return;
  }
  Hub::emit(HubEvent::InterstitialStart);
  if (restore_) StopRoutine(restore_);
  restore_ = StartRoutine(Util::Schedule(kRestoreGameSeconds, [&w] { w.SetTimeScale(1); }));
  // The loaded advert is used up now; the pacing waits until OnInterstitialReady sets this again.
  interstitialReady = false;
  if (GameHandler* game = GameHandler::Instance()) game->SaveData();
  const std::string where = placement;
  InterstitialOffer::Show(
      [where](std::function<void()> onClosed) { return RXPInterstitials::Show(where, std::move(onClosed)); }, end);
}

void AdsHandlerV0::EndOffer(int64_t reward, const std::function<void()>& onOver) {
  // Time runs again before onOver and the listeners of InterstitialEnd are called, and the pending
  // restore is dropped so that it cannot touch a later freeze.
  world().SetTimeScale(1);
  if (restore_) StopRoutine(restore_);
  restore_ = {};
  if (onOver) onOver();
  Hub::emit(HubEvent::InterstitialEnd);
  if (reward > 0)
    if (MoneySpawnerUI* spawner = MoneySpawnerUI::Instance()) spawner->SpawnMoney(kRewardPieces, reward);
}

// ---------------------------------------------------------------- reactions

void AdsHandlerV0::OnTutorialEvent() {
  // StartHandling replaces the routine by itself, but only StopHandling also calls StopScreen.
  StopHandling();
  // With 4 seconds left the countdown goes up to 10; with 60 left it stays at 60.
  StartHandling(std::max(afterTutorialEventInterstitialMinimumDelay, timeUntilNextInterstitial));
}

void AdsHandlerV0::OnRewardedStart() {
  onRewarded = true;
  StopHandling();
}

void AdsHandlerV0::OnRewardedEnd() {
  onRewarded = false;
  // The extra is added to what is left, so 40 seconds become 65.
  StartHandling(timeUntilNextInterstitial + afterRewardedInterstitialExtraDelay);
}

void AdsHandlerV0::OnInterstitialReady() { interstitialReady = true; }

void AdsHandlerV0::OnFocusChanged() {
  switch (FollowBlockingFocus(onBlockingFocus)) {
    case BlockingFocusChange::Blocked:
      // Can come several times in a row, since each focus change during a block reports Blocked;
      // with no routine left there is nothing more to stop.
      StopHandling();
      break;
    case BlockingFocusChange::Released:
      StartHandling(std::max(afterBlockingFocusInterstitialMinimumDelay, timeUntilNextInterstitial));
      break;
    case BlockingFocusChange::None:
      break;
  }
}

// ---------------------------------------------------------------- switches

void AdsHandlerV0::SwitchForcedAds(bool state) {
  DataHandler* data = DataHandler::Instance();
  if (!data) return;
  // Taken before SetData, so that only a change from off to on starts a fresh first delay.
  // Switching on what is already on leaves the running countdown alone.
  const bool old = InterstitialOffer::InterstitialsOn();
  data->SetData(DataType::ForcedAds, state);
  if (!state)
    StopHandling();
  else if (!old)
    StartHandling(firstInterstitialDelay);
}

void AdsHandlerV0::SwitchBanner(bool state) {
  DataHandler* data = DataHandler::Instance();
  if (!data) return;
  // A missing entry counts as off, so storing false for the first time does not reach the facade.
  const bool old = data->Has(DataType::BannerAds, DataFormatType::Bool) && data->GetBool(DataType::BannerAds);
  data->SetData(DataType::BannerAds, state);
  if (old != state)
    if (PelwickHandler* facade = PelwickHandler::Instance()) facade->SetBanner(state);
}

}  // namespace ps
