/*
 * Keeps the back end, the included services and three events as state shared by the static
 * classes. Their calls go through Impl, which yields the back end or nullptr, and nullptr becomes
 * the false, 0 or UNKNOWN answer. Show calls wrap their action in Once before handing it over, so
 * that a refusal can run it without running it twice. A back end must be installed before the
 * first Setup, which is forwarded at most once.
 */
#include "ads/sdk_bridge.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/log.h"

namespace ps {
namespace {

// Not owned: nothing here deletes it. Uninstall clears it, after which calls answer as with no
// back end.
AdsBackend* backend_ = nullptr;
RXPIncludedServices included_;
bool setUp_ = false;

// One flag for each class, so that a missing implementation is reported once per class and not per call.
enum BridgeClass { kCore, kInterstitials, kRewarded, kBanners, kAnalytics, kProgression, kPrivacy, kRateUs, kCount };
// Indexed by BridgeClass, so the names must keep the enum's order; the same holds for the flags in
// Included.
constexpr const char* kClassNames[kCount] = {"RXPCore",      "RXPInterstitials",   "RXPRewardedAds",     "RXPBanners",
                                             "RXPAnalytics", "RXPGameProgression", "RXPPrivacySettings", "RXPRateUs"};
bool reported_[kCount] = {};

bool Included(BridgeClass c) {
  const bool flags[kCount] = {
      included_.core,      included_.interstitials,   included_.rewardedAds,     included_.banners,
      included_.analytics, included_.gameProgression, included_.privacySettings, included_.rateUs};
  return flags[c];
}

AdsBackend* Impl(BridgeClass c) {
  // A service left out returns before the error below, which is why it stays silent even with no
  // back end.
  if (!Included(c)) return nullptr;
  if (backend_ == nullptr && !reported_[c]) {
    // Marked per class, so a call made every frame logs one error and not a stream; Install clears
    // the marks.
    reported_[c] = true;
    LogError("{}::Impl: failed to create native impl", kClassNames[c]);
  }
  return backend_;
}

// Wraps an action so that it runs at most once, whoever calls it.
template <class... Args>
std::function<void(Args...)> Once(std::function<void(Args...)> action) {
  // The action sits in a shared slot, because copies of the returned function must empty the same
  // one.
  auto slot = std::make_shared<std::function<void(Args...)>>(std::move(action));
  return [slot](Args... args) {
    // The slot is emptied before the call, so an action that leads back to its own wrapper finds
    // nothing to run. An empty action is skipped as well.
    auto fn = std::exchange(*slot, nullptr);
    if (fn) fn(args...);
  };
}

Event<bool> interstitialReady_;
Event<bool> rewardedReady_;
Event<int32_t> bannerStatus_;

}  // namespace

RXPIncludedServices RXPIncludedServices::Parse(const std::string& text, const std::string& fileName) {
  // Every service starts as included, so a file need name only what it leaves out: {"rateUs":
  // false} keeps the other seven on.
  RXPIncludedServices s;
  const std::pair<const char*, bool*> fields[] = {
      {"core", &s.core},
      {"interstitials", &s.interstitials},
      {"rewardedAds", &s.rewardedAds},
      {"banners", &s.banners},
      {"analytics", &s.analytics},
      {"gameProgression", &s.gameProgression},
      {"privacySettings", &s.privacySettings},
      {"rateUs", &s.rateUs},
  };
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // ends in the error below.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error(fileName + ": not a JSON object");
  for (const auto& [key, value] : j.items()) {
    bool* target = nullptr;
    // The table is the list of accepted keys: a new service needs its field here, or its key is
    // refused as unknown.
    for (const auto& [name, field] : fields)
      if (key == name) target = field;
    if (!target) throw std::runtime_error(fileName + ": unknown service \"" + key + "\"");
    if (!value.is_boolean()) throw std::runtime_error(fileName + ": \"" + key + "\" must be true or false");
    *target = value.get<bool>();
  }
  return s;
}

void RXPBridge::Install(AdsBackend* backend, const RXPIncludedServices& services) {
  backend_ = backend;
  included_ = services;
  // A new back end, or its absence, may be reported afresh. The set-up flag is left alone, so
  // installing again does not allow a second Setup.
  for (bool& r : reported_) r = false;
}

void RXPBridge::Uninstall(const AdsBackend* backend) {
  // The comparison keeps a back end that goes late from removing the one installed after it.
  if (backend_ == backend) backend_ = nullptr;
}

AdsBackend* RXPBridge::Installed() { return backend_; }

void RXPBridge::ResetForTests() {
  // Also puts the services back to all included and clears the reported marks.
  Install(nullptr);
  setUp_ = false;
  interstitialReady_ = {};
  rewardedReady_ = {};
  bannerStatus_ = {};
}

void RXPCore::Setup() {
  if (setUp_) {
    LogInfo("RXPCore::Setup:: was called already in this lifecycle.");
    return;
  }
  // Set whether or not a back end exists: a Setup with none installed still uses up the one
  // forwarded call.
  setUp_ = true;
  if (AdsBackend* impl = Impl(kCore)) impl->Setup();
}

bool RXPInterstitials::Show(const std::string& placement, std::function<void()> onContinue) {
  AdsBackend* impl = Impl(kInterstitials);
  if (impl == nullptr) return false;
  // Wrapped even though the back end may refuse: if it ran the action before returning false, the
  // call below does nothing.
  auto once = Once(std::move(onContinue));
  if (impl->ShowInterstitial(placement, once)) return true;
  once();
  return false;
}

bool RXPInterstitials::IsReady() {
  AdsBackend* impl = Impl(kInterstitials);
  return impl != nullptr && impl->IsInterstitialReady();
}

Event<bool>& RXPInterstitials::ReadyEvent() { return interstitialReady_; }

bool RXPRewardedAds::Show(const std::string& placement, std::function<void(bool)> onResult) {
  AdsBackend* impl = Impl(kRewarded);
  if (impl == nullptr) return false;
  auto once = Once(std::move(onResult));
  if (impl->ShowRewarded(placement, once)) return true;
  // A refusal counts as no reward, so the caller gets its answer through the same action as after
  // an advert.
  once(false);
  return false;
}

bool RXPRewardedAds::IsReady() {
  AdsBackend* impl = Impl(kRewarded);
  return impl != nullptr && impl->IsRewardedReady();
}

Event<bool>& RXPRewardedAds::ReadyEvent() { return rewardedReady_; }

bool RXPBanners::Show() {
  AdsBackend* impl = Impl(kBanners);
  return impl != nullptr && impl->ShowBanner();
}

bool RXPBanners::Hide() {
  AdsBackend* impl = Impl(kBanners);
  return impl != nullptr && impl->HideBanner();
}

int32_t RXPBanners::GetAdHeight() {
  AdsBackend* impl = Impl(kBanners);
  return impl != nullptr ? impl->BannerHeight() : 0;
}

Event<int32_t>& RXPBanners::StatusEvent() { return bannerStatus_; }

void RXPAnalytics::LogEvent(int64_t targets, const std::string& name, const AnalyticsParameters& parameters, bool timed,
                            bool internal) {
  if (AdsBackend* impl = Impl(kAnalytics)) impl->LogEvent(targets, name, parameters, timed, internal);
}

void RXPGameProgression::ProgressEvents::MissionStarted(int32_t mission, const AnalyticsParameters& parameters) {
  if (AdsBackend* impl = Impl(kProgression)) impl->MissionStarted(mission, parameters);
}

void RXPGameProgression::ProgressEvents::MissionComplete(const AnalyticsParameters& parameters) {
  if (AdsBackend* impl = Impl(kProgression)) impl->MissionComplete(parameters);
}

ConsentType RXPPrivacySettings::CustomConsentGetConsent() {
  AdsBackend* impl = Impl(kPrivacy);
  return impl != nullptr ? impl->Consent() : ConsentType::UNKNOWN;
}

void RXPPrivacySettings::ShowPrivacySettings(std::function<void()> onClosed) {
  // An empty onClosed, the default, is fine: Once skips it when the back end calls it.
  if (AdsBackend* impl = Impl(kPrivacy)) impl->ShowPrivacySettings(Once(std::move(onClosed)));
}

void RXPRateUs::Popup() {
  if (AdsBackend* impl = Impl(kRateUs)) impl->RateUsPopup();
}

void RXPRateUs::Button() {
  if (AdsBackend* impl = Impl(kRateUs)) impl->RateUsButton();
}

}  // namespace ps
