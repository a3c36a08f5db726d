#pragma once
// The build switches, read at run time from assets/data/build_settings.json. All false unless set there.
#include <memory>
#include <string>

namespace ps {

class World;

struct BuildSettingsSO {
  bool noSavingData = false;           // nothing is written
  bool forceHideDebugMenu = false;     // the developer menu stays hidden
  bool skipBlockerScreen = false;      // the advert countdown starts the advert at once
  bool noTipJarRV = false;             // the tip jar offers no rewarded advert
  bool useCustomAdIntervals = false;   // interstitial pacing adds its custom interval
  bool useOldAdsLogic = false;         // the older pacing class handles adverts
  bool useOldTipjarFeedback = false;   // the tip jar's older pick-up feedback
  bool noDelivery = false;             // no delivery orders
  bool noSpeedBoost = false;           // the speed-boost machine removes itself
  bool noDynamicDragDistance = false;  // the joystick's full pull is not scaled by the screen's inches
  bool noSmartMoneyboxSpawn = false;   // money boxes follow the older level-up-driven spawning
  bool noDynamicSpeedBoost = false;    // no timed speed-boost spawning
  bool useTileInfoSeconds = false;     // the tile panel shows times in seconds

  // Reads the switches from JSON text; an unknown key or a non-bool value throws an error naming it.
  static BuildSettingsSO Parse(const std::string& text, const std::string& fileName);
  static std::shared_ptr<BuildSettingsSO> Load(const World& world);
};

}  // namespace ps
