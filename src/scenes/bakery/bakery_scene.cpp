#include "scenes/bakery/bakery_scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/bakery_coffee_filler.h"
#include "actors/bakery_icecream_server.h"
#include "actors/bakery_staff_manager.h"
#include "actors/buffet_food_filler.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_cooker_filler.h"
#include "actors/common_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/table_counter.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "engine/ui/world_text.h"
#include "floor/add_initial_items.h"
#include "floor/collectable_money_pile.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/cooker.h"
#include "floor/dish_washer.h"
#include "floor/drink_filler.h"
#include "floor/generic_lock.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_type.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/price.h"
#include "floor/station_stats.h"
#include "floor/worker_conveyor.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/bakery/bakery_customer_manager.h"
#include "scenes/bakery/bakery_customers.h"
#include "scenes/bakery/bakery_stations.h"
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

namespace ps {
namespace {

using namespace bakery;

// The kitchen's back row faces the counters; the middle row (the pie corner and the ice-cream makers) stands
// between it and the counters, with a walkway on either side.
constexpr float kCrateZ = -1.6f;
constexpr float kLineZ = -2.5f;
constexpr float kMachineZ = -1.8f;     // the coffee machine and the dish washer
constexpr float kStationPadZ = -5.4f;  // upgrade pads and the pads of rooms not yet bought, in front of the row
constexpr float kMiddleRowZ = -8.0f;
constexpr float kCounterZ = kCounterLine - 0.5f;  // the counters' middle, on the counter line
// The hiring desks stand along the hall's left wall, facing into the hall; their pads lie towards +x.
constexpr float kDeskX = 1.4f;
constexpr float kDeskPadGap = 1.7f;
constexpr float kDeskYaw = 90;
constexpr float kDeskSpawnX = 4.6f;  // where restored staff appear, on open floor beside the desks
constexpr Vec3 kPlayerStart{8.5f, 0, -10.2f};
constexpr int kStartCups = 3;                   // on the washer's tray at every start
constexpr Vec3 kTutorialGift{9.2f, 0, -16.5f};  // in the hall, beside the croissant counter's line
constexpr int64_t kTutorialGiftValue = 45000;   // the first room's price
constexpr float kFirstRoomPrice = 1.5f;
// Staff gather on open floor, out of the way of the rows.
constexpr Vec3 kCoffeeFillerPoint{4.4f, 0, -5.6f};
constexpr Vec3 kCleanerPoint{6.4f, 0, -22.5f};  // clear of the window tables and the desks' pads
constexpr Vec3 kCookerFillerPoint{14.0f, 0, -5.9f};
constexpr Vec3 kFoodFillerPoint{16.0f, 0, -10.6f};
constexpr Vec3 kIcecreamServerPoint{25.4f, 0, -10.6f};
constexpr Vec3 kFreeTableSign{5.2f, 0, -13.4f};
constexpr float kStreetWalk = 2.8f;  // from the front wall to where customers walk along the pavement
constexpr kit::Spot kPortalSpot{{28.2f, 0, -28.4f}, 180};
constexpr kit::Spot kTipJarSpot{{11.0f, 0, -30.6f}, 0};
constexpr kit::Spot kUpgradeStationSpot{{23.0f, 0, -30.6f}, 0};
constexpr Vec3 kDeliverySpot{kDoorX + 3.0f, 0, kBuilding.zMin - 1.6f};
constexpr float kRoadZ = kBuilding.zMin - 4.5f;
// On the counter line between the pie and the ice-cream counters, facing the hall.
constexpr kit::Spot kSpeedMachineSpot{{24.3f, 0, kCounterLine - 0.5f}, 180};
// Where boxes show up: the aisles between the tables and the way from the door, never on a seat.
constexpr std::array<Vec3, 6> kBoosterPoints{{{11.0f, 0, -22.5f},
                                              {19.0f, 0, -22.5f},
                                              {15.0f, 0, -26.5f},
                                              {23.0f, 0, -26.5f},
                                              {7.0f, 0, -26.5f},
                                              {15.0f, 0, -30.2f}}};

// One pastry: its crates and baking line on the back row, its glass counter on the counter line.
struct Pastry {
  const char* id;  // save ids and event names
  ItemType pastry;
  kit::Ingredient first, second;
  const char* firstCrate;
  const char* secondCrate;  // none: the second ingredient's crate stands with an earlier pastry
  float firstCrateX, secondCrateX;
  float lineX;
  float counterX;
};

constexpr std::array<Pastry, 3> kPastries{{
    {.id = "BakeryCroissant",
     .pastry = ItemType::Croissant,
     .first = {ItemType::Butter, 1},
     .second = {ItemType::Milk, 1},
     .firstCrate = "ingredient_crate_butter",
     .secondCrate = "ingredient_crate_milk",
     .firstCrateX = 12.9f,
     .secondCrateX = 14.9f,
     .lineX = 10.4f,
     .counterX = 11.0f},
    {.id = "BakeryDonut",
     .pastry = ItemType::Donut,
     .first = {ItemType::Chocolate, 1},
     .second = {ItemType::Milk, 1},
     .firstCrate = "ingredient_crate_chocolate",
     .secondCrate = nullptr,
     .firstCrateX = 20.4f,
     .secondCrateX = 0,
     .lineX = 17.8f,
     .counterX = 14.5f},
    {.id = "BakeryCupcake",
     .pastry = ItemType::Cupcake,
     .first = {ItemType::Kiwi, 1},
     .second = {ItemType::Butter, 1},
     .firstCrate = "ingredient_crate_kiwi",
     .secondCrate = nullptr,
     .firstCrateX = 26.2f,
     .secondCrateX = 0,
     .lineX = 23.6f,
     .counterX = 18.0f},
}};
constexpr float kCoffeeCounterX = 7.5f;
constexpr float kPieCounterX = 21.5f;
constexpr float kIcecreamCounterX = 27.0f;
constexpr float kCoffeeMachineX = 2.6f;
constexpr float kWasherX = 6.4f;
constexpr float kConeCrateX = 28.2f;
constexpr float kPieOvenX = 18.6f;
constexpr float kAppleCrateX = 12.4f;
constexpr float kBananaCrateX = 14.2f;
constexpr std::array<float, 2> kMakerX{{23.4f, 27.2f}};

// What each thing is worth, relative to the reward modifier: the pie is the dearest dish.
constexpr std::array<kit::ItemValue, 6> kValues{{{ItemType::Coffee, 0.8f},
                                                 {ItemType::Croissant, 1.0f},
                                                 {ItemType::Donut, 1.5f},
                                                 {ItemType::Cupcake, 2.0f},
                                                 {ItemType::Pie, 3.5f},
                                                 {ItemType::IceCream, 1.2f}}};

// The café's tables, in rows from the counters towards the street.
constexpr float kTableRows[] = {-20.5f, -24.5f, -28.5f};
constexpr float kTableColumns[] = {9.0f, 13.0f, 17.0f, 21.0f, 25.0f};

Vec3 TableAt(int column, int row) { return {kTableColumns[column], 0, kTableRows[row]}; }

// What every part of the plan hands on to the next: the places the staff, the customers and the tutorial use.
struct Places {
  Transform* tableRoot = nullptr;
  std::vector<kit::TableParts> tables;
  kit::CounterParts* coffee = nullptr;
  kit::CounterParts* icecream = nullptr;
  Transform* icecreamRoom = nullptr;  // the ice-cream server's desk is offered inside it
  std::vector<LineManager*> foodLines;
  std::vector<ItemSink*> foodCounters;  // those the food fillers stock: the pie is the player's own
  ItemSink* coffeeInput = nullptr;
  ItemSource* coffeeOutput = nullptr;
  std::vector<ConveyorTransformer*> makers;
  std::vector<ConveyorSource*> crates;
  std::vector<kit::DeliveryOrderOption> goods;
  std::vector<WorkerConveyor*> lines;
  std::vector<kit::WashStation> washers;
  TipJar* tipJar = nullptr;
  BakeryCustomerManager* customers = nullptr;
  // The tutorial's targets.
  kit::Spawner* butter = nullptr;
  kit::Spawner* milk = nullptr;
  kit::CookingLine* croissantLine = nullptr;
  ItemSink* croissantCounter = nullptr;
  LockedRoom* firstRoom = nullptr;
  std::vector<std::unique_ptr<kit::Spawner>> spawners;
  std::vector<std::unique_ptr<kit::CookingLine>> cookingLines;
  std::vector<std::unique_ptr<kit::CounterParts>> counters;
};

// The shell: a pastel tiled kitchen, a checked café floor, low walls with swing doors towards the street.
void BuildGround(World& world) {
  kit::Floor(
      world,
      {.kitchen = kKitchen, .hall = kHall, .kitchenTile = "floor_bakery_kitchen", .hallTile = "floor_bakery_hall"});
  kit::Walls(world, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false, .swingDoors = true});
  kit::Street(world, {.building = kBuilding});
}

void Dress(World& world) {
  kit::Plant(world, {kDoorX - 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kDoorX + 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kHall.xMax - 0.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kHall.xMax - 0.6f, 0, -19.0f});
  kit::Plant(world, {kKitchen.xMin + 0.6f, 0, kCounterLine + 0.8f});
  kit::Plant(world, {kKitchen.xMax - 0.6f, 0, kCounterLine + 0.8f});
  for (float z : {-14.0f, -30.6f}) kit::Model(world, "lamp_floor", {{kHall.xMin + 0.6f, 0, z}});
  for (float z : {-23.0f, -32.0f + 4.6f}) kit::Model(world, "lamp_floor", {{kHall.xMax - 0.6f, 0, z}});
}

kit::TableParts& AddTable(World& world, Places& places, Vec3 at, Transform& parent) {
  return places.tables.emplace_back(kit::Table(world, {.at = {at, 0, &parent}, .leftDish = ItemType::DirtyCup}));
}

// A crate whose kind the van may order (`deliverable`: the order screen shows four kinds, the pastries' own).
kit::Spawner& Crate(World& world, Places& places, const kit::Spot& at, const char* model, ItemType item,
                    const std::string& id, bool deliverable = false) {
  auto spawner =
      std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, at, model, item, kit::SpawnerStats(id + "Stats"), id));
  places.crates.push_back(&spawner->station);
  if (deliverable) places.goods.push_back({item, &spawner->station.gameObject()});
  places.spawners.push_back(std::move(spawner));
  return *places.spawners.back();
}

