#pragma once
// A small buffet from the scene kit with its daily missions: a crate of tomatoes, the player, the settings and
// the missions on the HUD, with the buffet's own mission sets. Header-only: the scene test plays it and the
// look test draws it.
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "scenes/kit/ground.h"
#include "scenes/kit/items.h"
#include "scenes/kit/missions.h"
#include "scenes/kit/player.h"
#include "scenes/kit/restaurant.h"
#include "scenes/kit/settings.h"
#include "scenes/kit/stations.h"

namespace ps::test {

inline constexpr const char* kMissionsTrialScene = "MissionsTrial";
inline constexpr kit::Area kMissionsTrialKitchen{0, -6, 12, 0};
inline constexpr kit::Area kMissionsTrialHall{0, -12, 12, -6};
inline constexpr Vec3 kMissionsTrialCrate{3, 0, -1.2f};

inline void BuildMissionsTrial(World& world) {
  kit::Restaurant(world, {.scene = kMissionsTrialScene,
                          .type = RestaurantType::Buffet,
                          .palette = "buffet",
                          .levelStats = "balance/juice_bar_levels.json",
                          .levelStatsId = "MissionsTrialLevels",
                          .experience = "balance/juice_bar_experience.json",
                          .cameraTarget = kMissionsTrialKitchen.Center(),
                          .floorPlan = [](World& w, kit::RestaurantParts& parts) {
                            kit::Floor(w, {.kitchen = kMissionsTrialKitchen, .hall = kMissionsTrialHall});
                            kit::Walls(w, {.building = {0, -12, 12, 0}, .doors = {6}, .windowsAtBack = false});
                            kit::Street(w, {.building = {0, -12, 12, 0}});
                            kit::ItemValues(w, {{ItemType::Tomato, 0.5f}});
                            kit::PlaceSpawner(w, {kMissionsTrialCrate, 180}, "ingredient_crate_tomato",
                                              ItemType::Tomato, kit::SpawnerStats("MissionsTrialCrate"), "crate");
                            kit::PlayerParts player = kit::Player(w, {{6, 0, -4}});
                            parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
                            kit::SettingsScreen(w, *parts.hud.hud);
                            kit::DailyMissions(w, *parts.hud.hud, "balance/buffet_missions.json");
                          }});
}

}  // namespace ps::test
