#pragma once
// A restaurant's daily missions: the mission manager with the restaurant's mission sets from its balance
// file (fixed sets for the early levels and a random pool, assets/balance/<name>_missions.json), the missions
// button and panel on the HUD, and the missions view with its rows.
#include <string>

namespace ps {

class GameObject;
class MissionManager;
class MissionUI;
class World;
struct MissionSets;

namespace kit {

struct MissionsParts {
  MissionManager* manager = nullptr;
  MissionUI* screen = nullptr;
};

// Build it after the HUD, in the same batch; `missionsFile` is an asset path such as
// "balance/buffet_missions.json".
MissionsParts DailyMissions(World& world, GameObject& hud, const std::string& missionsFile);
MissionsParts DailyMissions(World& world, GameObject& hud, MissionSets sets);

}  // namespace kit
}  // namespace ps
