#include "scenes/sushi/sushi_scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/buffet_bar_server.h"
#include "actors/buffet_plate_filler.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_cooker_filler.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/line_manager.h"
#include "actors/sushi_food_filler.h"
#include "actors/sushi_staff_manager.h"
#include "actors/table_counter.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "engine/ui/world_text.h"
#include "floor/add_initial_items.h"
#include "floor/collectable_money_pile.h"
#include "floor/conveyor_source.h"
#include "floor/dish_washer.h"
#include "floor/drink_filler.h"
#include "floor/generic_lock.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/price.h"
#include "floor/sushi_conveyor.h"
#include "floor/tip_jar.h"
#include "floor/worker_conveyor.h"
#include "progression/mission_event_emitter.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/sushi/sushi_customer_manager.h"
#include "scenes/kit/boosters.h"
#include "scenes/kit/cooking_line.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/decor.h"
#include "scenes/kit/deliveries.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/missions.h"
#include "scenes/kit/money.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/player.h"
#include "scenes/kit/portal.h"
#include "scenes/kit/restaurant.h"
#include "scenes/kit/road.h"
#include "scenes/kit/settings.h"
#include "scenes/kit/staff.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/tables.h"
#include "scenes/kit/tutorial.h"
#include "scenes/kit/tutorial_lessons.h"
#include "scenes/kit/upgrade_station.h"
#include "scenes/sushi/sushi_belt.h"

