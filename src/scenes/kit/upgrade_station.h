#pragma once
// The player's upgrade station: the booth, the pad in front of it that opens the upgrade menu, the dot over it
// that tells of a purchase unlocked since the last visit, the camera that frames the booth while the menu is
// open, and the feedback of every upgrade (a chime, a springy punch of the booth and a burst of glints).
#include <memory>
#include <string>

#include "scenes/kit/kit.h"

namespace ps {

class EnterZone;
class PlayerUpgradeManager;
class PlayerUpgradeStats;

namespace kit {

struct UpgradeStationOptions {
  std::string model = "upgrade_station";
  Vec3 padOffset{0, 0.01f, 1.6f};  // the pad's middle, in the booth's frame (its front is +z)
  float dotHeight = 3.4f;          // of the dot over the booth
  float padSeconds = 1;            // of standing still on the pad before the menu opens
  // The menu covers the lower part of the screen: the camera stands in front of the booth and above it and
  // looks at a point in front of it, so that the booth and the player on the pad show in the upper part of
  // the view. Both in the booth's frame.
  Vec3 cameraOffset{0, 11, 9};
  Vec3 cameraTarget{0, 0.5f, 3.2f};
  float cameraFieldOfView = 40;
};

// Places the station; the manager is on the booth's object. A null `stats` gets the default table of
// assets/balance/player_upgrades.json, saved under the restaurant's name followed by "PlayerUpgrades" (the bare
// "PlayerUpgrades" in a world without a game object), so that each restaurant keeps its own upgrades.
PlayerUpgradeManager& UpgradeStation(World& world, const Spot& at, std::shared_ptr<PlayerUpgradeStats> stats,
                                     const UpgradeStationOptions& options = {});

// The restaurant's player upgrades with the default table, under the save id described above.
std::shared_ptr<PlayerUpgradeStats> DefaultPlayerUpgrades(World& world);

// The station's pad.
EnterZone* UpgradeStationPad(PlayerUpgradeManager& station);

}  // namespace kit
}  // namespace ps