kit::CounterParts& AddCounter(World& world, Places& places, ItemType item, float x, Transform* parent) {
  places.counters.push_back(
      std::make_unique<kit::CounterParts>(kit::Counter(world, {.item = item, .at = {{x, 0, kCounterZ}, 0, parent}})));
  return *places.counters.back();
}

// A pastry's crates, baking line, upgrade pad and counter, all under `parent` so that a room reveals them together.
void BuildPastry(World& world, Places& places, const Pastry& pastry, Transform* parent, bool first) {
  const std::string id = pastry.id;
  kit::Spawner& firstCrate = Crate(world, places, {{pastry.firstCrateX, 0, kCrateZ}, 180, parent}, pastry.firstCrate,
                                   pastry.first.type, id + "Crate", true);
  kit::Spawner* secondCrate = pastry.secondCrate
                                  ? &Crate(world, places, {{pastry.secondCrateX, 0, kCrateZ}, 180, parent},
                                           pastry.secondCrate, pastry.second.type, id + "SecondCrate", true)
                                  : nullptr;
  auto line = std::make_unique<kit::CookingLine>(kit::PlaceCookingLine(world, {{pastry.lineX, 0, kLineZ}, 180, parent},
                                                                       {pastry.first, pastry.second}, pastry.pastry,
                                                                       kit::CookingLineStats(id + "LineStats", 2)));
  kit::PlaceUpgradePad(world, {{pastry.lineX, 0, kStationPadZ}, 0, parent}, {&line->station.gameObject()},
                       kit::ItemModelName(pastry.pastry));
  places.lines.push_back(&line->station);
  kit::CounterParts& counter = AddCounter(world, places, pastry.pastry, pastry.counterX, parent);
  places.foodLines.push_back(&counter.line);
  places.foodCounters.push_back(&counter.sink);
  if (first) {
    places.butter = &firstCrate;
    places.milk = secondCrate;
    places.croissantLine = line.get();
    places.croissantCounter = &counter.sink;
  }
  places.cookingLines.push_back(std::move(line));
}

