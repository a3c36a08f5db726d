#pragma once
// The game's facade over the publisher's SDK: the one instance that survives scene loads. Callers test for the
// instance first; without it no rewarded advert is ready and the banner counts as 40 pixels high.
// The SDK bridge writes what the SDK reports; the queries below only read it.
#include "framework/singleton.h"

namespace ps {

class PelwickHandler : public PersistingSingletonBehavior<PelwickHandler> {
 public:
  void Awake() override { RegisterPersistingInstance(); }

  // Whether the SDK reports a rewarded advert loaded and ready to show.
  bool IsRewardedReady() const { return rewardedReady_; }
  // The banner's current height in screen pixels.
  int GetBannerHeight() const { return bannerHeight_; }

  void SetRewardedReady(bool ready) { rewardedReady_ = ready; }
  void SetBannerHeight(int pixels) { bannerHeight_ = pixels; }

 private:
  bool rewardedReady_ = false;
  int bannerHeight_ = 0;
};

}  // namespace ps
