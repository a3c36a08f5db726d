// The build switches file: each key sets its own switch and no other, the shipped file, and the errors that name
// the file and the key.
#include "framework/build_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/scene/world.h"

namespace ps {
namespace {

// Pairs a JSON key with a pointer to the member it should set, so the tests can loop over the
// switches without naming them.
struct Switch {
  const char* key;
  bool BuildSettingsSO::*field;
};
// On() sees nothing beyond this table: a switch left out of it could be set by the wrong key
// without a test noticing.
constexpr Switch kSwitches[] = {
    {"noSavingData", &BuildSettingsSO::noSavingData},
    {"forceHideDebugMenu", &BuildSettingsSO::forceHideDebugMenu},
    {"skipBlockerScreen", &BuildSettingsSO::skipBlockerScreen},
    {"noTipJarRV", &BuildSettingsSO::noTipJarRV},
    {"useCustomAdIntervals", &BuildSettingsSO::useCustomAdIntervals},
    {"useOldAdsLogic", &BuildSettingsSO::useOldAdsLogic},
    {"useOldTipjarFeedback", &BuildSettingsSO::useOldTipjarFeedback},
    {"noDelivery", &BuildSettingsSO::noDelivery},
    {"noSpeedBoost", &BuildSettingsSO::noSpeedBoost},
    {"noDynamicDragDistance", &BuildSettingsSO::noDynamicDragDistance},
    {"noSmartMoneyboxSpawn", &BuildSettingsSO::noSmartMoneyboxSpawn},
    {"noDynamicSpeedBoost", &BuildSettingsSO::noDynamicSpeedBoost},
    {"useTileInfoSeconds", &BuildSettingsSO::useTileInfoSeconds},
};

// The names of the switches that are on.
std::string On(const BuildSettingsSO& s) {
  // Names are joined by one space in table order: noDelivery and noSpeedBoost together give
  // "noDelivery noSpeedBoost", and no switch gives an empty string.
  std::string on;
  for (const Switch& w : kSwitches)
    if (s.*w.field) on += std::string(on.empty() ? "" : " ") + w.key;
  return on;
}

TEST(BuildSettingsTest, EachKeyTurnsOnItsOwnSwitchAlone) {
  EXPECT_EQ(On(BuildSettingsSO::Parse("{}", "f")), "");
  for (const Switch& w : kSwitches) {
    // The comparison takes the whole list, so a key that also turned on a second switch fails here
    // too.
    EXPECT_EQ(On(BuildSettingsSO::Parse(std::string("{\"") + w.key + "\":true}", "f")), w.key);
    EXPECT_EQ(On(BuildSettingsSO::Parse(std::string("{\"") + w.key + "\":false}", "f")), "");
  }
}

TEST(BuildSettingsTest, TheShippedFileShowsTileTimesInSecondsAndNothingElse) {
  World world(WorldConfig{.assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  EXPECT_EQ(On(*BuildSettingsSO::Load(world)), "useTileInfoSeconds");
}

TEST(BuildSettingsTest, ABadFileIsRefusedWithItsNameAndTheKey) {
  struct Case {
    const char* text;
    const char* message;
  };
  // One known key beside an unknown one still refuses the file, and neither 1 nor the string
  // "true" passes for a boolean.
  const Case cases[] = {
      {R"({"noDelivery":true,"noDeliveries":true})", "settings.json: unknown switch \"noDeliveries\""},
      {R"({"noDelivery":1})", "settings.json: \"noDelivery\" must be true or false"},
      {R"({"noDelivery":"true"})", "settings.json: \"noDelivery\" must be true or false"},
      {R"([true])", "settings.json: not a JSON object"},
      {R"({"noDelivery":tru)", "settings.json: not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      BuildSettingsSO::Parse(c.text, "settings.json");
      // Reached only when Parse returns normally, which would otherwise let a case pass without
      // checking anything.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // Compares the full text; the file name in it is the second argument given to Parse, as no
      // file is read here.
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace ps