// The coffee corner: the machine pours washed cups full, the washer takes the used cups back from the tables.
// The washer's tray starts with a few cups at every start, fewer than the trays and the tables hold.
void BuildCoffee(World& world, Places& places) {
  kit::FillStation machine =
      kit::PlaceDrinkFiller(world, {{kCoffeeMachineX, 0, kMachineZ}, 180}, ItemType::Coffee,
                            kit::MachineStats("BakeryCoffeeMachineStats"), "BakeryCoffeeMachine", "coffee_machine");
  kit::PlaceUpgradePad(world, {{kCoffeeMachineX, 0, kStationPadZ}}, {&machine.station.gameObject()}, "item_coffee");
  places.coffeeInput = &machine.input;
  places.coffeeOutput = &machine.output;
  places.coffee = &AddCounter(world, places, ItemType::Coffee, kCoffeeCounterX, nullptr);

  places.washers.push_back(kit::PlaceDishWasher(world, {{kWasherX, 0, kMachineZ}, 180},
                                                kit::MachineStats("BakeryWasherStats"), "BakeryWasher"));
  kit::WashStation& washer = places.washers.back();
  washer.input.itemType = ItemType::DirtyCup;  // the bakery washes cups only: its pile and tile say so
  auto& tray = washer.output.gameObject().AddComponent<AddInitialItems>();
  tray.itemTemplate = kit::ItemTemplate(ItemType::CleanCup);
  tray.itemSource = washer.output;
  tray.count = kStartCups;
  kit::PlaceUpgradePad(world, {{kWasherX, 0, kStationPadZ}}, {&washer.station.gameObject()}, "item_clean_cup");
}

