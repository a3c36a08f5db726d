#pragma once
// The tutorial juice bar: a kitchen of three juice machines behind their counters, a hall in front where the
// customers stand in line, the street outside. Levels 0 to 2; its portal leads to the buffet.
#include "scenes/kit/ground.h"

namespace ps {

class World;

inline constexpr const char* kJuiceBarScene = "JuiceBar";

// The floor plan, in world metres; +z runs away from the camera. The reset spot of a fallen player,
// (17, 0.2, -14), lies in the hall.
namespace juice_bar {
inline constexpr kit::Area kBuilding{10, -20, 24, -4};
inline constexpr float kCounterLine = -11;  // the counters' front edge: kitchen behind, hall in front
inline constexpr kit::Area kKitchen{kBuilding.xMin, kCounterLine, kBuilding.xMax, kBuilding.zMax};
inline constexpr kit::Area kHall{kBuilding.xMin, kBuilding.zMin, kBuilding.xMax, kCounterLine};
inline constexpr float kDoorX = 17;
}  // namespace juice_bar

void BuildJuiceBarScene(World& world);

}  // namespace ps
