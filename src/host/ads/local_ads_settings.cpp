/*
 * Reads the advert timings from a JSON object. Load fetches the asset's text and hands it to
 * Parse, which starts from the struct's defaults and overwrites just the keys that are present, so
 * an empty object yields the defaults.
 */
#include "host/ads/local_ads_settings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/files/assets.h"

namespace ps {
namespace {
constexpr const char* kFile = "data/local_ads.json";
}

LocalAdsSettings LocalAdsSettings::Parse(const std::string& text, const std::string& fileName) {
  LocalAdsSettings s;
  // The table below holds pointers to double, so the integer height goes through this local and is
  // converted at the end.
  double banner = s.bannerHeightPixels;
  const std::pair<const char*, double*> fields[] = {
      {"rewardedReloadSeconds", &s.rewardedReloadSeconds},
      {"interstitialIntervalSeconds", &s.interstitialIntervalSeconds},
      {"rewardedCountdownSeconds", &s.rewardedCountdownSeconds},
      {"interstitialCountdownSeconds", &s.interstitialCountdownSeconds},
      {"bannerHeightPixels", &banner},
  };
  // Parsing without exceptions turns broken text into a discarded value, which is not an object,
  // so bad syntax and a wrong top level share one error.
  const auto j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error(fileName + ": not a JSON object");
  for (const auto& [key, value] : j.items()) {
    double* target = nullptr;
    for (const auto& [name, field] : fields)
      if (key == name) target = field;
    if (!target) throw std::runtime_error(fileName + ": unknown setting \"" + key + "\"");
    if (!value.is_number() || value.get<double>() < 0)
      throw std::runtime_error(fileName + ": \"" + key + "\" must be a number of 0 or more");
    *target = value.get<double>();
  }
  // Capped before the cast, since a double outside int32_t's range has no defined conversion: 50.9
  // becomes 50, 1e12 becomes 4096.
  s.bannerHeightPixels = static_cast<int32_t>(std::min(banner, 4096.0));
  return s;
}

LocalAdsSettings LocalAdsSettings::Load(const World& world) { return Parse(RequireAssetText(world, kFile), kFile); }

}  // namespace ps