// An ice-cream maker on the middle row; the first comes with the cone crate and the counter.
void BuildMaker(World& world, Places& places, size_t index, Transform& room) {
  const std::string id = "BakeryIcecreamMaker" + std::to_string(index + 1);
  IcecreamMaker maker =
      PlaceIcecreamMaker(world, {{kMakerX[index], 0, kMiddleRowZ}, 180, &room}, kit::MachineStats(id + "Stats"), id);
  kit::PlaceUpgradePad(world, {{kMakerX[index], 0, kStationPadZ}, 0, &room}, {&maker.station.gameObject()},
                       "item_ice_cream");
  places.makers.push_back(&maker.station);
}

// The pie corner: apples and bananas beside the oven, butter from the croissants' crate. No staff feeds the
// oven: the pie is the player's own dish, and the dearest.
void BuildPie(World& world, Places& places, Transform& room) {
  Crate(world, places, {{kAppleCrateX, 0, kMiddleRowZ}, 180, &room}, "ingredient_crate_apple", ItemType::Apple,
        "BakeryAppleCrate");
  Crate(world, places, {{kBananaCrateX, 0, kMiddleRowZ}, 180, &room}, "ingredient_crate_banana", ItemType::Banana,
        "BakeryBananaCrate");
  PieOven oven = PlacePieOven(world, {{kPieOvenX, 0, kMiddleRowZ}, 180, &room},
                              {{ItemType::Apple, 1}, {ItemType::Banana, 1}, {ItemType::Butter, 1}},
                              kit::MachineStats("BakeryPieOvenStats", 3), "BakeryPieOven");
  kit::PlaceUpgradePad(world, {{kPieOvenX + 2.2f, 0, kStationPadZ}, 0, &room}, {&oven.station.gameObject()},
                       "item_pie");
  places.foodLines.push_back(&AddCounter(world, places, ItemType::Pie, kPieCounterX, &room).line);
}

