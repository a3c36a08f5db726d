/*
 * Parse starts with every switch false, matches each JSON key against a table of names and field
 * pointers, and throws on anything it does not recognise. Load runs it on the asset's text and
 * returns the result in a new shared object.
 */
#include "framework/build_settings.h"

#include <stdexcept>

#include "engine/files/assets.h"
#include "framework/serializable_json.h"

namespace ps {

namespace {
constexpr const char* kFile = "data/build_settings.json";
}

BuildSettingsSO BuildSettingsSO::Parse(const std::string& text, const std::string& fileName) {
  BuildSettingsSO s;
  // The pointers lead into the local s, so the table is only good within this call; a new switch
  // needs a row here or its key is rejected.
  const std::pair<const char*, bool*> fields[] = {
      {"noSavingData", &s.noSavingData},
      {"forceHideDebugMenu", &s.forceHideDebugMenu},
      {"skipBlockerScreen", &s.skipBlockerScreen},
      {"noTipJarRV", &s.noTipJarRV},
      {"useCustomAdIntervals", &s.useCustomAdIntervals},
      {"useOldAdsLogic", &s.useOldAdsLogic},
      {"useOldTipjarFeedback", &s.useOldTipjarFeedback},
      {"noDelivery", &s.noDelivery},
      {"noSpeedBoost", &s.noSpeedBoost},
      {"noDynamicDragDistance", &s.noDynamicDragDistance},
      {"noSmartMoneyboxSpawn", &s.noSmartMoneyboxSpawn},
      {"noDynamicSpeedBoost", &s.noDynamicSpeedBoost},
      {"useTileInfoSeconds", &s.useTileInfoSeconds},
  };
  // With exceptions turned off, broken text yields a discarded value, which is not an object, so
  // the next check catches both cases.
  const Json j = Json::parse(text, nullptr, false);
  if (!j.is_object()) throw std::runtime_error(fileName + ": not a JSON object");
  for (const auto& [key, value] : j.items()) {
    bool* target = nullptr;
    for (const auto& [name, field] : fields)
      if (key == name) target = field;
    if (!target) throw std::runtime_error(fileName + ": unknown switch \"" + key + "\"");
    if (!value.is_boolean()) throw std::runtime_error(fileName + ": \"" + key + "\" must be true or false");
    *target = value.get<bool>();
  }
  return s;
}

std::shared_ptr<BuildSettingsSO> BuildSettingsSO::Load(const World& world) {
  return std::make_shared<BuildSettingsSO>(Parse(RequireAssetText(world, kFile), kFile));
}

}  // namespace ps
