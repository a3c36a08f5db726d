/*
 * Answers the game's advert, banner, analytics, consent and rating calls with the screens of one
 * UI document and with log lines. Install hands the object to the bridge. ShowRewarded and
 * ShowInterstitial store the caller's callback and open a card; Run then refreshes it each frame
 * until CloseAdvert restores the time scale, sets the next ready time and calls back. Both kinds
 * share one card and one showing_ state, so a second advert cannot open over the first.
 */
#include "host/ads/local_ads.h"

#include <cmath>
#include <optional>

#include "ads/sdk_bridge.h"
#include "engine/core/log.h"
#include "engine/files/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_panel.h"

namespace ps {
namespace {

constexpr const char* kTemplate = "ui/local_ads.xml";
constexpr const char* kServicesFile = "data/ads_included_services.json";
constexpr double kTicksPerSecond = 1e7;

const char* KindTitle(LocalAds::Showing kind) {
  return kind == LocalAds::Showing::Rewarded ? "Rewarded advert" : "Advert";
}

}  // namespace

LocalAds::LocalAds(World& world) : WorldService(world) {
  document_ = &world.Get<UiPanel>().OpenDocument(kTemplate, kSortOrder);
  UiElement& root = document_->root();
  advertScreen_ = root.Q("AdvertScreen");
  countdown_ = root.Q<Label>("Countdown");
  close_ = root.Q<Button>("AdvertClose");
  banner_ = root.Q("Banner");
  consentScreen_ = root.Q("ConsentScreen");
  ratingScreen_ = root.Q("RatingScreen");
  for (UiElement* screen : {advertScreen_, banner_, consentScreen_, ratingScreen_}) screen->SetDisplayed(false);
  Connect("AdvertClose", [this] { CloseAdvert(); });
  Connect("ConsentAccept", [this] { AnswerConsent(ConsentType::PA); });
  Connect("ConsentDecline", [this] { AnswerConsent(ConsentType::NPA); });
  Connect("RatingRate", [this] { CloseRating(true); });
  Connect("RatingLater", [this] { CloseRating(false); });
  Configure(LocalAdsSettings::Load(world));
}

// The bridge was given a plain pointer to this object, so it has to let go before the object does.
LocalAds::~LocalAds() { RXPBridge::Uninstall(this); }

LocalAds& LocalAds::Install(World& world) {
  LocalAds& ads = world.Get<LocalAds>();
  const std::optional<std::string> services = ReadAssetText(world, kServicesFile);
  // Without the services file the bridge gets a default record, so the file is optional.
  RXPBridge::Install(&ads, services ? RXPIncludedServices::Parse(*services, kServicesFile) : RXPIncludedServices{});
  return ads;
}

void LocalAds::Connect(const char* buttonName, std::function<void()> clicked) {
  document_->root().Q<Button>(buttonName)->clicked = std::move(clicked);
}

void LocalAds::Configure(const LocalAdsSettings& settings) {
  settings_ = settings;
  // A rewarded advert is ready at once, while the first interstitial waits a full interval.
  rewardedReadyAt_ = Now();
  interstitialReadyAt_ = Now() + settings_.interstitialIntervalSeconds;
}

// Wall-clock seconds, not game time: the countdown has to run on while an open card holds the time
// scale at 0.
double LocalAds::Now() const { return static_cast<double>(world().clock().utcTicks()) / kTicksPerSecond; }

void LocalAds::Run(FramePhase phase) {
  if (phase != FramePhase::AfterUpdate) return;
  ReportReadiness();
  if (showing_ != Showing::None) RefreshCard();
}

// The real services report every load; here a report is raised whenever readiness changes.
void LocalAds::ReportReadiness() {
  // An open card makes both kinds unready, so a kind that was ready is reported false, then true
  // again once the card is closed and its own wait is over.
  if (const bool ready = IsRewardedReady(); ready != rewardedReported_) {
    rewardedReported_ = ready;
    RXPRewardedAds::ReadyEvent().Invoke(ready);
  }
  if (const bool ready = IsInterstitialReady(); ready != interstitialReported_) {
    interstitialReported_ = ready;
    RXPInterstitials::ReadyEvent().Invoke(ready);
  }
}

void LocalAds::Setup() { LogInfo("LocalAds: set up, no network: adverts are local cards"); }

bool LocalAds::IsRewardedReady() { return showing_ == Showing::None && Now() >= rewardedReadyAt_; }

bool LocalAds::IsInterstitialReady() { return showing_ == Showing::None && Now() >= interstitialReadyAt_; }

bool LocalAds::ShowRewarded(const std::string& placement, std::function<void(bool)> onResult) {
  // On false the callback is dropped uncalled and the caller has to carry on by itself; on true it
  // runs when the card closes.
  if (!IsRewardedReady()) return false;
  onResult_ = std::move(onResult);
  OpenCard(Showing::Rewarded, placement);
  return true;
}

bool LocalAds::ShowInterstitial(const std::string& placement, std::function<void()> onContinue) {
  if (!IsInterstitialReady()) return false;
  onContinue_ = std::move(onContinue);
  OpenCard(Showing::Interstitial, placement);
  return true;
}

void LocalAds::OpenCard(Showing kind, const std::string& placement) {
  showing_ = kind;
  placement_ = placement;
  shownAt_ = Now();
  // A full-screen advert stops the game under it, as a phone's would; closing it gives back the old pace.
  timeScaleBefore_ = world().time().timeScale;
  world().SetTimeScale(0);
  document_->root().Q<Label>("AdvertKind")->SetText(fmt::format("{} - {}", KindTitle(kind), placement));
  advertScreen_->SetDisplayed(true);
  LogInfo("LocalAds: showing {} for \"{}\"", KindTitle(kind), placement);
  RefreshCard();
}

int LocalAds::SecondsLeft() const {
  if (showing_ == Showing::None) return 0;
  const double length =
      showing_ == Showing::Rewarded ? settings_.rewardedCountdownSeconds : settings_.interstitialCountdownSeconds;
  // Rounded up, so 0 means the full time has passed: a length of 5 after 1.2 seconds gives
  // ceil(3.8) = 4, and the last part second still shows 1.
  return static_cast<int>(std::ceil(std::max(0.0, length - (Now() - shownAt_))));
}

void LocalAds::RefreshCard() {
  const int left = SecondsLeft();
  countdown_->SetText(left > 0 ? std::to_string(left) : "");
  const bool rewarded = showing_ == Showing::Rewarded;
  // An interstitial can only be closed once its countdown ends; a rewarded one at any time, for nothing.
  close_->SetEnabled(rewarded || left == 0);
  close_->SetText(left > 0 ? (rewarded ? "Close (no reward)" : "Wait...") : (rewarded ? "Collect" : "Continue"));
  close_->ToggleClass("ads-red", left > 0);
  close_->ToggleClass("ads-green", left == 0);
}

void LocalAds::CloseAdvert() {
  if (showing_ == Showing::None) return;
  // Read before showing_ is cleared: SecondsLeft gives 0 with no card open, so a rewarded advert
  // closed early would count as watched.
  const bool watched = SecondsLeft() == 0;
  if (showing_ == Showing::Interstitial && !watched) return;  // its button is not live yet
  const Showing kind = std::exchange(showing_, Showing::None);
  advertScreen_->SetDisplayed(false);
  // The old pace is back before the callback runs, so a callback that opens another card saves
  // that pace and not 0.
  world().SetTimeScale(timeScaleBefore_);
  if (kind == Showing::Rewarded) {
    // The wait counts from the closing, also after an early one: closed at 100 with a reload of
    // 30, the next is ready at 130.
    rewardedReadyAt_ = Now() + settings_.rewardedReloadSeconds;
    LogInfo("LocalAds: rewarded advert closed, {}", watched ? "reward earned" : "closed early, no reward");
    if (auto result = std::exchange(onResult_, nullptr)) result(watched);
    return;
  }
  // Of the two kinds, only an interstitial's closing restarts this interval; a rewarded advert
  // leaves it running.
  interstitialReadyAt_ = Now() + settings_.interstitialIntervalSeconds;
  if (auto next = std::exchange(onContinue_, nullptr)) next();
}

bool LocalAds::ShowBanner() {
  // Set before BannerHeight is read for the event, which would otherwise report 0.
  bannerShown_ = true;
  // The setting is in screen pixels, which the event reports unchanged; the element's height needs
  // panel units.
  banner_->SetHeight(
      Length::Px(world().Get<UiPanel>().ScreenToPanelLength(static_cast<float>(settings_.bannerHeightPixels))));
  banner_->SetDisplayed(true);
  RXPBanners::StatusEvent().Invoke(BannerHeight());
  return true;
}

bool LocalAds::HideBanner() {
  bannerShown_ = false;
  banner_->SetDisplayed(false);
  RXPBanners::StatusEvent().Invoke(0);
  return true;
}

int32_t LocalAds::BannerHeight() { return bannerShown_ ? settings_.bannerHeightPixels : 0; }

void LocalAds::LogEvent(int64_t targets, const std::string& name, const AnalyticsParameters& parameters, bool timed,
                        bool internal) {
  LogInfo("LocalAds: analytics \"{}\" to {} ({}{}): {}", name, targets, timed ? "timed" : "untimed",
          internal ? ", internal" : "", parameters.ToString());
}

void LocalAds::MissionStarted(int32_t mission, const AnalyticsParameters& parameters) {
  LogInfo("LocalAds: mission {} started {}", mission, parameters.ToString());
}

void LocalAds::MissionComplete(const AnalyticsParameters& parameters) {
  LogInfo("LocalAds: mission complete {}", parameters.ToString());
}

void LocalAds::ShowPrivacySettings(std::function<void()> onClosed) {
  onConsentClosed_ = std::move(onClosed);
  consentScreen_->SetDisplayed(true);
}

void LocalAds::AnswerConsent(ConsentType consent) {
  // Stored before the callback, so code it calls already finds the new answer.
  consent_ = consent;
  consentScreen_->SetDisplayed(false);
  LogInfo("LocalAds: consent {}", consent == ConsentType::PA ? "given" : "refused");
  if (auto closed = std::exchange(onConsentClosed_, nullptr)) closed();
}

// The popup's rule: it asks once a run; the button asks whenever it is pressed.
void LocalAds::RateUsPopup() {
  if (ratingAsked_) return;
  RateUsButton();
}

void LocalAds::RateUsButton() {
  // Set here, so a prompt opened by the button also uses up the popup's single turn.
  ratingAsked_ = true;
  ratingScreen_->SetDisplayed(true);
}

void LocalAds::CloseRating(bool rated) {
  ratingScreen_->SetDisplayed(false);
  LogInfo("LocalAds: rating prompt {}", rated ? "rated" : "put off");
}

}  // namespace ps