// A room of tables brings a clean cup for each of its tables, put into the coffee machine or onto the washer's
// tray. Cups are made only at a start and go round, and every guest begins with a coffee: with the cups of the
// first tables alone, the coffee line, not the tables, would bound how many guests sit down. The window tables
// bring none: the machine's and the tray's own cups are enough for the first five tables, while the player still
// carries the coffee alone.
enum class CupsTo { None, Machine, Tray };

void AddCups(World& world, Transform& room, const Places& places, int count, CupsTo to) {
  if (to == CupsTo::None) return;
  auto& cups = kit::Empty(world, "Cups", {{0, 0, 0}, 0, &room}).AddComponent<AddInitialItems>();
  cups.itemTemplate = kit::ItemTemplate(ItemType::CleanCup);
  if (to == CupsTo::Machine)
    cups.itemSink = *places.coffeeInput;
  else
    cups.itemSource = places.washers.front().output;
  cups.count = count;
}

// The rooms bought level by level: what each level of the bakery shows new.
void BuildRooms(World& world, Places& places) {
  Transform& tables = *places.tableRoot;
  // The rooms' cups are shared between the machine and the tray so that at the stations' top level neither pile
  // holds more than its room, even when every room's cups arrive at one start.
  const auto tablesRoom = [&](const kit::RoomOffer& offer, std::vector<std::pair<int, int>> spots, CupsTo cupsTo) {
    return &kit::Room(world, {offer.id, offer.level, offer.price, offer.pad, &tables}, [&](Transform& room) {
      for (auto [column, row] : spots) AddTable(world, places, TableAt(column, row), room);
      AddCups(world, room, places, static_cast<int>(spots.size()), cupsTo);
    });
  };
  // Level 0: two more tables, the first purchase.
  places.firstRoom =
      tablesRoom({"BakeryWindowTables", 0, kFirstRoomPrice, TableAt(0, 0)}, {{0, 0}, {4, 0}}, CupsTo::None);
  // Level 1: donuts.
  kit::Room(world, {"BakeryDonut", 1, 3, {kPastries[1].lineX, 0, kStationPadZ}},
            [&](Transform& room) { BuildPastry(world, places, kPastries[1], &room, false); },
            {{kPastries[1].counterX, 0, kCounterZ}});
  // Level 3: the middle row of tables.
  tablesRoom({"BakeryMiddleTables", 3, 8, TableAt(2, 1)}, {{1, 1}, {2, 1}, {3, 1}}, CupsTo::Machine);
  // Level 5: the ice-cream corner: the cone crate, the first maker and the counter.
  kit::Room(world, {"BakeryIcecream", 5, 18, {kIcecreamCounterX, 0, -15.5f}},
            [&](Transform& room) {
              Crate(world, places, {{kConeCrateX, 0, kCrateZ}, 180, &room}, "ingredient_crate_icecream_cone",
                    ItemType::IcecreamCone, "BakeryConeCrate");
              BuildMaker(world, places, 0, room);
              places.icecream = &AddCounter(world, places, ItemType::IceCream, kIcecreamCounterX, &room);
              places.icecreamRoom = &room;
            },
            {{kIcecreamCounterX, 0, kCounterZ}});
  // Level 6: cupcakes.
  kit::Room(world, {"BakeryCupcake", 6, 25, {kPastries[2].lineX, 0, kStationPadZ}},
            [&](Transform& room) { BuildPastry(world, places, kPastries[2], &room, false); },
            {{kPastries[2].counterX, 0, kCounterZ}});
  // Level 8: the pie corner.
  kit::Room(world, {"BakeryPie", 8, 45, {kPieCounterX, 0, -15.5f}},
            [&](Transform& room) { BuildPie(world, places, room); }, {{kPieCounterX, 0, kCounterZ}});
  // Level 9: the sides of the middle row and the front row's middle.
  tablesRoom({"BakerySideTables", 9, 55, TableAt(2, 2)}, {{0, 1}, {4, 1}, {2, 2}}, CupsTo::Tray);
  // Level 11: the second ice-cream maker.
  kit::Room(world, {"BakerySecondMaker", 11, 75, {kMakerX[1], 0, kStationPadZ}},
            [&](Transform& room) { BuildMaker(world, places, 1, room); });
  // Level 13: the rest of the front row, by the windows.
  tablesRoom({"BakeryFrontTables", 13, 130, TableAt(1, 2)}, {{0, 2}, {1, 2}, {3, 2}, {4, 2}}, CupsTo::Tray);
}

