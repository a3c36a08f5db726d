/*
 * Joins the game to the publisher's services through one persisting instance. Awake hooks up the
 * floor's link and subscribes before the services are set up; Start then shows the banner if the
 * store says so, schedules the first mission report and passes on the rewarded state. Banner and
 * interstitial reports go out through Hub, rewarded ones through the listener list. The mission
 * number in reports depends on betweenMissions, which MissionComplete sets and MissionStarted
 * clears.
 */
#include "ads/pelwick_handler.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "floor/publisher_link.h"
#include "framework/data_handler.h"
#include "framework/hub.h"
#include "framework/util.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace ps {
namespace {

#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
constexpr bool kPhone = true;
#else
constexpr bool kPhone = false;
#endif

// The store's value, or the fallback when there is no store or the key was never set.
template <class T, class Get>
T Stored(Get get, T fallback) {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return fallback;
  // Only out_of_range counts as a key that was never set; any other exception from the store
  // passes through to the caller.
  try {
    return get(*data);
  } catch (const std::out_of_range&) {
    return fallback;
  }
}

}  // namespace

void PelwickHandler::Awake() {
  // Only the surviving instance may hear the services: a copy that is about to go never subscribes.
  if (!RegisterPersistingInstance()) return;
  if (CanUse()) SubscribeToServices();
  // The floor's pads and rooms reach the facade through this link; each call finds the live instance.
  PublisherLink::SetBuyEventSender([](const std::string& id) {
    // The instance is looked up on each call and not captured, so the link holds no pointer that
    // could outlive it.
    if (PelwickHandler* p = Instance()) p->SendBuyEvent(id);
  });
  PublisherLink::SetRewardedReadyQuery([] {
    const PelwickHandler* p = Instance();
    return p && p->IsRewardedReady();
  });
}

// Both listeners are added before Setup, so that a report raised while the services start is
// already heard.
void PelwickHandler::SubscribeToServices() {
  bannerKey_ =
      RXPBanners::StatusEvent().Add(this, [](int32_t height) { Hub::emit(HubEvent::BannerHeightChanged, height); });
  interstitialKey_ = RXPInterstitials::ReadyEvent().Add(this, [](bool ready) {
    // Only a true report is passed on; losing readiness raises nothing on Hub.
    if (ready) Hub::emit(HubEvent::InterstitialReady);
  });
  RXPCore::Setup();
}

void PelwickHandler::Start() {
  if (Instance() != this || !CanUse()) return;
  if (Stored<bool>([](DataHandler& d) { return d.GetBool(DataType::BannerAds); }, false)) RXPBanners::Show();
  // The level is read when the delay ends, not here, so the report carries the mission current at
  // that moment.
  StartRoutine(Util::Schedule(kStartReportDelay, [this] { ReportMissionStart(GetPelwickLevel()); }));
  // Listeners get the present state once by hand, since the event tells them only about later
  // reports.
  HandleRewardedStatus(RXPRewardedAds::IsReady());
  SubscribeToRewardedStatus();
}

void PelwickHandler::SubscribeToRewardedStatus() {
  rewardedKey_ = RXPRewardedAds::ReadyEvent().Add(this, [this](bool ready) { HandleRewardedStatus(ready); });
}

// Re-enabled after it started: hear readiness again (Start subscribed the first time).
void PelwickHandler::OnEnable() {
  // A key of 0 means not subscribed. OnEnable before Start fails the started() test, so Start's
  // subscription is not doubled.
  if (started() && rewardedKey_ == 0 && Instance() == this && CanUse()) SubscribeToRewardedStatus();
}

void PelwickHandler::OnDisable() {
  // Exchanging the key for 0 makes a second disable harmless and lets OnEnable see that it must
  // subscribe again.
  if (rewardedKey_ != 0) RXPRewardedAds::ReadyEvent().Remove(std::exchange(rewardedKey_, 0));
}

// The banner and interstitial listeners stay through a disable and go only here; the rewarded one
// is dropped in OnDisable.
void PelwickHandler::OnDestroy() {
  if (bannerKey_ != 0) RXPBanners::StatusEvent().Remove(std::exchange(bannerKey_, 0));
  if (interstitialKey_ != 0) RXPInterstitials::ReadyEvent().Remove(std::exchange(interstitialKey_, 0));
}

// Gates the subscriptions and Start's work; the forwarding calls further down do not ask it.
bool PelwickHandler::CanUse() const { return useAlways || kPhone; }

int32_t PelwickHandler::GetPelwickLevel() const {
  const int32_t level = Stored<int32_t>([](DataHandler& d) { return d.GetInt(DataType::GlobalLevel); }, 0);
  // With a stored level of 4 this gives 5 during a mission and 4 between missions.
  return betweenMissions ? level : level + 1;
}