namespace ps {
namespace {

using namespace sushi;

// The kitchen's back row: crates and cooking lines face the hall, their cooks stand between them and the wall.
constexpr float kCrateZ = -1.6f;
constexpr float kLineZ = -2.5f;
constexpr float kMachineZ = -1.8f;               // the dish washer
constexpr float kStationPadZ = -4.9f;            // upgrade pads and the pads of stations not yet bought
constexpr float kDeskZ = -6.6f;                  // the hiring desks, between the back row and the belts' counters
constexpr float kDeskPadGap = 1.7f;              // from a desk to its pad, towards the hall
constexpr Vec3 kPlayerStart{8.0f, 0, -6.0f};     // between the first cooking line and the first belt
constexpr Vec3 kTutorialGift{15.0f, 0, -11.0f};  // in the aisle between the belts
constexpr float kFirstRoomPrice = 1.5f;
constexpr int32_t kFirstBeltSections = 5;
// On each belt's plate sink at every start: half the largest sink's room, so that the levels add none and the plates
// of both belts together stay fewer than the washer's input holds.
constexpr int32_t kBeltStartPlates = 5;
// On the washer's tray at every start: the player can pick plates up there, where the belts' piles are out of reach.
constexpr int32_t kWasherStartPlates = 3;

// The two belts start at the kitchen's edge and grow towards the street.
constexpr Vec3 kBeltA{9.0f, 0, -10.0f};
constexpr Vec3 kBeltB{21.0f, 0, -10.0f};
constexpr float kBeltPadSide = 2.8f;  // a belt's upgrade pad, left of its counter in the kitchen
constexpr float kBeltPadZ = -7.0f;
constexpr float kSectionPadGap = 2.0f;  // from the belt's end to the pad of its next section

// Staff gather on open floor, out of the way.
constexpr Vec3 kPlateFillerPoint{24.0f, 0, -5.4f};
constexpr Vec3 kCleanerPoint{15.0f, 0, -16.0f};
constexpr Vec3 kCookerFillerPoint{15.0f, 0, -4.8f};  // clear of the salmon crate behind it
constexpr Vec3 kFoodFillerPoint{15.0f, 0, -8.6f};
constexpr Vec3 kBarServerPoint{26.8f, 0, -12.0f};  // clear of the tea bar's level sign
constexpr Vec3 kFreeTableSign{12.6f, 0, -24.0f};   // by the door, where guests come in
constexpr float kStreetWalk = 2.8f;                // from the front wall to where customers walk along the pavement
constexpr kit::Spot kPortalSpot{{24.5f, 0, -26.6f}, 0};
constexpr kit::Spot kTipJarSpot{{4.2f, 0, -26.6f}, 0};
constexpr kit::Spot kUpgradeStationSpot{{8.4f, 0, -26.6f}, 0};
constexpr Vec3 kDeliverySpot{kDoorX - 3.0f, 0, kBuilding.zMin - 1.6f};
constexpr float kRoadZ = kBuilding.zMin - 4.5f;
// On the left wall of the hall, facing the belts: seen whenever the player serves the first belt.
constexpr kit::Spot kSpeedMachineSpot{{3.2f, 0, -15.0f}, 90};
// Where boxes show up: the aisles between the belts and the way from the door, never on a seat.
constexpr std::array<Vec3, 6> kBoosterPoints{{{15.0f, 0, -12.5f},
                                              {15.0f, 0, -18.5f},
                                              {15.0f, 0, -24.0f},
                                              {4.4f, 0, -21.0f},
                                              {9.0f, 0, -24.0f},
                                              {21.0f, 0, -24.0f}}};

// The bubble-tea bar on the right: the filler on the kitchen's right wall, its counter at the hall's edge, and
// the tea tables in two rows beside the second belt.
constexpr kit::Spot kTeaFillerSpot{{31.0f, 0, -6.6f}, 270};
constexpr Vec3 kTeaFillerPad{29.0f, 0, -6.8f};
constexpr Vec3 kTeaCounter{29.6f, 0, -9.6f};
constexpr float kTeaColumns[] = {26.6f, 30.0f};
constexpr float kTeaRows[] = {-17.0f, -21.0f};
constexpr float kTeaTableYaw = 180;  // stools towards the counter, the free side towards the street
constexpr float kTeaValue = 3.0f;

// One dish: rice with its second ingredient on a cooking line of the back row.
struct Dish {
  const char* id;
  ItemType dish;
  ItemType second;
  const char* crate;
  float crateX;
  float lineX;
  float value;  // relative to the reward modifier: a guest takes one dish, where a buffet guest takes several
};

constexpr std::array<Dish, 4> kDishes{{
    {"SushiMaki", ItemType::SushiMaki1, ItemType::Seaweed, "ingredient_crate_seaweed", 9.6f, 5.2f, 3.0f},
    {"SushiNigiri", ItemType::SushiNigiri1, ItemType::Salmon, "ingredient_crate_salmon", 14.9f, 12.2f, 4.0f},
    {"SushiUramaki", ItemType::SushiUramaki1, ItemType::Avokado, "ingredient_crate_avokado", 21.1f, 18.4f, 5.0f},
    {"SushiShrimp", ItemType::SushiType4, ItemType::Shrimp, "ingredient_crate_shrimp", 27.3f, 24.6f, 6.5f},
}};
constexpr float kRiceCrateX = 8.0f;
constexpr float kWasherX = 30.4f;

// What every part of the plan hands on to the next.
struct Places {
  Transform* belts = nullptr;  // the root of both belts, where the cleaners find the seats
  std::vector<kit::SushiBeltParts> beltParts;
  Transform* teaBarRoom = nullptr;
  Transform* teaCornerRoom = nullptr;
  std::vector<ConveyorSource*> crates;
  std::vector<kit::DeliveryOrderOption> goods;
  std::vector<WorkerConveyor*> lines;
  std::vector<kit::WashStation> washers;
  LineManager* teaLine = nullptr;
  ItemSink* teaInput = nullptr;
  ItemSource* teaOutput = nullptr;
  ItemSink* teaCounter = nullptr;
  std::vector<ItemSource*> teaTables;
  TipJar* tipJar = nullptr;
  SushiCustomerManager* customers = nullptr;
  // The tutorial's targets.
  kit::Spawner* rice = nullptr;
  kit::Spawner* seaweed = nullptr;
  kit::CookingLine* makiLine = nullptr;
  LockedRoom* firstRoom = nullptr;
  std::vector<std::unique_ptr<kit::Spawner>> spawners;
  std::vector<std::unique_ptr<kit::CookingLine>> cookingLines;
  std::vector<std::unique_ptr<kit::CounterParts>> counters;
};

void BuildGround(World& world) {
  kit::Floor(
      world,
      {.kitchen = kKitchen, .hall = kHall, .kitchenTile = "floor_sushi_kitchen", .hallTile = "floor_sushi_hall"});
  kit::Walls(world, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false, .swingDoors = true});
  kit::Street(world, {.building = kBuilding});
}

void Dress(World& world) {
  kit::Plant(world, {kHall.xMin + 0.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kDoorX - 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kDoorX + 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kHall.xMax - 0.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kHall.xMin + 0.6f, 0, -10.0f});
  kit::Plant(world, {kHall.xMax - 0.6f, 0, -24.0f});
  for (float z : {-18.0f, -23.0f}) kit::Model(world, "lamp_floor", {{kHall.xMin + 0.6f, 0, z}});
  kit::Model(world, "lamp_floor", {{kHall.xMax - 0.6f, 0, -14.0f}});
}

// A belt with its upgrade pad; its sections past the first are rooms of their own, bought one by one.
kit::SushiBeltParts& BuildBelt(World& world, Places& places, const std::string& id, Vec3 start, Transform& parent,
                               const std::vector<kit::RoomOffer>& sections, Transform* sectionOffers) {
  places.beltParts.push_back(kit::SushiBelt(world, {.id = id,
                                                    .start = start,
                                                    .sections = kFirstBeltSections,
                                                    .parent = &parent,
                                                    .stats = kit::SushiBeltStats(id + "Stats"),
                                                    .startPlates = kBeltStartPlates}));
  kit::SushiBeltParts& belt = places.beltParts.back();
  kit::PlaceUpgradePad(world, {{start.x - kBeltPadSide, 0, kBeltPadZ}, 0, &parent}, {&belt.belt.gameObject()},
                       "item_sushi_maki1");
  for (size_t i = 0; i < sections.size() && i + 1 < belt.sections.size(); ++i) {
    kit::RoomOffer offer = sections[i];
    offer.pad = {start.x, 0, start.z - kit::kSushiSectionLength * static_cast<float>(i + 1) - kSectionPadGap};
    offer.offerParent = sectionOffers;
    LockedRoom& room = kit::OfferRoom(world, offer, *belt.sections[i + 1]);
    room.gameObject().AddComponent<MissionEventEmitter>().missionItem = {MissionType::Unlock,
                                                                         MissionTargetType::SushiConveyorPiece};
    belt.belt.locks.emplace_back(&room);
    if (!places.firstRoom) places.firstRoom = &room;  // the first belt's second section: the first purchase
  }
  return belt;
}

void BuildBelts(World& world, Places& places) {
  places.belts = &world.CreateObject("Belts").transform();
  BuildBelt(world, places, "SushiBeltA", kBeltA, *places.belts,
            {{"SushiBeltA2", 0, kFirstRoomPrice, {}},
             {"SushiBeltA3", 3, 8, {}},
             {"SushiBeltA4", 8, 55, {}},
             {"SushiBeltA5", 12, 120, {}}},
            nullptr);
  // The second belt is a room of its own; the pads of its further sections show once it is bought.
  kit::Room(world, {"SushiBeltB", 7, 38, {kBeltB.x, 0, kBeltB.z - 3.0f}, places.belts}, [&](Transform& room) {
    BuildBelt(world, places, "SushiBeltB", kBeltB, room,
              {{"SushiBeltB2", 10, 80, {}},
               {"SushiBeltB3", 12, 110, {}},
               {"SushiBeltB4", 13, 130, {}},
               {"SushiBeltB5", 13, 140, {}}},
              &room);
  });
}

// A dish's crate, cooking line and upgrade pad, under `parent` so that a room can reveal them together.
void BuildDish(World& world, Places& places, const Dish& dish, Transform* parent) {
  const auto crate = [&](const char* model, ItemType item, float x, const std::string& id) {
    auto spawner = std::make_unique<kit::Spawner>(
        kit::PlaceSpawner(world, {{x, 0, kCrateZ}, 180, parent}, model, item, kit::SpawnerStats(id + "Stats"), id));
    places.crates.push_back(&spawner->station);
    places.goods.push_back({item, &spawner->station.gameObject()});
    places.spawners.push_back(std::move(spawner));
    return places.spawners.back().get();
  };
  kit::Spawner* second = crate(dish.crate, dish.second, dish.crateX, std::string(dish.id) + "Crate");
  auto line = std::make_unique<kit::CookingLine>(
      kit::PlaceCookingLine(world, {{dish.lineX, 0, kLineZ}, 180, parent}, {{ItemType::Risebag, 1}, {dish.second, 1}},
                            dish.dish, kit::CookingLineStats(std::string(dish.id) + "LineStats", 2)));
  kit::PlaceUpgradePad(world, {{dish.lineX, 0, kStationPadZ}, 0, parent}, {&line->station.gameObject()},
                       kit::ItemModelName(dish.dish));
  places.lines.push_back(&line->station);
  if (dish.dish == ItemType::SushiMaki1) {
    places.seaweed = second;
    places.makiLine = line.get();
  }
  places.cookingLines.push_back(std::move(line));
}

// The rice every dish needs, the first dish and the dish washer: what the bar opens with.
void BuildKitchen(World& world, Places& places) {
  auto rice = std::make_unique<kit::Spawner>(
      kit::PlaceSpawner(world, {{kRiceCrateX, 0, kCrateZ}, 180}, "ingredient_crate_risebag", ItemType::Risebag,
                        kit::SpawnerStats("SushiRiceCrateStats"), "SushiRiceCrate"));
  places.crates.push_back(&rice->station);
  places.goods.push_back({ItemType::Risebag, &rice->station.gameObject()});
  places.rice = rice.get();
  places.spawners.push_back(std::move(rice));
  BuildDish(world, places, kDishes[0], nullptr);
  places.washers.push_back(kit::PlaceDishWasher(world, {{kWasherX, 0, kMachineZ}, 180},
                                                kit::MachineStats("SushiWasherStats"), "SushiWasher"));
  kit::WashStation& washer = places.washers.back();
  auto& tray = washer.output.gameObject().AddComponent<AddInitialItems>();
  tray.itemTemplate = kit::ItemTemplate(ItemType::CleanPlates);
  tray.itemSource = washer.output;
  tray.count = kWasherStartPlates;
  kit::PlaceUpgradePad(world, {{kWasherX, 0, kStationPadZ}}, {&places.washers.back().station.gameObject()},
                       "item_clean_plates");
}

void AddTeaTables(World& world, Places& places, Transform& room, float row) {
  for (float x : kTeaColumns)
    places.teaTables.push_back(&kit::Table(world, {.at = {{x, 0, row}, kTeaTableYaw, &room},
                                                   .type = BotLocationType::BarTable,
                                                   .leftDish = ItemType::DirtyCup})
                                    .top);
}

// The rooms bought level by level, apart from the belts' sections: what else each level shows new.
void BuildRooms(World& world, Places& places) {
  // Level 1: nigiri.
  kit::Room(world, {"SushiNigiri", 1, 3, {kDishes[1].lineX, 0, kStationPadZ}},
            [&](Transform& room) { BuildDish(world, places, kDishes[1], &room); });
  // Level 4: the bubble-tea bar: the filler, its counter and two tea tables.
  kit::Room(world, {"SushiTeaBar", 4, 14, {kTeaCounter.x - 1.6f, 0, -13.0f}}, [&](Transform& room) {
    places.teaBarRoom = &room;
    kit::FillStation tea =
        kit::PlaceDrinkFiller(world, {kTeaFillerSpot.position, kTeaFillerSpot.yaw, &room}, ItemType::BubbleTea,
                              kit::MachineStats("SushiTeaFillerStats"), "SushiTeaFiller");
    kit::PlaceUpgradePad(world, {kTeaFillerPad, 0, &room}, {&tea.station.gameObject()}, "item_bubble_tea");
    auto counter = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::BubbleTea, .at = {kTeaCounter, 0, &room}}));
    places.teaLine = &counter->line;
    places.teaInput = &tea.input;
    places.teaOutput = &tea.output;
    places.teaCounter = &counter->sink;
    places.counters.push_back(std::move(counter));
    AddTeaTables(world, places, room, kTeaRows[0]);
  });
  // Level 6: uramaki.
  kit::Room(world, {"SushiUramaki", 6, 28, {kDishes[2].lineX, 0, kStationPadZ}},
            [&](Transform& room) { BuildDish(world, places, kDishes[2], &room); });
  // Level 10: shrimp.
  kit::Room(world, {"SushiShrimp", 10, 75, {kDishes[3].lineX, 0, kStationPadZ}},
            [&](Transform& room) { BuildDish(world, places, kDishes[3], &room); });
  // Level 11: two more tea tables, offered once the tea bar stands, so that the tea server's desk they reveal
  // never shows before the bar its bots serve.
  kit::Room(world, {"SushiTeaCorner", 11, 95, {28.3f, 0, kTeaRows[1] - 2.2f}, nullptr, places.teaBarRoom},
            [&](Transform& room) {
              places.teaCornerRoom = &room;
              AddTeaTables(world, places, room, kTeaRows[1]);
            });
}