// The desks where the player hires help, along the hall's left wall: coffee fillers from level 2, table cleaners
// from 4, bakers from 7 (every line and crate they look for stands by then), food fillers from 10 and ice-cream
// servers from 12, once both makers stand. The boards come before the desks, so that a bot restored from the save
// finds them when it starts.
struct Desk {
  const char* id;
  int32_t level;
  float price;
  float z;
  Template employee;
  const char* title;
  const char* description;
  MissionTargetType target;
  // Two bakers share the crates and two servers the makers and the ice-cream counter: a third would only jam there.
  int hires = 3;
  bool offeredInIcecreamRoom = false;  // its bots look for the makers, the cone crate and the ice-cream counter
};

void BuildStaff(World& world, Places& places, GameObject* hud) {
  CommonStaffManager& board = kit::StaffBoard(world);
  for (kit::WashStation& washer : places.washers) {
    board.cleanPlateSources.emplace_back(washer.output);
    board.dirtyPlatesSinks.emplace_back(washer.input);
  }
  board.cleanPlateSink.emplace_back(places.coffeeInput);
  board.tableSourceRoot = *places.tableRoot;
  for (ConveyorSource* crate : places.crates) board.incredientsSources.emplace_back(*crate);
  for (WorkerConveyor* line : places.lines) board.allCookers.emplace_back(*line);
  board.plateFillerCheckPoint = kit::Empty(world, "CoffeeFillerPoint", {kCoffeeFillerPoint}).transform();
  board.tableCleanerCheckPoint = kit::Empty(world, "CleanerPoint", {kCleanerPoint}).transform();
  board.cookerFillerCheckPoint = kit::Empty(world, "CookerFillerPoint", {kCookerFillerPoint}).transform();
  kit::FoodFillerBoard(world, {.checkPoint = kFoodFillerPoint, .counters = places.foodCounters});

  world.BeginBatch();
  auto& bakery = world.CreateObject("BakeryStaffBoard").AddComponent<BakeryStaffManager>();
  bakery.coffeeSink = places.coffee->sink;
  bakery.coffeeSources.emplace_back(places.coffeeOutput);
  bakery.icecreamSink = places.icecream->sink;
  for (ConveyorTransformer* maker : places.makers) bakery.icecreamCookers.emplace_back(*maker);
  bakery.icecreamServerCheckpoint = kit::Empty(world, "IcecreamServerPoint", {kIcecreamServerPoint}).transform();
  world.EndBatch();

  const std::vector<Desk> desks{
      {"BakeryCoffeeDesk", 2, 5, -15.5f,
       kit::StaffTemplate<BakeryCoffeeFiller>("BakeryCoffeeFiller",
                                              {.model = "staff_bakery_coffee", .type = StaffType::DrinkFiller}),
       "Barista", "Brings cups to the machine and coffee to the counter", MissionTargetType::DrinkStaff},
      {"BakeryCleanerDesk", 4, 12, -18.5f,
       kit::StaffTemplate<BuffetTableCleaner>(
           "BakeryTableCleaner",
           {.model = "staff_bakery_cleaner", .type = StaffType::TableCleaner, .autoStacking = {ItemType::DirtyCup}}),
       "Table cleaner", "Takes the used cups to the washer", MissionTargetType::TableStaff},
      {"BakeryBakerDesk", 7, 35, -21.5f,
       kit::StaffTemplate<CommonCookerFiller>("BakeryBaker",
                                              {.model = "staff_bakery_baker", .type = StaffType::CookerFiller}),
       "Baker's helper", "Fills the baking lines from the crates", MissionTargetType::CookStaff, 2},
      {"BakeryServerDesk", 10, 60, -24.5f,
       kit::StaffTemplate<BuffetFoodFiller>("BakeryFoodFiller",
                                            {.model = "staff_bakery_server", .type = StaffType::BuffetFiller}),
       "Pastry server", "Carries the pastries to the counters", MissionTargetType::ServerStaff},
      {"BakeryIcecreamDesk", 12, 80, -27.5f,
       kit::StaffTemplate<BakeryIcecreamServer>("BakeryIcecreamServer",
                                                {.model = "staff_bakery_icecream", .type = StaffType::DrinkFiller}),
       "Ice-cream server", "Fills the makers with cones and serves the ice cream", MissionTargetType::AnyStaff, 2,
       true},
  };
  for (const Desk& desk : desks) {
    Transform* within = desk.offeredInIcecreamRoom ? places.icecreamRoom : nullptr;
    kit::Room(world, {desk.id, desk.level, desk.price, {kDeskX + kDeskPadGap, 0, desk.z}, nullptr, within},
              [&](Transform& room) {
                kit::HiringDesk(world, {.at = {{kDeskX, 0, desk.z}, kDeskYaw, &room},
                                        .employee = desk.employee,
                                        .stats = kit::HiringTables(std::string(desk.id) + "Hiring", desk.hires),
                                        .spawn = {kDeskSpawnX, 0, desk.z},
                                        .hireTitle = desk.title,
                                        .hireDescription = desk.description,
                                        .target = desk.target,
                                        .hud = hud});
              });
  }
}