// Progression reports run through here, so that a std::exception from the services ends up in the
// log and does not interrupt the game's own flow.
void PelwickHandler::Report(const char* what, const std::function<void()>& report) {
  try {
    report();
  } catch (const std::exception& e) {
    LogError("PelwickHandler: {} failed: {}", what, e.what());
  }
}

void PelwickHandler::ReportMissionStart(int32_t mission) {
  Report("mission start", [mission] { RXPGameProgression::ProgressEvents::MissionStarted(mission, {}); });
}

void PelwickHandler::MissionComplete() {
  betweenMissions = true;
  Report("mission completion", [] { RXPGameProgression::ProgressEvents::MissionComplete({}); });
}

void PelwickHandler::MissionStarted() {
  // Cleared before the number is read: GetPelwickLevel adds 1 only when not between missions.
  betweenMissions = false;
  ReportMissionStart(GetPelwickLevel());
}

// Ends one mission and starts the next without touching betweenMissions. The number is read once,
// before either report goes out.
void PelwickHandler::GlobalLevelUp() {
  const int32_t mission = GetPelwickLevel();
  Report("mission completion", [] { RXPGameProgression::ProgressEvents::MissionComplete({}); });
  ReportMissionStart(mission);
}

AnalyticsParameters PelwickHandler::GetParametersWithMissionID() const {
  AnalyticsParameters p;
  p.Set("missionID", GetPelwickLevel());
  return p;
}

void PelwickHandler::SendBuyEvent(const std::string& id) {
  const auto scene = Stored<std::string>([](DataHandler& d) { return d.GetString(DataType::LastOpenedScene); }, "");
  const auto total = [](DataType key) { return Stored<int64_t>([key](DataHandler& d) { return d.GetLong(key); }, 0); };
  AnalyticsParameters p = GetParametersWithMissionID();
  // Scene and id are joined with a dash; with no stored scene the value starts with the dash.
  p.Set("upgradeType", scene + "-" + id);
  p.Set("totalEarning", total(DataType::TotalMoneyCollected));
  p.Set("totalEarningWithExp", total(DataType::TotalMoneyCollectedWithExp));
  RXPAnalytics::LogEvent(kAnalyticsTarget, "upgradePurchased", p, false, false);
}

void PelwickHandler::SendCustomEvent(const std::string& name, const AnalyticsParameters& pairs) {
  AnalyticsParameters p = GetParametersWithMissionID();
  // Set replaces in place, so a caller's own missionID overrides the one added above and keeps its
  // first position.
  for (const auto& [key, value] : pairs.entries()) p.Set(key, value);
  RXPAnalytics::LogEvent(kAnalyticsTarget, name, p, false, false);
}

bool PelwickHandler::ShowInterstitials(const std::string& placement, std::function<void()> onClosed) {
  return RXPInterstitials::Show(placement, std::move(onClosed));
}

bool PelwickHandler::IsInterstitialReady() const { return RXPInterstitials::IsReady(); }

bool PelwickHandler::ShowRewarded(const std::string& placement, std::function<void(bool)> onResult) {
  return RXPRewardedAds::Show(placement, std::move(onResult));
}

bool PelwickHandler::IsRewardedReady() const { return RXPRewardedAds::IsReady(); }

void PelwickHandler::AddRewardedReadyListener(std::function<void(bool)> listener) {
  onRewardedReady.push_back(std::move(listener));
}

void PelwickHandler::HandleRewardedStatus(bool ready) {
  // A listener may add another (a scene start adding its relay); those wait for the next report.
  const size_t count = onRewardedReady.size();
  for (size_t i = 0; i < count; ++i) {
    // Called through a copy: a listener that adds another may make the vector reallocate, which
    // would destroy the function while it runs.
    auto listener = onRewardedReady[i];
    if (listener) listener(ready);
  }
}

int32_t PelwickHandler::GetBannerHeight() const { return RXPBanners::GetAdHeight(); }

void PelwickHandler::SetBanner(bool state) { state ? RXPBanners::Show() : RXPBanners::Hide(); }

bool PelwickHandler::ShouldShowPrivacySettings() const {
  // With no back end the bridge answers UNKNOWN, which keeps the privacy button hidden.
  const ConsentType consent = RXPPrivacySettings::CustomConsentGetConsent();
  return consent == ConsentType::NPA || consent == ConsentType::PA;
}

void PelwickHandler::ShowPrivacySettings() { RXPPrivacySettings::ShowPrivacySettings(); }

void PelwickHandler::ShowRateUsPopup() { RXPRateUs::Popup(); }

void PelwickHandler::ShowRateUsOnButtonClick() { RXPRateUs::Button(); }

}  // namespace ps
