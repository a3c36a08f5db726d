#pragma once
// A small room built with the scene kit that holds every decoration and staged set piece: swing doors in its
// front wall, a rain cloud over a plant, a wet patch of floor, a kitchen fire beside a counter, and money thrown
// onto the floor after the start, with the player and the stores a restaurant has. Header-only: the game's
// tests play it, the host's look test draws it.
#include <optional>

#include "engine/camera/virtual_camera.h"
#include "engine/render/model.h"
#include "engine/scene/world.h"
#include "floor/item_sink.h"
#include "restaurants/decor/ads_money_emitter.h"
#include "restaurants/decor/ads_plates_falling.h"
#include "restaurants/decor/double_door.h"
#include "restaurants/decor/fire_trigger_ads.h"
#include "restaurants/decor/rain_cloud.h"
#include "scenes/kit/decor.h"
#include "scenes/kit/ground.h"
#include "scenes/kit/parts.h"
#include "scenes/kit/player.h"
#include "scenes/kit/restaurant.h"

namespace ps::test {

inline constexpr const char* kSetPiecesScene = "SetPieces";

// Where the pieces stand, found once the scene is built.
struct SetPieces {
  static constexpr kit::Area kRoom{-6, -6, 6, 6};
  static constexpr float kDoorX = 1;  // on a wall slot's middle
  static constexpr Vec3 kPlayerStart{0, 0, -1};
  static constexpr Vec3 kWetFloor{-1, 0, -2.5f};  // far enough from the walls that no plate lands on one
  static constexpr Vec3 kCounter{2.5f, 0, 3};
  static constexpr Vec3 kStove{4.5f, 0, 3};
  static constexpr Vec3 kCloud{-3.5f, 0, 3};
  static constexpr Vec3 kMoneyThrow{3, 0, -3};
  static constexpr int32_t kThrownMoney = 6;  // three of the juice bar's units: no level-up when picked up

  std::optional<kit::PlayerParts> player;
  ItemSink* sink = nullptr;  // on the counter; the fire starts once it holds enough
  FireTriggerAds* fire = nullptr;
  RainCloud* cloud = nullptr;
  AdsPlatesFalling* trip = nullptr;
  AdsMoneyEmitter* money = nullptr;
  DoubleDoor* doors = nullptr;  // built by the walls: found once the scene is open
};
inline SetPieces setPieces;

inline void BuildSetPiecesScene(World& world) {
  using S = SetPieces;
  setPieces.player.reset();
  kit::Restaurant(world,
                  {.scene = kSetPiecesScene,
                   .type = RestaurantType::Buffet,
                   .palette = "buffet",
                   .levelStats = "balance/juice_bar_levels.json",
                   .levelStatsId = "SetPiecesLevels",
                   .experience = "balance/juice_bar_experience.json",
                   .cameraTarget = S::kRoom.Center(),
                   .floorPlan = [](World& w, kit::RestaurantParts& parts) {
                     kit::Floor(w, {.kitchen = {S::kRoom.xMin, 0, S::kRoom.xMax, S::kRoom.zMax},
                                    .hall = {S::kRoom.xMin, S::kRoom.zMin, S::kRoom.xMax, 0},
                                    .kitchenTile = "floor_buffet_kitchen",
                                    .hallTile = "floor_buffet_hall"});
                     kit::Walls(w, {.building = S::kRoom, .doors = {S::kDoorX}, .swingDoors = true});
                     kit::Street(w, {.building = S::kRoom});
                     setPieces.doors = w.FindObjectOfType<DoubleDoor>();

                     kit::Furniture counter = kit::PlaceFurniture(w, "Counter", "counter", nullptr, S::kCounter, 180);
                     setPieces.sink = &kit::InputPile(w, counter.root.transform(), {0, counter.size.y, 0},
                                                      {2.2f, 1.5f, 3}, ItemType::Tomato, 10, ItemStackType::RandomPile);
                     kit::Furniture stove = kit::PlaceFurniture(w, "Stove", "cooking_station", nullptr, S::kStove, 180);
                     setPieces.fire = &kit::KitchenFire(w, {S::kStove + Vec3{0, stove.size.y, 0}}, *setPieces.sink);
                     kit::Model(w, "plant", {S::kCloud});
                     setPieces.cloud = &kit::DrippingCloud(w, {S::kCloud});
                     setPieces.trip = &kit::WetFloor(w, {S::kWetFloor, 20});
                     setPieces.money = &kit::MoneyThrow(w, {S::kMoneyThrow}, {.value = S::kThrownMoney, .pieces = 5});

                     setPieces.player.emplace(kit::Player(w, {S::kPlayerStart}));
                     parts.playingCamera->follow = Ref<Transform>(setPieces.player->cameraTarget);
                   }});
}

}  // namespace ps::test