// Guests come along the pavement, wait at the door, queue for a coffee, walk along the counters, eat at a table
// and pay there; some have an ice cream afterwards and leave a tip by the door.
void BuildCustomers(World& world, Places& places) {
  auto& pool = world.CreateObject("CustomerMoney").AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 60;
  places.tipJar = &kit::PlaceTipJar(world, kTipJarSpot, Reward(10), Reward(5), Reward(3), "BakeryTipJar");
  places.customers = &Customers(world, {.spawn = {kBuilding.xMax + 2, 0, kBuilding.zMin - kStreetWalk},
                                        .lobby = {{kDoorX + 1.2f, 0, kBuilding.zMin - 2.0f}, 90},
                                        .leave = {kBuilding.xMin - 2, 0, kBuilding.zMin - kStreetWalk},
                                        .coffeeLine = &places.coffee->line,
                                        .foodLines = places.foodLines,
                                        .icecreamLine = &places.icecream->line,
                                        .tipJar = places.tipJar,
                                        .moneyPool = &pool});
}

// The sign by the coffee counter: how many tables are still free for the guests already inside.
// The first minutes: the coffee onto its counter, a croissant from butter and milk onto its own, a gift of
// money on the floor, the first room, then the cups' round: a used cup from a table through the washer back into
// the coffee machine. The machine starts with cups, so the first guests drink before the player has learnt it.
void BuildTutorial(World& world, const Places& places, Transform& player) {
  const kit::TutorialGift gift = kit::PlaceTutorialGift(world, {kTutorialGift}, kTutorialGiftValue, "Bakery");
  std::vector<TutorialStep> steps;
  steps.push_back(
      kit::Step(world, places.coffeeOutput->gameObject(), TutorialEventType::SourceUsed, "Take the coffee", 2.4f));
  steps.push_back(kit::Step(world, places.coffee->sink.gameObject(), TutorialEventType::SinkUsed,
                            "Bring the coffee to the counter", 2.3f));
  kit::AddCookingSteps(world, steps, *places.croissantLine,
                       {{{&places.butter->output.gameObject(), "Take butter", "Put the butter in the croissant line"},
                         {&places.milk->output.gameObject(), "Take milk", "Put the milk in the croissant line"}}},
                       "Take the croissants");
  steps.push_back(kit::Step(world, places.croissantCounter->gameObject(), TutorialEventType::SinkUsed,
                            "Bring the croissants to the counter", 2.3f));
  kit::AddGiftSteps(world, steps, gift);
  steps.push_back(
      kit::Step(world, places.firstRoom->gameObject(), TutorialEventType::Unlocked, "Buy more tables", 1.7f));
  kit::AddWashingSteps(world, steps,
                       {.table = &places.tables.front().top.gameObject(),
                        .washer = &places.washers.front(),
                        .back = &places.coffeeInput->gameObject(),
                        .clear = "Clear the cup",
                        .wash = "Wash the used cups",
                        .takeClean = "Take the clean cups",
                        .putBack = "Fill the coffee machine with cups"});
  kit::Tutorial(world, player, std::move(steps));
}

