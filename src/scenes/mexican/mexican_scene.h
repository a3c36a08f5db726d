#pragma once
// The Mexican restaurant, the last on the road: a kitchen garden of fields on the left, where corn, cactus,
// beans, chilis and limes grow back after they are picked; the cooking lines for tacos, burritos and nachos
// along the back wall; the hot-sauce bar in the right corner with its cup and chili crates, its cooker and its
// bar tables; the counters between kitchen and hall, and the hall with its tables in front, by the street.
// Levels 0 to 13; its portal leads to the food street.
#include "scenes/kit/ground.h"

namespace ps {

class World;

inline constexpr const char* kMexicanScene = "Mexican";

// The floor plan, in world metres; +z runs away from the camera. The reset spot of a fallen player,
// (17, 0.2, -14), lies in the hall.
namespace mexican {
inline constexpr kit::Area kBuilding{0, -30, 36, 0};
inline constexpr float kCounterLine = -11;  // the counters' front edge: kitchen and garden behind, hall in front
inline constexpr kit::Area kKitchen{kBuilding.xMin, kCounterLine, kBuilding.xMax, kBuilding.zMax};
inline constexpr kit::Area kHall{kBuilding.xMin, kBuilding.zMin, kBuilding.xMax, kCounterLine};
inline constexpr float kGardenEdge = 12.5f;  // the fields lie left of this, the cooking lines right of it
inline constexpr float kDoorX = 9;
}  // namespace mexican

void BuildMexicanScene(World& world);

}  // namespace ps
