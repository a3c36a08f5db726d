#pragma once
// The sushi bar: four cooking lines along the kitchen's back wall roll rice with seaweed, salmon, avocado and
// shrimp; two conveyor belts run from the kitchen out into the hall, each growing by sections of two seats;
// guests sit at a belt, take a plated dish as it passes and pay at their seat; a bubble-tea bar with its tables
// stands on the right. Levels 0 to 13; its portal leads to the food street.
#include <memory>
#include <vector>

#include "scenes/kit/ground.h"

namespace ps {

class SushiConveyorStats;
class World;

inline constexpr const char* kSushiScene = "Sushi";

// The floor plan, in world metres; +z runs away from the camera. The reset spot of a fallen player,
// (17, 0.2, -14), lies in the aisle between the belts.
namespace sushi {
inline constexpr kit::Area kBuilding{2, -28, 32, 0};
inline constexpr float kKitchenLine = -8;  // kitchen behind, hall in front
inline constexpr kit::Area kKitchen{kBuilding.xMin, kKitchenLine, kBuilding.xMax, kBuilding.zMax};
inline constexpr kit::Area kHall{kBuilding.xMin, kBuilding.zMin, kBuilding.xMax, kKitchenLine};
inline constexpr float kDoorX = 15;
}  // namespace sushi

// The level tables of the bar's two belts, under their save ids, not yet initialized: the street's card of the
// bar reads them as the bar itself does.
std::vector<std::shared_ptr<SushiConveyorStats>> SushiBeltStats();

void BuildSushiScene(World& world);

}  // namespace ps
