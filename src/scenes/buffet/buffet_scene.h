#pragma once
// The buffet: a kitchen of cooking lines along the back wall with their ingredient crates, the dish washer and,
// later, the beer tap; the food counters on the counter line, where customers take a plate and walk from dish to
// dish; a large dining hall in front with tables, bar tables by the beer counter, and the street outside.
// Levels 0 to 13; its portal leads to the food street.
#include "scenes/kit/ground.h"

namespace ps {

class World;

inline constexpr const char* kBuffetScene = "Buffet";

// The floor plan, in world metres; +z runs away from the camera. The reset spot of a fallen player,
// (17, 0.2, -14), lies in the hall.
namespace buffet {
inline constexpr kit::Area kBuilding{2, -30, 32, 0};
inline constexpr float kCounterLine = -10;  // the counters' front edge: kitchen behind, hall in front
inline constexpr kit::Area kKitchen{kBuilding.xMin, kCounterLine, kBuilding.xMax, kBuilding.zMax};
inline constexpr kit::Area kHall{kBuilding.xMin, kBuilding.zMin, kBuilding.xMax, kCounterLine};
inline constexpr float kDoorX = 25;
// The speed-boost machine stands on the counter line between the poultry and the beer counters, facing the hall.
inline constexpr Vec3 kSpeedMachine{21.5f, 0, kCounterLine - 0.5f};
}  // namespace buffet

void BuildBuffetScene(World& world);

}  // namespace ps
