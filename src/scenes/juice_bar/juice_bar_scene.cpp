#include "scenes/juice_bar/juice_bar_scene.h"

#include "engine/scene/world.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/restaurant.h"

namespace ps {
namespace {

using namespace juice_bar;

// The shell: patterned floors, low walls with the entrance towards the street, the street itself.
void BuildGround(World& world) {
  kit::Floor(world, {.kitchen = kKitchen, .hall = kHall});
  kit::Walls(world, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false});
  kit::Street(world, {.building = kBuilding});
}

// The kitchen: the juice machines stand along the back wall, their counters on the counter line.
void BuildKitchen(World& world) {
  for (float x : {kKitchen.xMin + 0.6f, kKitchen.xMax - 0.6f})
    kit::Block(kit::Model(world, "plant", {{x, 0, kKitchen.zMax - 0.6f}}), {0.7f, 1, 0.7f}, {0, 0.5f, 0});
}

// The hall: the customers' lines run from the counters towards the door; its corners are dressed.
void BuildHall(World& world) {
  for (float x : {kHall.xMin + 0.6f, kHall.xMax - 0.6f}) {
    kit::Block(kit::Model(world, "plant", {{x, 0, kHall.zMin + 0.6f}}), {0.7f, 1, 0.7f}, {0, 0.5f, 0});
    kit::Model(world, "lamp_floor", {{x, 0, kCounterLine - 1.2f}});
  }
}

}  // namespace

void BuildJuiceBarScene(World& world) {
  kit::Restaurant(world, {.scene = kJuiceBarScene,
                          .type = RestaurantType::Tutorial,
                          .palette = "juice_bar",
                          .levelStats = "balance/juice_bar_levels.json",
                          .levelStatsId = "JuiceBarLevels",
                          .experience = "balance/juice_bar_experience.json",
                          .music = "music_juice_bar",
                          .cameraTarget = kHall.Center(),
                          .floorPlan = [](World& w, kit::RestaurantParts&) {
                            BuildGround(w);
                            BuildKitchen(w);
                            BuildHall(w);
                          }});
}

}  // namespace ps
