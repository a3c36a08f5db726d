/*
 * Hands a test a working kitchen in one call and keeps the handles it needs to reach the stations.
 * BuildKitchen lays the floor first, then places the crates and the line, and last fills in the
 * staff board from those stations, so the pointers below are null until it has run. The crates and
 * the line are owned here through unique_ptr, while the board is a plain pointer to an object the
 * kit hands out by reference.
 */
#pragma once
// The cooks' small test kitchen: a floor, a tomato crate, a cheese crate and one cooking line, with the staff board
// knowing them and its gathering point at the given place.
#include <memory>
#include <vector>

#include "actors/common_staff_manager.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "scenes/kit/cooking_line.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/staff.h"
#include "scenes/kit/stations.h"

namespace ps::test {

struct CookKitchen {
  void BuildKitchen(World& world, const std::vector<kit::Ingredient>& recipe, ItemType dish, Vec3 checkPoint) {
    world.BeginBatch();
    world.CreateObject("Ground").AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{0, -0.05f, 0},
                                                             Vec3{30, 0.1f, 30});
    world.EndBatch();
    tomatoes = std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, {{-5, 0, 8}, 180}, "ingredient_crate_tomato",
                                                                ItemType::Tomato, kit::SpawnerStats("CookTomatoes"),
                                                                "tomatoes"));
    cheese =
        std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, {{-2, 0, 8}, 180}, "ingredient_crate_cheese",
                                                         ItemType::Cheese, kit::SpawnerStats("CookCheese"), "cheese"));
    // The stats take the recipe's length, so a recipe of two ingredients passes 2.
    line = std::make_unique<kit::CookingLine>(kit::PlaceCookingLine(
        world, {{4, 0, 8}, 180}, recipe, dish, kit::CookingLineStats("CookLine", static_cast<int>(recipe.size()))));
    world.BeginBatch();
    board = &kit::StaffBoard(world);
    // Both crates are listed whatever the recipe says, so an ingredient other than tomato or
    // cheese would have no source on this board.
    board->incredientsSources = {Ref<ConveyorSource>(tomatoes->station), Ref<ConveyorSource>(cheese->station)};
    board->allCookers.emplace_back(line->station);
    board->cookerFillerCheckPoint = kit::Empty(world, "CookerFillerPoint", {.position = checkPoint}).transform();
    world.EndBatch();
  }

  std::unique_ptr<kit::Spawner> tomatoes, cheese;
  std::unique_ptr<kit::CookingLine> line;
  CommonStaffManager* board = nullptr;
};

}  // namespace ps::test
