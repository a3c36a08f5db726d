/*
 * Works on a temporary copy of the asset folder, so flipping a switch in its settings file leaves
 * the shipped folder untouched.
 */
#include "support/switched_assets.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace ps {

namespace {
constexpr const char* kSettingsFile = "/data/build_settings.json";
}

SwitchedAssets::SwitchedAssets(const std::string& shippedAssets, const std::string& flipped) {
  std::filesystem::copy(shippedAssets, dir_.path(), std::filesystem::copy_options::recursive);
  if (flipped.empty()) return;
  const std::string file = dir_.path() + kSettingsFile;
  nlohmann::ordered_json settings = nlohmann::ordered_json::parse(std::ifstream(file));
  // A key missing from the settings counts as false and is added as true.
  settings[flipped] = !settings.value(flipped, false);
  std::ofstream(file) << settings.dump(2);
}

}  // namespace ps