void BuildDeliveries(World& world, GameObject& hud, const Places& places) {
  kit::Deliveries(
      world, hud,
      {.spot = {kDeliverySpot}, .road = kit::StreetRoad(kBuilding, kRoadZ, kDeliverySpot), .options = places.goods});
}

// Money boxes that burst into bills and speed boxes in the café's aisles, and the speed-boost machine among the
// counters.
void BuildBoosters(World& world, GameObject& hud) {
  kit::Boosters(world, hud,
                {.spawnPoints = kit::SpawnPoints(kBoosterPoints),
                 .moneyBox = MoneyBoxType::CashBurst,
                 .machine = kSpeedMachineSpot});
}

void BuildFloorPlan(World& world, kit::RestaurantParts& parts) {
  BuildGround(world);
  Dress(world);
  kit::ItemValues(world, {kValues.begin(), kValues.end()});

  Places places;
  places.tableRoot = &world.CreateObject("Tables").transform();
  for (int column : {2, 1, 3}) AddTable(world, places, TableAt(column, 0), *places.tableRoot);
  BuildCoffee(world, places);
  BuildPastry(world, places, kPastries[0], nullptr, true);
  BuildRooms(world, places);
  BuildStaff(world, places, parts.hud.hud);
  BuildCustomers(world, places);
  kit::FreeTableSign(world, {kFreeTableSign, 180}, places.customers->gameObject());
  // Cups go round from the tables through the washer and are made only at a start: the bin never takes one.
  kit::PlaceBin(world, {{kKitchen.xMin + 0.7f, 0, -6.4f}}, {ItemType::CleanCup, ItemType::DirtyCup});
  kit::UpgradeStation(world, kUpgradeStationSpot, nullptr);
  kit::DailyMissions(world, *parts.hud.hud, kit::StopOf(kBakeryScene)->missions);
  BuildDeliveries(world, *parts.hud.hud, places);
  BuildBoosters(world, *parts.hud.hud);

  kit::PlayerParts player = kit::Player(world, {kPlayerStart});
  BuildTutorial(world, places, player.player.transform());
  parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
  kit::Portal(world, *parts.hud.hud, kPortalSpot, {.destination = kit::kFoodMallScene});
  kit::SettingsScreen(world, *parts.hud.hud);
}

}  // namespace

void BuildBakeryScene(World& world) {
  kit::RestaurantSetup setup = kit::RoadSetup(*kit::StopOf(kBakeryScene));
  setup.cameraTarget = kHall.Center();
  setup.floorPlan = BuildFloorPlan;
  kit::Restaurant(world, setup);
}

}  // namespace ps
