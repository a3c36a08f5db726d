/*
 * Builds the boosters scene through the scene kit and leaves pointers to its parts in one shared
 * global, so that a test reaches the managers without searching the world. BuildBoostersTrial
 * hands the kit a floor plan that lays the floor, walls and tables, then the boosters, then the
 * player, and has the camera follow him. The money box's kind is read from boostersTrialKind
 * during the build, so it has to be chosen before. The pointers lead into the world built last and
 * are stale once that world is destroyed.
 */
#pragma once
// A small restaurant from the scene kit with its boosters: two dining tables, the player, three booster spawn
// points (one of them behind a room that is closed until the test opens it) and a speed-boost machine.
// Header-only: the scene tests play it and the look test draws it.
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "scenes/kit/boosters.h"
#include "scenes/kit/ground.h"
#include "scenes/kit/player.h"
#include "scenes/kit/restaurant.h"
#include "scenes/kit/tables.h"

namespace ps::test {

inline constexpr const char* kBoostersTrialScene = "BoostersTrial";
inline constexpr kit::Area kBoostersTrialKitchen{0, -6, 14, 0};
inline constexpr kit::Area kBoostersTrialHall{0, -14, 14, -6};
inline constexpr Vec3 kBoostersTrialStart{7, 0, -4};
// The first two points lie 4 across and 1 deep from the start, about 4.1 away; the third lies 8
// deep. The tests' walks and waits count on these distances.
inline constexpr Vec3 kBoostersTrialPoints[] = {{3, 0, -3}, {11, 0, -3}, {7, 0, -12}};
inline constexpr Vec3 kBoostersTrialMachine{12.5f, 0, -1.2f};
inline constexpr Vec3 kBoostersTrialTables[] = {{3, 0, -9}, {11, 0, -9}};

// Owns nothing. The null defaults let a test clear it with an empty value before the next build
// fills it.
struct BoostersTrial {
  BoostSpawnManager* spawner = nullptr;
  MoneyBoxManager* moneyBoxes = nullptr;
  SpeedBoostManager* speedBoxes = nullptr;
  MoneyRain* rain = nullptr;
  SpeedBoostMachine* machine = nullptr;
  GameObject* closedRoom = nullptr;  // the third point needs it; inactive at start
};
inline BoostersTrial boostersTrial;
// Shared by the whole test program: whoever changes it puts it back, or the next scene is built
// with the wrong kind.
inline MoneyBoxType boostersTrialKind = MoneyBoxType::CashBurst;

inline void BuildBoostersTrial(World& world) {
  kit::Restaurant(world, {.scene = kBoostersTrialScene,
                          .type = RestaurantType::Buffet,
                          .palette = "buffet",
                          .levelStats = "balance/juice_bar_levels.json",
                          .levelStatsId = "BoostersTrialLevels",
                          .experience = "balance/juice_bar_experience.json",
                          .cameraTarget = kBoostersTrialKitchen.Center(),
                          .floorPlan = [](World& w, kit::RestaurantParts& parts) {
                            kit::Floor(w, {.kitchen = kBoostersTrialKitchen, .hall = kBoostersTrialHall});
                            kit::Walls(w, {.building = {0, -14, 14, 0}, .doors = {7}, .windowsAtBack = false});
                            for (const Vec3& at : kBoostersTrialTables) kit::Table(w, {.at = {at}});
                            GameObject& room = w.CreateObject("ClosedRoom");
                            // Switched off before the third spawn point is given this room, so
                            // that point starts out closed.
                            room.SetActive(false);
                            boostersTrial.closedRoom = &room;
                            const kit::BoostersParts built =
                                kit::Boosters(w, *parts.hud.hud,
                                              {.spawnPoints = {{{kBoostersTrialPoints[0]}},
                                                               {{kBoostersTrialPoints[1]}},
                                                               {{kBoostersTrialPoints[2]}, &room}},
                                               .moneyBox = boostersTrialKind,
                                               .machine = kit::Spot{kBoostersTrialMachine, 180}});
                            // The parts are held by reference, so these are the addresses of the
                            // objects themselves and outlive the local that carried them here.
                            boostersTrial.spawner = &built.spawner;
                            boostersTrial.moneyBoxes = &built.moneyBoxes;
                            boostersTrial.speedBoxes = &built.speedBoxes;
                            boostersTrial.rain = &built.rain;
                            boostersTrial.machine = built.machine;
                            kit::PlayerParts player = kit::Player(w, {kBoostersTrialStart});
                            parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
                          }});
}

}  // namespace ps::test
