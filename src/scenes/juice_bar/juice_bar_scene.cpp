#include "scenes/juice_bar/juice_bar_scene.h"

#include <array>

#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "floor/item_type.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/price.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/player.h"
#include "scenes/kit/restaurant.h"
#include "scenes/kit/stations.h"

namespace ps {
namespace {

using namespace juice_bar;

// One juice: its press against the back wall, the press's upgrade pad beside it, and its counter on the
// counter line with the customers' line in front.
struct JuiceLine {
  const char* press;
  ItemType juice;
  float x;
  const char* id;  // save ids and event names
};

constexpr std::array<JuiceLine, 3> kLines{{
    {"juice_press1", ItemType::Juice1, 12.8f, "JuiceBarPress1"},
    {"juice_press2", ItemType::Juice2, 17.0f, "JuiceBarPress2"},
    {"juice_press3", ItemType::Juice3, 21.2f, "JuiceBarPress3"},
}};

constexpr float kPressZ = -5.3f;     // the presses' middle; their trays face the counters
constexpr float kPadGap = 1.9f;      // from a press to its upgrade pad, along x
constexpr float kCounterZ = -11.5f;  // the counters' middle, on the counter line
constexpr float kRoomPadZ = -8.6f;   // where the paid rooms' pads lie, between presses and counters
constexpr Vec3 kPlayerStart{14.9f, 0, -8.8f};

// The shell: patterned floors, low walls with the entrance towards the street, the street itself.
void BuildGround(World& world) {
  kit::Floor(world, {.kitchen = kKitchen, .hall = kHall});
  kit::Walls(world, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false});
  kit::Street(world, {.building = kBuilding});
}

void Dress(World& world) {
  for (float x : {kKitchen.xMin + 0.6f, kKitchen.xMax - 0.6f})
    kit::Block(kit::Model(world, "plant", {{x, 0, kKitchen.zMax - 0.6f}}), {0.7f, 1, 0.7f}, {0, 0.5f, 0});
  for (float x : {kHall.xMin + 0.6f, kHall.xMax - 0.6f}) {
    kit::Block(kit::Model(world, "plant", {{x, 0, kHall.zMin + 0.6f}}), {0.7f, 1, 0.7f}, {0, 0.5f, 0});
    kit::Model(world, "lamp_floor", {{x, 0, kCounterLine - 1.2f}});
  }
}

// A press, its upgrade pad and its counter, all under `parent` so that a paid room can reveal them together.
kit::CounterParts BuildJuiceLine(World& world, const JuiceLine& line, Transform* parent) {
  kit::Spawner press = kit::PlaceSpawner(world, {{line.x, 0, kPressZ}, 180, parent}, line.press, line.juice,
                                         kit::SpawnerStats(std::string(line.id) + "Stats"), line.id);
  kit::PlaceUpgradePad(world, {{line.x + kPadGap, 0, kPressZ - 0.4f}, 0, parent}, {&press.station.gameObject()},
                       kit::ItemModelName(line.juice));
  return kit::Counter(world, {.item = line.juice, .at = {{line.x, 0, kCounterZ}, 0, parent}});
}

// The second and third juices are bought as rooms: the second from the start, the third once the player has
// reached the second level.
void BuildKitchen(World& world, std::vector<LineManager*>& drinkLines) {
  drinkLines.push_back(&BuildJuiceLine(world, kLines[0], nullptr).line);
  for (size_t i = 1; i < kLines.size(); ++i) {
    const JuiceLine& line = kLines[i];
    GameObject& room = world.CreateObject(std::string(line.id) + "Room");
    drinkLines.push_back(&BuildJuiceLine(world, line, &room.transform()).line);
    GameObject& offer = world.CreateObject(std::string(line.id) + "Offer");
    const Price price(i == 1 ? 1.5f : 4.0f);
    kit::PlaceLockedRoom(world, {{line.x, 0, kRoomPadZ}, 0, &offer.transform()}, room,
                         {{{line.x, 0, kCounterZ}, 0, &offer.transform()}}, price, std::string(line.id) + "Room",
                         line.id);
    if (i == 2) kit::PlaceLevelLock(world, {{line.x, 0, kRoomPadZ}}, offer, 1);
  }
}

// Customers come along the pavement, wait at the door, queue at a counter, and drink in the hall's left
// corner, where they pay; the player picks the money up from the floor.
void BuildCustomers(World& world, const std::vector<LineManager*>& drinkLines) {
  auto& pool = world.CreateObject("CustomerMoney").AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 40;
  kit::TutorialCustomers(world, {.spawn = {kBuilding.xMin + 1, 0, kBuilding.zMin - 3.4f},
                                 .lobby = {{kDoorX - 1.2f, 0, kBuilding.zMin - 2.0f}, 270},
                                 .leave = {kBuilding.xMax + 2, 0, kBuilding.zMin - 3.4f},
                                 .topLeft = {kHall.xMin + 0.9f, 0, kHall.zMin + 3.4f},
                                 .bottomRight = {kDoorX - 1.4f, 0, kHall.zMin + 1.0f},
                                 .drinkLines = drinkLines,
                                 .moneyPool = &pool});
}

}  // namespace

void BuildJuiceBarScene(World& world) {
  kit::Restaurant(world,
                  {.scene = kJuiceBarScene,
                   .type = RestaurantType::Tutorial,
                   .palette = "juice_bar",
                   .levelStats = "balance/juice_bar_levels.json",
                   .levelStatsId = "JuiceBarLevels",
                   .experience = "balance/juice_bar_experience.json",
                   .music = "music_juice_bar",
                   .cameraTarget = kHall.Center(),
                   .floorPlan = [](World& w, kit::RestaurantParts& parts) {
                     BuildGround(w);
                     Dress(w);
                     kit::ItemValues(w, {{ItemType::Juice1, 1}, {ItemType::Juice2, 1.5f}, {ItemType::Juice3, 2}});
                     std::vector<LineManager*> drinkLines;
                     BuildKitchen(w, drinkLines);
                     BuildCustomers(w, drinkLines);
                     kit::PlayerParts player = kit::Player(w, {kPlayerStart});
                     parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
                   }});
}

}  // namespace ps
