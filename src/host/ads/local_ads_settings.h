#pragma once
// The timings of the desktop's advert stand-in, read from assets/data/local_ads.json.
#include <cstdint>
#include <string>

namespace ps {

class World;

struct LocalAdsSettings {
  double rewardedReloadSeconds = 5;          // a rewarded advert is ready again this long after the last one
  double interstitialIntervalSeconds = 180;  // from the start, and from the end of the last interstitial
  double rewardedCountdownSeconds = 5;       // watched this long, a rewarded advert pays
  double interstitialCountdownSeconds = 3;   // the interstitial can be closed after this long
  int32_t bannerHeightPixels = 50;

  // An unknown key or a value that is not a non-negative number throws an error naming it.
  static LocalAdsSettings Parse(const std::string& text, const std::string& fileName);
  static LocalAdsSettings Load(const World& world);
};

}  // namespace ps