struct Desk {
  const char* id;
  int32_t level;
  float price;
  kit::Spot at;  // the desk; its pad lies in front of it
  Template employee;
  Vec3 spawn;
  const char* title;
  const char* description;
  MissionTargetType target;
  Transform* revealedWith = nullptr;  // the room whose purchase shows the desk's pad, if not a level
};

void BuildTeaBoard(World& world, const Places& places) {
  auto& bar = world.CreateObject("TeaStaffBoard").AddComponent<DrinkStaffManager>();
  bar.drinkServerCheckPoint = kit::Empty(world, "TeaServerPoint", {kBarServerPoint}).transform();
  bar.cleanCupSink = places.teaInput;
  bar.drinkCupSource = places.teaOutput;
  bar.drinkCupSink = places.teaCounter;
  for (ItemSource* table : places.teaTables) bar.drinkTableSources.emplace_back(table);
}

// The desks: plate fillers from level 2, table cleaners from 5, cooks from 8, food fillers from 9, and the tea
// server's with the tea corner (level 11), once every tea table stands. The boards come before the desks, so
// that a bot restored from the save finds them when it starts.
void BuildStaff(World& world, Places& places, GameObject* hud) {
  CommonStaffManager& board = kit::StaffBoard(world);
  for (kit::WashStation& washer : places.washers) {
    board.cleanPlateSources.emplace_back(washer.output);
    board.dirtyPlatesSinks.emplace_back(washer.input);
  }
  for (kit::SushiBeltParts& belt : places.beltParts) board.cleanPlateSink.emplace_back(belt.plates);
  board.tableSourceRoot = *places.belts;
  for (ConveyorSource* crate : places.crates) board.incredientsSources.emplace_back(*crate);
  for (WorkerConveyor* line : places.lines) board.allCookers.emplace_back(*line);
  board.plateFillerCheckPoint = kit::Empty(world, "PlateFillerPoint", {kPlateFillerPoint}).transform();
  board.tableCleanerCheckPoint = kit::Empty(world, "CleanerPoint", {kCleanerPoint}).transform();
  board.cookerFillerCheckPoint = kit::Empty(world, "CookerFillerPoint", {kCookerFillerPoint}).transform();
  auto& belts = world.CreateObject("SushiStaffBoard").AddComponent<SushiStaffManager>();
  for (kit::SushiBeltParts& belt : places.beltParts) belts.sushiConveyors.emplace_back(&belt.belt);
  belts.buffetFillerCheckPoint = kit::Empty(world, "FoodFillerPoint", {kFoodFillerPoint}).transform();
  BuildTeaBoard(world, places);

  const auto at = [](float x) { return kit::Spot{{x, 0, kDeskZ}, 180}; };
  const std::vector<Desk> desks{
      {"SushiPlateDesk", 2, 5, at(3.4f),
       kit::StaffTemplate<BuffetPlateFiller>("SushiPlateFiller",
                                             {.model = "staff_sushi_plates", .type = StaffType::PlatesFiller}),
       kPlateFillerPoint, "Plate helper", "Brings clean plates to the belts", MissionTargetType::PlateStaff},
      {"SushiCleanerDesk", 5, 20, at(13.6f),
       kit::StaffTemplate<BuffetTableCleaner>(
           "SushiTableCleaner",
           {.model = "staff_sushi_cleaner", .type = StaffType::TableCleaner, .autoStacking = {ItemType::DirtyPlates}}),
       kCleanerPoint, "Seat cleaner", "Takes the used plates to the washer", MissionTargetType::TableStaff},
      {"SushiCookDesk", 8, 48, at(16.6f),
       kit::StaffTemplate<CommonCookerFiller>("SushiCookerFiller",
                                              {.model = "staff_sushi_cook", .type = StaffType::CookerFiller}),
       kCookerFillerPoint, "Kitchen helper", "Fills the cooking lines from the crates", MissionTargetType::CookStaff},
      {"SushiServerDesk", 9, 62, at(27.0f),
       kit::StaffTemplate<SushiFoodFiller>("SushiFoodFiller",
                                           {.model = "staff_sushi_server", .type = StaffType::BuffetFiller}),
       kFoodFillerPoint, "Belt server", "Puts the dishes on the belts", MissionTargetType::ServerStaff},
      {"SushiTeaDesk",
       0,
       100,
       {{30.0f, 0, -26.4f}, 0},
       kit::StaffTemplate<BuffetBarServer>(
           "SushiTeaServer",
           {.model = "staff_sushi_tea", .type = StaffType::DrinkFiller, .autoStacking = {ItemType::DirtyCup}}),
       kBarServerPoint,
       "Tea server",
       "Clears the tea tables and brings the teas",
       MissionTargetType::DrinkStaff,
       places.teaCornerRoom},
  };
  for (const Desk& desk : desks) {
    const Vec3 front = desk.at.yaw == 0 ? Vec3{0, 0, kDeskPadGap} : Vec3{0, 0, -kDeskPadGap};
    kit::Room(world,
              {.id = desk.id,
               .level = desk.level,
               .price = desk.price,
               .pad = desk.at.position + front,
               .offerParent = desk.revealedWith},
              [&](Transform& room) {
                kit::HiringDesk(world, {.at = {desk.at.position, desk.at.yaw, &room},
                                        .employee = desk.employee,
                                        .stats = kit::HiringTables(std::string(desk.id) + "Hiring"),
                                        .spawn = desk.spawn,
                                        .hireTitle = desk.title,
                                        .hireDescription = desk.description,
                                        .target = desk.target,
                                        .hud = hud});
              });
  }
}

