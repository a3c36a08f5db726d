#pragma once
// The scene's advert controller. Every reward offered for watching an advert goes through UseRewarded: an ads
// ticket is spent when the player holds one, otherwise a rewarded advert is shown through the publisher
// facade, and the caller hears through its callback whether to grant the reward.
//
// Interstitial pacing (countdown screen, intervals, marks, focus blocking) and the hand-over to the older
// controller under the build switch useOldAdsLogic are not part of this class yet; they arrive with the
// interstitial work.
#include <functional>
#include <string>

#include "framework/singleton.h"

namespace ps {

class AdsHandler : public SingletonBehavior<AdsHandler> {
 public:
  // Called once with whether the reward was earned; may be empty.
  using RewardCallback = std::function<void(bool success)>;

  void Awake() override { RegisterInstance(); }

  void UseRewarded(const std::string& location, RewardCallback callback);
  // The advert path of UseRewarded.
  void ShowRewarded(const std::string& location, RewardCallback callback);

 private:
  int32_t HeldTickets() const;
};

}  // namespace ps
