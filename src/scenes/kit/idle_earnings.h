#pragma once
// Offline earnings in a restaurant: the modal in the HUD's document and the object that stores the time and
// offers the income of the time away, sharing a third of it with the restaurant's tip jar when it has one.
#include <memory>
#include <vector>

namespace ps {

class CommonLevelStats;
class GameObject;
class IdleEarningsUI;
class TipJar;
class World;

namespace kit {

// Build it after the HUD and the floor plan, in the same batch. `otherRestaurants` are counted in the income.
IdleEarningsUI& IdleEarnings(World& world, GameObject& hud, TipJar* tipJar,
                             std::vector<std::shared_ptr<CommonLevelStats>> otherRestaurants = {});

}  // namespace kit
}  // namespace ps
