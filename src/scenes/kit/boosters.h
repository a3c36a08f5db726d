#pragma once
// The boosters of a large restaurant: money boxes and speed-boost boxes that show up in front of the player at
// the restaurant's spawn points, the money rain's countdown, and the speed-boost machine with its HUD button.
#include <optional>
#include <span>
#include <vector>

#include "engine/scene/world.h"
#include "progression/boost_box.h"
#include "scenes/kit/kit.h"

namespace ps {

class BoostSpawnManager;
class MoneyBoxManager;
class MoneyRain;
class SpeedBoostMachine;
class SpeedBoostManager;

namespace kit {

struct BoosterSpawnPoint {
  Spot at;
  GameObject* needEnabled = nullptr;  // the point is used only while this is active (a room to unlock first)
};

// Spawn points that are always in use.
std::vector<BoosterSpawnPoint> SpawnPoints(std::span<const Vec3> points);

struct BoostersDef {
  std::vector<BoosterSpawnPoint> spawnPoints;
  MoneyBoxType moneyBox = MoneyBoxType::CashBurst;  // CashBurst or MoneyRain
  std::optional<Spot> machine;                      // the speed-boost machine; none: the restaurant has none
  std::vector<int> freeBoxesWhenOpenedIn = {0, 2};  // the first and the third box opened are free
};

struct BoostersParts {
  BoostSpawnManager& spawner;
  MoneyBoxManager& moneyBoxes;
  SpeedBoostManager& speedBoxes;
  MoneyRain& rain;
  SpeedBoostMachine* machine = nullptr;
};

// Build it after the HUD and the floor plan's rooms, in the same batch.
BoostersParts Boosters(World& world, GameObject& hud, const BoostersDef& def);

// The box of a booster: its model bobbing on a pad that opens it, a ring over it that empties as its time runs
// out, a camera for its menu, and (for money) the emitter of its cash burst.
Template BoosterBoxTemplate(MoneyBoxType type);

}  // namespace kit
}  // namespace ps