// Customers come along the pavement, wait at the door, sit at a belt, take a dish as it passes and pay at their
// seat; some have a bubble tea afterwards and leave a tip by the door.
void BuildCustomers(World& world, Places& places) {
  auto& pool = world.CreateObject("CustomerMoney").AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 60;
  places.tipJar = &kit::PlaceTipJar(world, kTipJarSpot, Reward(10), Reward(5), Reward(3), "SushiTipJar");
  world.BeginBatch();
  GameObject& root = world.CreateObject("SushiCustomers");
  GameObject& spawn =
      kit::Empty(world, "CustomerSpawn", {.position = {kBuilding.xMax + 2, 0, kBuilding.zMin - kStreetWalk}});
  GameObject& leave =
      kit::Empty(world, "CustomerLeave", {.position = {kBuilding.xMin - 2, 0, kBuilding.zMin - kStreetWalk}});
  auto& lobby =
      kit::Empty(world, "LobbyLine", {{kDoorX + 1.2f, 0, kBuilding.zMin - 2.0f}, 90}).AddComponent<LineManager>();
  lobby.maxCount = 5;
  auto& manager = root.AddComponent<SushiCustomerManager>();
  manager.customerTemplate = kit::CustomerTemplate<SushiCustomer>("SushiCustomer");
  manager.spawnLocation = spawn.transform();
  manager.leaveLocation = leave.transform();
  manager.moneyPooler = pool;
  manager.lobbyLineManager = lobby;
  manager.bubbleTeaLine = places.teaLine;
  manager.tipJar = places.tipJar;
  world.EndBatch();
  places.customers = &manager;
}

