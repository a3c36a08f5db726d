#include "ads/ads_handler.h"

#include <algorithm>
#include <stdexcept>

#include "ads/ads_handler_v0.h"
#include "ads/ads_ui.h"
#include "ads/interstitial_offer.h"
#include "ads/pelwick_handler.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/build_settings.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/hub.h"
#include "framework/util.h"
#include "ui/money_spawner_ui.h"

namespace ps {
namespace {

// The end of every advert: the game runs again before the caller pays, and the caller pays before the
// pacing and the sounds hear that the advert is over.
void EndRewarded(World& world, const AdsHandler::RewardCallback& callback, bool success) {
  world.SetTimeScale(1);
  if (callback) callback(success);
  Hub::emit(HubEvent::RewardedEnd, success);
}

const BuildSettingsSO* Switches() {
  const DataHandler* data = DataHandler::Instance();
  return data ? data->buildSettings.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- rewarded adverts

int32_t AdsHandler::HeldTickets() const {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return 0;
  try {
    return data->GetInt(DataType::AdsTickets);
  } catch (const std::out_of_range&) {
    return 0;
  }
}

bool AdsHandler::UsesOldLogic() const {
  const BuildSettingsSO* settings = Switches();
  return settings && settings->useOldAdsLogic;
}

bool AdsHandler::UsesCustomIntervals() const {
  const BuildSettingsSO* settings = Switches();
  return settings && settings->useCustomAdIntervals;
}

bool AdsHandler::InterstitialsOn() { return InterstitialOffer::InterstitialsOn(); }

void AdsHandler::UseRewarded(const std::string& location, RewardCallback callback) {
  if (UsesOldLogic())
    if (AdsHandlerV0* old = AdsHandlerV0::Instance()) {
      old->UseRewarded(location, std::move(callback));
      return;
    }
  if (!SpendAdsTicket(world(), HeldTickets(), callback)) ShowRewarded(location, std::move(callback));
}

void AdsHandler::UseRewardedOrGrant(const std::string& location, RewardCallback callback) {
  if (AdsHandler* ads = Instance())
    ads->UseRewarded(location, std::move(callback));
  else if (callback)
    callback(true);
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

// ---------------------------------------------------------------- interstitial pacing

void AdsHandler::Start() {
  if (UsesOldLogic()) return;
  StartHandling(UsesCustomIntervals() ? customFirstInterstitialTime : 0);
  StartRoutine(HandleInterstitialsDelayTimer());
  StartRoutine(SendMark());
  subscription_.Subscribe(*this,
                          {{HubEvent::TutorialEvent, HubListener(this, &AdsHandler::OnTutorialEvent)},
                           {HubEvent::RewardedStart, HubListener(this, &AdsHandler::OnRewardedStart)},
                           {HubEvent::RewardedEnd, HubListener(this, &AdsHandler::OnRewardedEnd)},
                           {HubEvent::LevelUpEnd, HubListener(this, &AdsHandler::OnLevelUpEnd)}},
                          [this] { OnFocusChanged(); });
}

void AdsHandler::OnDestroy() { subscription_.Unsubscribe(); }

void AdsHandler::StartHandling(float minimumWait) {
  if (pacing_) StopRoutine(pacing_);
  pacing_ = StartRoutine(HandleInterstitials(minimumWait));
}

void AdsHandler::StopHandling() {
  if (pacing_) StopRoutine(pacing_);
  pacing_ = {};
  InterstitialOffer::StopScreen(world());
}

// Counts down in game time for the life of the component, also while pacing is stopped.
Routine AdsHandler::HandleInterstitialsDelayTimer() {
  for (;;) {
    co_await NextFrame();
    timeUntilNextInterstitial -= world().time().delta;
  }
}

Routine AdsHandler::HandleInterstitials(float minimumWait) {
  timeUntilNextInterstitial = std::max(timeUntilNextInterstitial, minimumWait);
  for (;;) {
    while (timeUntilNextInterstitial > 0) co_await NextFrame();
    while (justPromoted) co_await Seconds(kPromotionPoll);
    if (!InterstitialsOn() || !AdsUI::Instance()) {
      // Nothing would be offered (switched off, or a scene without the countdown screen); the countdown stays.
      co_await Seconds(kForcedAdsOffRetry);
      continue;
    }
    if (const PelwickHandler* facade = PelwickHandler::Instance()) {
      while (!facade->IsInterstitialReady()) {
        co_await Seconds(interstitialPollIntervall);
        facade = PelwickHandler::Instance();
        if (!facade) break;
      }
    } else if (UsesCustomIntervals()) {
      co_await Seconds(kNoFacadeCustomWait);
    }
    // Shared with the offer's steps, which may end after this routine was stopped.
    auto over = std::make_shared<bool>(false);
    ShowInterstitial([over] { *over = true; });
    while (!*over) co_await Seconds(kOfferPoll);
  }
}

void AdsHandler::ShowInterstitial(const std::function<void()>& onOver) {
  if (!InterstitialsOn()) {
    if (onOver) onOver();
    return;
  }
  const Ref<AdsHandler> self(this);
  auto freeze = [self] {
    if (AdsHandler* ads = self.Get()) ads->world().SetTimeScale(0);
  };
  auto step = [self, onOver](const char* placement, bool endBeforeEvent) {
    return [self, onOver, placement, endBeforeEvent](int64_t reward) {
      if (AdsHandler* ads = self.Get()) ads->Step(placement, endBeforeEvent, reward, onOver);
    };
  };
  auto rewardedAlternative = [self, onOver](int64_t reward) {
    if (AdsHandler* ads = self.Get()) ads->EndOffer(reward, onOver);
  };
  AdsUI* screen = AdsUI::Instance();
  if (!screen) {
    // The offer is the countdown screen: a scene without one offers nothing.
    if (onOver) onOver();
    return;
  }
  screen->DoCountdown(freeze, step(kPlainPlacement, true), step(kBlockerPlacement, false), rewardedAlternative);
}

// An interstitial after the countdown (plain) or after the lunch break (blocker). When the advert closes, the
// plain step ends the offer before it announces InterstitialEnd, the blocker step after.
void AdsHandler::Step(const char* placement, bool endBeforeEvent, int64_t reward, const std::function<void()>& onOver) {
  if (!CanShowInterstitial()) {
    CancelOffer(onOver);
    return;
  }
  Hub::emit(HubEvent::InterstitialStart);
  PelwickHandler* facade = PelwickHandler::Instance();
  if (!facade) {
    // No advert to close: the offer ends first, whichever step it was, and then it is announced as over.
    EndOffer(reward, onOver);
    Hub::emit(HubEvent::InterstitialEnd);
    return;
  }
  const Ref<AdsHandler> self(this);
  World& w = world();
  auto closed = [self, &w, endBeforeEvent, reward, onOver] {
    AdsHandler* ads = self.Get();
    if (!ads) {
      // The scene went while the advert showed: the next one must not start frozen.
      w.SetTimeScale(1);
      return;
    }
    if (endBeforeEvent) ads->EndOffer(reward, onOver);
    Hub::emit(HubEvent::InterstitialEnd);
    if (!endBeforeEvent) ads->EndOffer(reward, onOver);
  };
  if (restore_) StopRoutine(restore_);
  restore_ = StartRoutine(RestoreGameWorkaround());
  if (GameHandler* game = GameHandler::Instance()) game->SaveData();
  const std::string where = placement;
  InterstitialOffer::Show(
      [facade, where](std::function<void()> onClosed) { return facade->ShowInterstitials(where, std::move(onClosed)); },
      closed);
}

// Sets the game running 2 seconds of game time after an interstitial started. Game time stands still while the
// game is frozen, so it acts only once the game runs again.
Routine AdsHandler::RestoreGameWorkaround() {
  co_await Seconds(kRestoreGameSeconds);
  world().SetTimeScale(1);
}

void AdsHandler::EndOffer(int64_t reward, const std::function<void()>& onOver) {
  world().SetTimeScale(1);
  if (reward > 0)
    if (MoneySpawnerUI* spawner = MoneySpawnerUI::Instance()) spawner->SpawnMoney(kRewardPieces, reward);
  timeUntilNextInterstitial = std::max(timeUntilNextInterstitial, kMinimumCountdownAfterOffer);
  if (UsesCustomIntervals()) timeUntilNextInterstitial += customInterstitialIntervall;
  StartRoutine(SendMark());
  if (onOver) onOver();
}

// A rewarded advert runs or a blocking focus holds as the countdown hands over: no advert, the game runs on,
// and pacing goes on after the short floor, so the offer does not come back in the same instant.
void AdsHandler::CancelOffer(const std::function<void()>& onOver) {
  Hub::emit(HubEvent::InterstitialCancelled);
  world().SetTimeScale(1);
  timeUntilNextInterstitial = std::max(timeUntilNextInterstitial, kMinimumCountdownAfterOffer);
  if (onOver) onOver();
}

// Only default-focus play counts towards the mark, so menus, level-ups and sequences delay it.
Routine AdsHandler::SendMark() {
  const float spread = kMarkSpread * markTimeAfterInterstitial;
  float left = markTimeAfterInterstitial + world().random().Range(-spread, spread);
  for (;;) {
    if (left <= 0) {
      Hub::emit(HubEvent::MarkBeforeInterstitial, markCount++);
      co_return;
    }
    const FocusHandler* focus = FocusHandler::Instance();
    const bool counts = !focus || focus->IsDefaultFocus();
    const double from = world().time().time;
    co_await Seconds(kMarkStep);
    // The step as it passed: a wait ends on a frame, a little after it is due.
    if (counts) left -= static_cast<float>(world().time().time - from);
  }
}

// ---------------------------------------------------------------- reactions

void AdsHandler::OnTutorialEvent() {
  StopHandling();
  StartHandling(afterTutorialEventInterstitialMinimumDelay);
}

void AdsHandler::OnRewardedStart() { onRewarded = true; }

void AdsHandler::OnRewardedEnd() {
  onRewarded = false;
  timeUntilNextInterstitial += afterRewardedInterstitialMinimumDelay;
}

// Each level-up schedules its own end of the hold.
void AdsHandler::OnLevelUpEnd() {
  justPromoted = true;
  StartRoutine(Util::Schedule(afterPromotionInterstitialMinimumDelay, [self = Ref<AdsHandler>(this)] {
    if (AdsHandler* ads = self.Get()) ads->justPromoted = false;
  }));
}

void AdsHandler::OnFocusChanged() {
  switch (FollowBlockingFocus(onBlockingFocus)) {
    case BlockingFocusChange::Blocked:
      StopHandling();
      break;
    case BlockingFocusChange::Released:
      StartHandling(afterBlockingFocusInterstitialMinimumDelay);
      break;
    case BlockingFocusChange::None:
      break;
  }
}

void AdsHandler::OnApplicationPause(bool paused) {
  if (UsesOldLogic() || UsesCustomIntervals()) return;
  const int64_t now = Util::GetTimeInSeconds(world());
  if (paused) {
    pauseStartTime = now;
    return;
  }
  // A resume without a recorded pause (the first focus of a run) is no long pause.
  if (pauseStartTime == 0) return;
  const int64_t pausedFor = now - std::exchange(pauseStartTime, 0);
  if (static_cast<double>(pausedFor) <= minimumDurationForPause) return;
  StopHandling();
  StartHandling(minimumDelayAfterPauseEnds);
}

// ---------------------------------------------------------------- switches

void AdsHandler::SwitchForcedAds(bool state) {
  if (UsesOldLogic())
    if (AdsHandlerV0* old = AdsHandlerV0::Instance()) {
      old->SwitchForcedAds(state);
      return;
    }
  DataHandler* data = DataHandler::Instance();
  if (!data) return;
  const bool old = InterstitialsOn();
  data->SetData(DataType::ForcedAds, state);
  if (!state) {
    StopHandling();
    return;
  }
  LogWarning("Forced ads enabled");
  if (!old) StartHandling(0);
}

void AdsHandler::SwitchBanner(bool state) {
  if (DataHandler* data = DataHandler::Instance()) data->SetData(DataType::BannerAds, state);
}

}  // namespace ps
