#pragma once
// The bakery: a kitchen of baking lines along the back wall with their crates, the coffee machine and the dish
// washer in its left corner, the ice-cream makers and the pie oven in front of them; the glass counters on the
// counter line, where guests queue for a coffee and then walk from pastry to pastry; the ice-cream counter at the
// right end; a café hall in front with its tables, the hiring desks along the left wall, and the street outside.
// Levels 0 to 13; its portal leads to the food street.
#include "scenes/kit/ground.h"

namespace ps {

class World;

inline constexpr const char* kBakeryScene = "Bakery";

// The floor plan, in world metres; +z runs away from the camera. The reset spot of a fallen player,
// (17, 0.2, -14), lies in the hall.
namespace bakery {
inline constexpr kit::Area kBuilding{0, -32, 30, 0};
inline constexpr float kCounterLine = -12;  // the counters' front edge: kitchen behind, hall in front
inline constexpr kit::Area kKitchen{kBuilding.xMin, kCounterLine, kBuilding.xMax, kBuilding.zMax};
inline constexpr kit::Area kHall{kBuilding.xMin, kBuilding.zMin, kBuilding.xMax, kCounterLine};
inline constexpr float kDoorX = 5;
}  // namespace bakery

void BuildBakeryScene(World& world);

}  // namespace ps