// The sign by the door: how many seats are still free for the guests already inside.
// The first minutes: a maki roll from rice and seaweed, the roll on the belt, a gift of money on the floor, the
// first section of seats, then the plates' round: a used plate from a seat through the washer back onto the belt's
// plate pile. The belt starts with plates, so the first guests eat before the player has learnt about them.
void BuildTutorial(World& world, const Places& places, Transform& player) {
  const int64_t giftValue = Price(kFirstRoomPrice).Init().resolvedValue;
  const kit::TutorialGift gift = kit::PlaceTutorialGift(world, {kTutorialGift}, giftValue, "Sushi");
  const kit::SushiBeltParts& belt = places.beltParts.front();
  std::vector<TutorialStep> steps;
  kit::AddCookingSteps(world, steps, *places.makiLine,
                       {{{&places.rice->output.gameObject(), "Take rice", "Put the rice in the maki line"},
                         {&places.seaweed->output.gameObject(), "Take seaweed", "Put the seaweed in the maki line"}}},
                       "Take the maki");
  steps.push_back(
      kit::Step(world, belt.food.gameObject(), TutorialEventType::SinkUsed, "Put the maki on the belt", 2.3f));
  kit::AddGiftSteps(world, steps, gift);
  steps.push_back(
      kit::Step(world, places.firstRoom->gameObject(), TutorialEventType::Unlocked, "Buy more seats", 1.7f));
  kit::AddWashingSteps(world, steps,
                       {.table = &belt.seats.front().top.gameObject(),
                        .washer = &places.washers.front(),
                        .back = &belt.plates.gameObject(),
                        .clear = "Clear the seat",
                        .putBack = "Put the plates on the belt"});
  kit::Tutorial(world, player, std::move(steps));
}

