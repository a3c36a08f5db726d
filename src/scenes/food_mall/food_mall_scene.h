#pragma once
// The food street: the restaurants of the road seen from above, two to a block along two roads, and a building
// site with a turning crane at the end. Tapping a building opens its sheet, from which the player travels to
// an open restaurant; the back button returns to the restaurant the player came from.
#include <array>

#include "engine/core/math.h"
#include "scenes/kit/portal.h"

namespace ps {

class World;

namespace food_mall {
// Where each restaurant's building stands, in the order of the road after the juice bar: the middle of its
// facade's foot, in world metres. The facades face the camera, towards -z.
inline constexpr std::array<Vec3, 4> kBuildings{
    {{-3.5f, 0, 3.8f}, {3.5f, 0, 3.8f}, {-3.5f, 0, 15.8f}, {3.5f, 0, 15.8f}}};
inline constexpr Vec3 kBuildingSite{0, 0, 28.5f};
}  // namespace food_mall

void BuildFoodMallScene(World& world);

}  // namespace ps
