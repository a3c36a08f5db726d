#pragma once
// A small buffet from the scene kit with delivery orders: crates of tomatoes and cheese (the kinds the van can
// order), the player, and the delivery spot on the pavement in front, with the van's road along the street.
// Orders are tuned to come at once: from the first level and right after the start. Header-only: the scene
// tests play it and the look test draws it.
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "progression/delivery_manager.h"
#include "scenes/kit/deliveries.h"
#include "scenes/kit/ground.h"
#include "scenes/kit/items.h"
#include "scenes/kit/player.h"
#include "scenes/kit/restaurant.h"
#include "scenes/kit/stations.h"

namespace ps::test {

inline constexpr const char* kDeliveriesTrialScene = "DeliveriesTrial";
inline constexpr kit::Area kDeliveriesTrialBuilding{0, -12, 12, 0};
inline constexpr kit::Area kDeliveriesTrialKitchen{0, -6, 12, 0};
inline constexpr kit::Area kDeliveriesTrialHall{0, -12, 12, -6};
inline constexpr Vec3 kDeliveriesTrialTomatoes{3, 0, -1.2f};
inline constexpr Vec3 kDeliveriesTrialCheese{8, 0, -1.2f};
inline constexpr float kDeliveriesTrialDoorX = 5;          // on a wall slot: slots stand at odd x
inline constexpr Vec3 kDeliveriesTrialSpot{6, 0, -13.6f};  // outside the door, clear of the bench and lamps
inline constexpr float kDeliveriesTrialRoadZ = -16.5f;     // the street's middle (4.5 m in front of the building)

struct DeliveriesTrialParts {
  kit::DeliveriesParts deliveries;
  GameObject* tomatoCrate = nullptr;
  GameObject* cheeseCrate = nullptr;
};
inline DeliveriesTrialParts deliveriesTrial;

inline void BuildDeliveriesTrial(World& world) {
  kit::Restaurant(
      world, {.scene = kDeliveriesTrialScene,
              .type = RestaurantType::Buffet,
              .palette = "buffet",
              .levelStats = "balance/juice_bar_levels.json",
              .levelStatsId = "DeliveriesTrialLevels",
              .experience = "balance/juice_bar_experience.json",
              .cameraTarget = kDeliveriesTrialKitchen.Center(),
              .floorPlan = [](World& w, kit::RestaurantParts& parts) {
                kit::Floor(w, {.kitchen = kDeliveriesTrialKitchen, .hall = kDeliveriesTrialHall});
                kit::Walls(
                    w,
                    {.building = kDeliveriesTrialBuilding, .doors = {kDeliveriesTrialDoorX}, .windowsAtBack = false});
                kit::Street(w, {.building = kDeliveriesTrialBuilding});
                kit::ItemValues(w, {{ItemType::Tomato, 0.5f}, {ItemType::Cheese, 0.5f}});
                kit::Spawner tomatoes =
                    kit::PlaceSpawner(w, {kDeliveriesTrialTomatoes, 180}, "ingredient_crate_tomato", ItemType::Tomato,
                                      kit::SpawnerStats("DeliveriesTrialTomatoes"), "tomatoes");
                kit::Spawner cheese =
                    kit::PlaceSpawner(w, {kDeliveriesTrialCheese, 180}, "ingredient_crate_cheese", ItemType::Cheese,
                                      kit::SpawnerStats("DeliveriesTrialCheese"), "cheese");
                kit::PlayerParts player = kit::Player(w, {{6, 0, -4}});
                parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
                kit::DeliveriesParts deliveries =
                    kit::Deliveries(w, *parts.hud.hud,
                                    {.spot = {kDeliveriesTrialSpot},
                                     .road = {.spawn = {-8, 0, kDeliveriesTrialRoadZ},
                                              .load = {kDeliveriesTrialSpot.x, 0, kDeliveriesTrialRoadZ},
                                              .loadYaw = 90,
                                              .exit = {28, 0, kDeliveriesTrialRoadZ}},
                                     .options = {{ItemType::Tomato, &tomatoes.station.gameObject()},
                                                 {ItemType::Cheese, &cheese.station.gameObject()}}});
                deliveries.manager->firstLevelToUse = 0;
                deliveries.manager->cooldownAfterAppLaunchMinutes = 0;
                deliveriesTrial = {deliveries, &tomatoes.station.gameObject(), &cheese.station.gameObject()};
              }});
}

}  // namespace ps::test