void BuildDeliveries(World& world, GameObject& hud, const Places& places) {
  kit::Deliveries(
      world, hud,
      {.spot = {kDeliverySpot}, .road = kit::StreetRoad(kBuilding, kRoadZ, kDeliverySpot), .options = places.goods});
}

// Money boxes that rain bills and speed boxes in the aisles, and the speed-boost machine on the left wall.
void BuildBoosters(World& world, GameObject& hud) {
  kit::Boosters(world, hud,
                {.spawnPoints = kit::SpawnPoints(kBoosterPoints),
                 .moneyBox = MoneyBoxType::MoneyRain,
                 .machine = kSpeedMachineSpot});
}

void BuildFloorPlan(World& world, kit::RestaurantParts& parts) {
  BuildGround(world);
  Dress(world);
  std::vector<kit::ItemValue> values{{ItemType::BubbleTea, kTeaValue}};
  for (const Dish& dish : kDishes) values.push_back({dish.dish, dish.value});
  kit::ItemValues(world, values);

  Places places;
  // The belts start before the locks of their sections, so that they hear every section open.
  BuildBelts(world, places);
  BuildKitchen(world, places);
  BuildRooms(world, places);
  BuildStaff(world, places, parts.hud.hud);
  BuildCustomers(world, places);
  kit::FreeTableSign(world, {kFreeTableSign, 0}, places.customers->gameObject());
  // Plates and cups go round through the washer and are made only at a start: the bin never takes them.
  kit::PlaceBin(world, {{kKitchen.xMin + 0.7f, 0, -5.0f}},
                {ItemType::CleanPlates, ItemType::DirtyPlates, ItemType::CleanCup, ItemType::DirtyCup});
  kit::UpgradeStation(world, kUpgradeStationSpot, nullptr);
  kit::DailyMissions(world, *parts.hud.hud, kit::StopOf(kSushiScene)->missions);
  BuildDeliveries(world, *parts.hud.hud, places);
  BuildBoosters(world, *parts.hud.hud);

  kit::PlayerParts player = kit::Player(world, {kPlayerStart});
  BuildTutorial(world, places, player.player.transform());
  parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
  kit::Portal(world, *parts.hud.hud, kPortalSpot, {.destination = kit::kFoodMallScene});
  kit::SettingsScreen(world, *parts.hud.hud);
}

}  // namespace

std::vector<std::shared_ptr<SushiConveyorStats>> SushiBeltStats() {
  return {kit::SushiBeltStats("SushiBeltAStats"), kit::SushiBeltStats("SushiBeltBStats")};
}

void BuildSushiScene(World& world) {
  kit::RestaurantSetup setup = kit::RoadSetup(*kit::StopOf(kSushiScene));
  setup.cameraTarget = kHall.Center();
  setup.floorPlan = BuildFloorPlan;
  kit::Restaurant(world, setup);
}

}  // namespace ps
