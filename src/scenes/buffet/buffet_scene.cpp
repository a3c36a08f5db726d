#include "scenes/buffet/buffet_scene.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/buffet_bar_server.h"
#include "actors/buffet_cooker_filler.h"
#include "actors/buffet_food_filler.h"
#include "actors/buffet_plate_filler.h"
#include "actors/buffet_staff_manager.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/money_collector_manager.h"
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
#include "floor/item_type.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/money_pile.h"
#include "floor/object_pooler.h"
#include "floor/price.h"
#include "floor/station_stats.h"
#include "floor/upgrader.h"
#include "floor/worker_conveyor.h"
#include "progression/mission_event_emitter.h"
#include "progression/mission_manager.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/buffet/buffet_customer_manager.h"
#include "scenes/kit/boosters.h"
#include "scenes/kit/buffet_customers.h"
#include "scenes/kit/cooking_line.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/decor.h"
#include "scenes/kit/deliveries.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/missions.h"
#include "scenes/kit/money.h"
#include "scenes/kit/money_robot.h"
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

using namespace buffet;

// The kitchen's back row: crates and cooking lines face the counters, their cooks stand between them and the
// wall.
constexpr float kCrateZ = -1.6f;
constexpr float kLineZ = -2.5f;
constexpr float kMachineZ = -1.8f;     // the dish washer and the beer tap
constexpr float kStationPadZ = -5.4f;  // upgrade pads and the pads of rooms not yet bought, in front of the row
constexpr float kCounterZ = kCounterLine - 0.5f;  // the counters' middle, on the counter line
// The hiring desks stand between the upgrade pads, far enough back that their pads leave more than a player's
// width to the counters' drop areas: a player serving from a counter's back never stands on one.
constexpr float kDeskZ = -5.9f;
constexpr float kDeskPadGap = 1.7f;              // from a desk to its pad, towards the hall
constexpr Vec3 kPlayerStart{11.1f, 0, -6.8f};    // between the money robot's and the food server's desks
constexpr int kStartPlates = 4;                  // on the plate stack and again on the washer's tray, at every start
constexpr Vec3 kTutorialGift{11.2f, 0, -13.2f};  // in the hall, beside the pizza counter's line
constexpr int64_t kTutorialGiftValue = 450;      // the first room's price
constexpr float kFirstRoomPrice = 1.5f;
// Staff gather on open floor in the kitchen, out of the way of the back row.
constexpr Vec3 kPlateFillerPoint{5.9f, 0, -5.6f};  // clear of the plate desk with the whole of a walk's jitter
constexpr Vec3 kCleanerPoint{24.0f, 0, -14.0f};
constexpr Vec3 kCookerFillerPoint{12.5f, 0, -4.4f};
constexpr Vec3 kFoodFillerPoint{19.0f, 0, -8.6f};  // clear of the desks with the whole of a walk's jitter
// Between the plates' and the pizza's queues, where its caption stays in view from the kitchen.
constexpr Vec3 kFreeTableSign{7.75f, 0, -12.8f};
constexpr float kStreetWalk = 2.8f;  // from the front wall to where customers walk along the pavement
constexpr kit::Spot kPortalSpot{{30.2f, 0, -26.4f}, 180};
constexpr kit::Spot kTipJarSpot{{22.4f, 0, -28.6f}, 0};
constexpr kit::Spot kUpgradeStationSpot{{28.0f, 0, -28.6f}, 0};
// Outside the door, on the pavement: the van stops on the street beside it.
constexpr Vec3 kDeliverySpot{kDoorX - 3.0f, 0, kBuilding.zMin - 1.6f};
constexpr float kRoadZ = kBuilding.zMin - 4.5f;  // the street's middle
// On the counter line between the poultry and the beer counters, facing the hall: in view whenever the player
// works the counters, and its own view looks over the hall the way the playing camera does.
constexpr kit::Spot kSpeedMachineSpot{kSpeedMachine, 180};
// Where boxes show up: the aisles between the tables and the way from the door, never on a seat.
constexpr std::array<Vec3, 6> kBoosterPoints{{{6.5f, 0, -20.5f},
                                              {14.5f, 0, -20.5f},
                                              {22.5f, 0, -20.5f},
                                              {10.5f, 0, -24.5f},
                                              {18.5f, 0, -24.5f},
                                              {24.0f, 0, -26.0f}}};

// One dish: its two crates and cooking line on the back row, its counter on the counter line.
struct Dish {
  const char* id;  // save ids and event names
  ItemType dish;
  kit::Ingredient first, second;
  const char* firstCrate;
  const char* secondCrate;
  float firstCrateX, secondCrateX;  // a crate shared with an earlier dish is built there and not again
  float lineX;
  float counterX;
  float value;  // relative to the reward modifier
};

constexpr std::array<Dish, 3> kDishes{{
    {.id = "BuffetPizza",
     .dish = ItemType::Pizza,
     .first = {ItemType::Tomato, 1},
     .second = {ItemType::Cheese, 1},
     .firstCrate = "ingredient_crate_tomato",
     .secondCrate = "ingredient_crate_cheese",
     .firstCrateX = 10.0f,
     .secondCrateX = 11.6f,
     .lineX = 7.0f,
     .counterX = 9.5f,
     .value = 1.0f},
    {.id = "BuffetHamburger",
     .dish = ItemType::Hamburger,
     .first = {ItemType::Steak, 1},
     .second = {ItemType::Tomato, 1},
     .firstCrate = "ingredient_crate_steak",
     .secondCrate = nullptr,
     .firstCrateX = 13.3f,
     .secondCrateX = 0,
     .lineX = 15.9f,
     .counterX = 13.0f,
     .value = 1.6f},
    {.id = "BuffetPoultry",
     .dish = ItemType::PoultryLeg,
     .first = {ItemType::Chicken, 1},
     .second = {ItemType::Cheese, 1},
     .firstCrate = "ingredient_crate_chicken",
     .secondCrate = nullptr,
     .firstCrateX = 19.0f,
     .secondCrateX = 0,
     .lineX = 22.2f,
     .counterX = 16.5f,
     .value = 2.2f},
}};
constexpr float kPlatesCounterX = 6.0f;
constexpr float kBeerCounterX = 29.0f;
constexpr float kBeerValue = 1.2f;

// The dining hall's tables, in rows from the counters towards the street, and the bar tables by the beer counter.
constexpr float kTableRows[] = {-18.5f, -22.5f, -26.5f};
constexpr float kTableColumns[] = {4.5f, 8.5f, 12.5f, 16.5f, 20.5f};
constexpr float kBarColumns[] = {27.6f, 30.4f};
constexpr float kBarRows[] = {-18.0f, -22.0f};
// The stools face the counter, so that the bar server can clear a table from its free side towards the street.
constexpr float kBarTableYaw = 180;

Vec3 TableAt(int column, int row) { return {kTableColumns[column], 0, kTableRows[row]}; }

// What every part of the plan hands on to the next: the places the staff, the customers and the tutorial use.
struct Places {
  Transform* tableRoot = nullptr;
  std::vector<kit::TableParts> tables;
  kit::CounterParts* plates = nullptr;
  std::vector<LineManager*> foodLines;
  std::vector<ItemSink*> foodCounters;
  std::vector<ItemSource*> foodSources;  // what the guests take from the food counters, the pizza counter first
  LineManager* beerLine = nullptr;
  // The bar staff's places: the tap's cup input and beer output, the beer counter and the bar tables.
  ItemSink* beerTapInput = nullptr;
  ItemSource* beerTapOutput = nullptr;
  ItemSink* beerCounter = nullptr;
  std::vector<ItemSource*> barTables;
  // Rooms that reveal the pads of desks built inside them.
  Transform* barCornerRoom = nullptr;
  Transform* frontTablesRoom = nullptr;
  std::vector<ConveyorSource*> crates;
  std::vector<kit::DeliveryOrderOption> goods;  // what the van may ask for: each crate's kind, while it stands
  std::vector<WorkerConveyor*> lines;
  std::vector<kit::WashStation> washers;
  TipJar* tipJar = nullptr;
  BuffetCustomerManager* customers = nullptr;
  // The tutorial's targets.
  kit::Spawner* tomatoes = nullptr;
  kit::Spawner* cheese = nullptr;
  kit::CookingLine* pizzaLine = nullptr;
  ItemSink* pizzaCounter = nullptr;
  LockedRoom* firstRoom = nullptr;
  std::vector<std::unique_ptr<kit::Spawner>> spawners;
  std::vector<std::unique_ptr<kit::CookingLine>> cookingLines;
  std::vector<std::unique_ptr<kit::CounterParts>> counters;
};

// Opening the room or upgrading the machine counts for the daily missions; a start counts it again for what is
// already open or upgraded.
template <class LockOrPad>
LockOrPad& Counted(LockOrPad& counted, MissionType type, MissionTargetType target) {
  auto& emitter = counted.gameObject().template AddComponent<MissionEventEmitter>();
  emitter.missionItem.missionType = type;
  emitter.missionItem.missionTargetType = target;
  return counted;
}

// A room of tables counts one opened table or bar table for each it holds, when it opens and again at every start.
LockedRoom& CountsTables(LockedRoom& room, MissionTargetType target, size_t tables) {
  room.OnUnlock.Add(&room, [target, tables](GenericLock&) {
    if (MissionManager* missions = MissionManager::Instance())
      for (size_t i = 0; i < tables; ++i) missions->AddEvent(MissionType::Unlock, target);
  });
  return room;
}

// The shell: patterned floors, low walls with the entrance towards the street, the street itself.
void BuildGround(World& world) {
  kit::Floor(
      world,
      {.kitchen = kKitchen, .hall = kHall, .kitchenTile = "floor_buffet_kitchen", .hallTile = "floor_buffet_hall"});
  kit::Walls(world, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false});
  kit::Street(world, {.building = kBuilding});
}

void Dress(World& world) {
  kit::Plant(world, {kHall.xMin + 0.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kDoorX - 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kDoorX + 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kHall.xMax - 0.6f, 0, kCounterLine - 1.0f});
  kit::Plant(world, {kKitchen.xMin + 0.6f, 0, kKitchen.zMax - 0.6f});
  kit::Plant(world, {kKitchen.xMax - 0.6f, 0, kKitchen.zMax - 0.6f});
  kit::Plant(world, {kHall.xMin + 0.6f, 0, -20.5f});  // on the left wall, between the lamps by the table rows
  for (float x : {kHall.xMin + 0.6f, kHall.xMax - 0.6f}) kit::Model(world, "lamp_floor", {{x, 0, -16.0f}});
  kit::Model(world, "lamp_floor", {{kHall.xMin + 0.6f, 0, -24.0f}});
}

kit::TableParts& AddTable(World& world, Places& places, Vec3 at, Transform& parent) {
  return places.tables.emplace_back(kit::Table(world, {.at = {at, 0, &parent}, .leftDish = ItemType::DirtyPlates}));
}

// A dish's crates, cooking line, upgrade pad and counter, all under `parent` so that a room can reveal them together.
void BuildDish(World& world, Places& places, const Dish& dish, Transform* parent, bool first) {
  const auto crate = [&](const char* model, ItemType item, float x, const char* suffix) {
    auto spawner = std::make_unique<kit::Spawner>(
        kit::PlaceSpawner(world, {{x, 0, kCrateZ}, 180, parent}, model, item,
                          kit::SpawnerStats(std::string(dish.id) + suffix + "Stats"), std::string(dish.id) + suffix));
    places.crates.push_back(&spawner->station);
    places.goods.push_back({item, &spawner->station.gameObject()});
    places.spawners.push_back(std::move(spawner));
    return places.spawners.back().get();
  };
  kit::Spawner* firstCrate = crate(dish.firstCrate, dish.first.type, dish.firstCrateX, "Crate");
  kit::Spawner* secondCrate =
      dish.secondCrate ? crate(dish.secondCrate, dish.second.type, dish.secondCrateX, "SecondCrate") : nullptr;
  auto line = std::make_unique<kit::CookingLine>(
      kit::PlaceCookingLine(world, {{dish.lineX, 0, kLineZ}, 180, parent}, {dish.first, dish.second}, dish.dish,
                            kit::CookingLineStats(std::string(dish.id) + "LineStats", 2)));
  kit::PlaceUpgradePad(world, {{dish.lineX, 0, kStationPadZ}, 0, parent}, {&line->station.gameObject()},
                       kit::ItemModelName(dish.dish));
  places.lines.push_back(&line->station);
  auto counter = std::make_unique<kit::CounterParts>(
      kit::Counter(world, {.item = dish.dish, .at = {{dish.counterX, 0, kCounterZ}, 0, parent}}));
  places.foodLines.push_back(&counter->line);
  places.foodCounters.push_back(&counter->sink);
  places.foodSources.push_back(&counter->source);
  if (first) {
    places.tomatoes = firstCrate;
    places.cheese = secondCrate;
    places.pizzaLine = line.get();
    places.pizzaCounter = &counter->sink;
  }
  places.cookingLines.push_back(std::move(line));
  places.counters.push_back(std::move(counter));
}

// The plates: the stack customers take from on the counter line, the dish washer that makes dirty plates and cups
// clean. Both start with a few plates at every start, fewer than the stack, the tray and the tables hold: the
// food counters, not the plates, bound the full buffet's takings, and more guests would only share the same food.
void BuildPlates(World& world, Places& places) {
  auto plates = std::make_unique<kit::CounterParts>(
      kit::Counter(world, {.item = ItemType::CleanPlates, .at = {{kPlatesCounterX, 0, kCounterZ}}, .capacity = 12}));
  auto& stack = plates->source.gameObject().AddComponent<AddInitialItems>();
  stack.itemTemplate = kit::ItemTemplate(ItemType::CleanPlates);
  stack.itemSource = plates->source;
  stack.count = kStartPlates;
  places.plates = plates.get();
  places.counters.push_back(std::move(plates));

  places.washers.push_back(kit::PlaceDishWasher(world, {{25.6f, 0, kMachineZ}, 180},
                                                kit::MachineStats("BuffetWasherStats"), "BuffetWasher"));
  kit::WashStation& washer = places.washers.back();
  auto& tray = washer.output.gameObject().AddComponent<AddInitialItems>();
  tray.itemTemplate = kit::ItemTemplate(ItemType::CleanPlates);
  tray.itemSource = washer.output;
  tray.count = kStartPlates;
  Counted(kit::PlaceUpgradePad(world, {{25.6f, 0, kStationPadZ}}, {&washer.station.gameObject()}, "item_clean_plates"),
          MissionType::Upgrade, MissionTargetType::Dishwasher);
}

// The rooms bought level by level: what each level of the buffet shows new.
void BuildRooms(World& world, Places& places) {
  Transform& tables = *places.tableRoot;
  const auto tablesRoom = [&](const kit::RoomOffer& offer, std::vector<std::pair<int, int>> spots,
                              Transform** roomObject = nullptr) {
    return &CountsTables(kit::Room(world, {offer.id, offer.level, offer.price, offer.pad, &tables},
                                   [&](Transform& room) {
                                     for (auto [column, row] : spots)
                                       AddTable(world, places, TableAt(column, row), room);
                                     if (roomObject) *roomObject = &room;
                                   }),
                         MissionTargetType::Table, spots.size());
  };
  // Level 0: two more tables, the first purchase.
  places.firstRoom = tablesRoom({"BuffetWindowTables", 0, kFirstRoomPrice, TableAt(0, 0)}, {{0, 0}, {4, 0}});
  // Level 1: burgers.
  Counted(kit::Room(world, {"BuffetHamburger", 1, 3, {kDishes[1].lineX, 0, kStationPadZ}},
                    [&](Transform& room) { BuildDish(world, places, kDishes[1], &room, false); },
                    {{kDishes[1].counterX, 0, kCounterZ}}),
          MissionType::Unlock, MissionTargetType::CookerWorker);
  // Level 3: a second row of tables.
  tablesRoom({"BuffetMiddleTables", 3, 8, TableAt(2, 1)}, {{1, 1}, {2, 1}, {3, 1}});
  // Level 5: the beer bar: the tap, its counter and two bar tables.
  Transform* beerBar = nullptr;
  CountsTables(
      Counted(kit::Room(world, {"BuffetBeerBar", 5, 18, {kBeerCounterX, 0, -15.5f}},
                        [&](Transform& room) {
                          beerBar = &room;
                          kit::FillStation tap =
                              kit::PlaceDrinkFiller(world, {{29.6f, 0, kMachineZ}, 180, &room}, ItemType::BeerCup,
                                                    kit::MachineStats("BuffetBeerTapStats"), "BuffetBeerTap");
                          Counted(kit::PlaceUpgradePad(world, {{29.6f, 0, kStationPadZ}, 0, &room},
                                                       {&tap.station.gameObject()}, "item_beer_cup"),
                                  MissionType::Upgrade, MissionTargetType::DrinkFiller);
                          auto counter = std::make_unique<kit::CounterParts>(kit::Counter(
                              world, {.item = ItemType::BeerCup, .at = {{kBeerCounterX, 0, kCounterZ}, 0, &room}}));
                          places.beerLine = &counter->line;
                          places.beerTapInput = &tap.input;
                          places.beerTapOutput = &tap.output;
                          places.beerCounter = &counter->sink;
                          places.counters.push_back(std::move(counter));
                          for (float x : kBarColumns)
                            places.barTables.push_back(
                                &kit::Table(world, {.at = {{x, 0, kBarRows[0]}, kBarTableYaw, &room},
                                                    .type = BotLocationType::BarTable,
                                                    .leftDish = ItemType::DirtyCup})
                                     .top);
                        },
                        {{kBeerCounterX, 0, kCounterZ}}),
              MissionType::Unlock, MissionTargetType::DrinkFiller),
      MissionTargetType::BarTable, std::size(kBarColumns));
  // Level 6: poultry legs.
  Counted(kit::Room(world, {"BuffetPoultry", 6, 25, {kDishes[2].lineX, 0, kStationPadZ}},
                    [&](Transform& room) { BuildDish(world, places, kDishes[2], &room, false); },
                    {{kDishes[2].counterX, 0, kCounterZ}}),
          MissionType::Unlock, MissionTargetType::CookerWorker);
  // Level 8: the sides of the middle row and the back row's middle.
  tablesRoom({"BuffetSideTables", 8, 45, TableAt(2, 2)}, {{0, 1}, {4, 1}, {2, 2}});
  // Level 10: two more bar tables, offered once the beer bar stands: the bar server's desk comes with them, and the
  // bar server works the tap.
  CountsTables(
      kit::Room(world, {"BuffetBarCorner", 10, 75, {29.0f, 0, kBarRows[1]}, nullptr, beerBar},
                [&](Transform& room) {
                  places.barCornerRoom = &room;
                  for (float x : kBarColumns)
                    places.barTables.push_back(&kit::Table(world, {.at = {{x, 0, kBarRows[1]}, kBarTableYaw, &room},
                                                                   .type = BotLocationType::BarTable,
                                                                   .leftDish = ItemType::DirtyCup})
                                                    .top);
                }),
      MissionTargetType::BarTable, std::size(kBarColumns));
  // Level 11: a second dish washer on the kitchen's right wall.
  Counted(kit::Room(world, {"BuffetSecondWasher", 11, 90, {29.4f, 0, -7.6f}},
                    [&](Transform& room) {
                      places.washers.push_back(kit::PlaceDishWasher(world, {{31.2f, 0, -6.4f}, 270, &room},
                                                                    kit::MachineStats("BuffetSecondWasherStats"),
                                                                    "BuffetSecondWasher"));
                    }),
          MissionType::Unlock, MissionTargetType::Dishwasher);
  // Levels 12 and 13: the front row, by the windows.
  tablesRoom({"BuffetFrontTables", 12, 110, TableAt(1, 2)}, {{1, 2}, {3, 2}}, &places.frontTablesRoom);
  tablesRoom({"BuffetCornerTables", 13, 130, TableAt(0, 2)}, {{0, 2}, {4, 2}});
}

// The bar server gathers between the dish washer and the tap; the money robot's pile stands in the hall by the
// left wall, where the player passes on the way to the plates, and the robot stands on its hall side to fill it.
constexpr Vec3 kBarServerPoint{27.6f, 0, -4.2f};
constexpr kit::Spot kMoneyPileSpot{{3.2f, 0, -13.6f}, 0};
constexpr Vec3 kMoneyPileDeposit{3.2f, 0, -15.4f};
// Where the robot looks for money: among the dining tables, at the bar tables and on the way out.
constexpr std::array<Vec3, 8> kMoneySearchPlaces{{{6.5f, 0, -20.5f},
                                                  {14.5f, 0, -20.5f},
                                                  {22.5f, 0, -20.5f},
                                                  {6.5f, 0, -24.5f},
                                                  {14.5f, 0, -24.5f},
                                                  {22.5f, 0, -24.5f},
                                                  {29.0f, 0, -20.0f},
                                                  {25.0f, 0, -26.5f}}};

// The desks where the player hires help: plate fillers from level 2, table cleaners from 4, cooks from 7 and food
// fillers from 9, each revealed with its room; the bar server's desk comes with the bar corner (level 10), once
// every bar table stands, and the money robot's with the front tables (level 12). The boards come before the desks,
// so that a bot restored from the save finds them when it starts.
struct Desk {
  const char* id;
  int32_t level;
  float price;
  float x;
  Template employee;
  Vec3 spawn;
  const char* title;
  const char* description;
  MissionTargetType target;
  Transform* revealedWith = nullptr;  // the room whose purchase shows the desk's pad, if not a level
  std::function<void(Transform&, HiringManager&)> alsoInRoom = {};  // what comes with the desk
};

// The bar's job board: the tap takes the washed cups and gives the beers, the counter serves them.
void BuildBarBoard(World& world, const Places& places) {
  auto& bar = world.CreateObject("BarStaffBoard").AddComponent<DrinkStaffManager>();
  bar.drinkServerCheckPoint = kit::Empty(world, "BarServerPoint", {kBarServerPoint}).transform();
  bar.cleanCupSink = places.beerTapInput;
  bar.drinkCupSource = places.beerTapOutput;
  bar.drinkCupSink = places.beerCounter;
  // The bar tables stand in two rooms beside other furniture, so they are listed instead of found below a root.
  for (ItemSource* table : places.barTables) bar.drinkTableSources.emplace_back(table);
}

// The pile the money robot fills, revealed with the robot's desk: nothing else throws money onto it.
void BuildMoneyPile(World& world, MoneyCollectorManager& board, Transform& room) {
  MoneyPile& pile = kit::PlaceMoneyPile(world, {kMoneyPileSpot.position, kMoneyPileSpot.yaw, &room}, "BuffetMoneyPile");
  pile.depositLocation = kit::Empty(world, "MoneyPileDeposit", {kMoneyPileDeposit, 0, &room}).transform();
  board.moneyPile = pile;
  board.ArrangeMoneyCheckLocationsByDistance();
}

void BuildStaff(World& world, Places& places, GameObject* hud) {
  CommonStaffManager& board = kit::StaffBoard(world);
  for (kit::WashStation& washer : places.washers) {
    board.cleanPlateSources.emplace_back(washer.output);
    board.dirtyPlatesSinks.emplace_back(washer.input);
  }
  board.cleanPlateSink.emplace_back(places.plates->sink);
  board.tableSourceRoot = *places.tableRoot;
  for (ConveyorSource* crate : places.crates) board.incredientsSources.emplace_back(*crate);
  for (WorkerConveyor* line : places.lines) board.allCookers.emplace_back(*line);
  board.plateFillerCheckPoint = kit::Empty(world, "PlateFillerPoint", {kPlateFillerPoint}).transform();
  board.tableCleanerCheckPoint = kit::Empty(world, "CleanerPoint", {kCleanerPoint}).transform();
  board.cookerFillerCheckPoint = kit::Empty(world, "CookerFillerPoint", {kCookerFillerPoint}).transform();
  kit::FoodFillerBoard(world, {.checkPoint = kFoodFillerPoint, .counters = places.foodCounters});
  kit::BuffetStaffSettings(world, {.pizzaLine = &places.pizzaLine->station, .foodLines = places.foodSources});
  BuildBarBoard(world, places);
  MoneyCollectorManager& robots =
      kit::MoneyRobotBoard(world, {.searchPlaces = {kMoneySearchPlaces.begin(), kMoneySearchPlaces.end()}});

  const std::vector<Desk> desks{
      {"BuffetPlateDesk", 2, 5, 3.6f,
       kit::StaffTemplate<BuffetPlateFiller>("BuffetPlateFiller",
                                             {.model = "staff_buffet_plates", .type = StaffType::PlatesFiller}),
       kPlateFillerPoint, "Plate helper", "Brings clean plates to the stack", MissionTargetType::PlateStaff},
      {"BuffetCleanerDesk", 4, 12, 20.0f,
       kit::StaffTemplate<BuffetTableCleaner>(
           "BuffetTableCleaner",
           {.model = "staff_buffet_cleaner", .type = StaffType::TableCleaner, .autoStacking = {ItemType::DirtyPlates}}),
       kCleanerPoint, "Table cleaner", "Takes the used plates to the washer", MissionTargetType::TableStaff},
      {"BuffetCookDesk", 7, 35, 23.9f,
       kit::StaffTemplate<BuffetCookerFiller>("BuffetCookerFiller",
                                              {.model = "staff_buffet_cook", .type = StaffType::CookerFiller}),
       kCookerFillerPoint, "Kitchen helper", "Fills the cooking lines from the crates", MissionTargetType::CookStaff},
      {"BuffetServerDesk", 9, 60, 12.6f,
       kit::StaffTemplate<BuffetFoodFiller>("BuffetFoodFiller",
                                            {.model = "staff_buffet_server", .type = StaffType::BuffetFiller}),
       kFoodFillerPoint, "Food server", "Carries the dishes to the counters", MissionTargetType::ServerStaff},
      {"BuffetBarDesk", 0, 70, 27.6f,
       kit::StaffTemplate<BuffetBarServer>(
           "BuffetBarServer",
           {.model = "staff_buffet_bar", .type = StaffType::DrinkFiller, .autoStacking = {ItemType::DirtyCup}}),
       kBarServerPoint, "Bar server", "Clears the bar tables and brings the beers", MissionTargetType::DrinkStaff,
       places.barCornerRoom},
      {"BuffetMoneyDesk", 0, 100, 9.6f, kit::MoneyRobotTemplate("BuffetMoneyRobot"), kMoneyPileDeposit, "Money robot",
       "Gathers the money on the floor onto its pile", MissionTargetType::AnyStaff, places.frontTablesRoom,
       [&](Transform& room, HiringManager& desk) {
         BuildMoneyPile(world, robots, room);
         desk.hiringButtonData[1].description = "Carries ten more bills";  // its capacity counts money pieces
       }},
  };
  for (const Desk& desk : desks) {
    const kit::RoomOffer offer{.id = desk.id,
                               .level = desk.level,
                               .price = desk.price,
                               .pad = {desk.x, 0, kDeskZ - kDeskPadGap},
                               .offerParent = desk.revealedWith};
    kit::Room(world, offer, [&](Transform& room) {
      HiringManager& hiring = kit::HiringDesk(world, {.at = {{desk.x, 0, kDeskZ}, 180, &room},
                                                      .employee = desk.employee,
                                                      .stats = kit::HiringTables(std::string(desk.id) + "Hiring"),
                                                      .spawn = desk.spawn,
                                                      .hireTitle = desk.title,
                                                      .hireDescription = desk.description,
                                                      .target = desk.target,
                                                      .hud = hud});
      if (desk.alsoInRoom) desk.alsoInRoom(room, hiring);
    });
  }
}

// Customers come along the pavement, wait at the door, take a plate, walk along the counters, eat at a table and
// pay there; some have a beer at the bar afterwards and leave a tip by the door.
void BuildCustomers(World& world, Places& places) {
  auto& pool = world.CreateObject("CustomerMoney").AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 60;
  places.tipJar = &kit::PlaceTipJar(world, kTipJarSpot, Reward(10), Reward(5), Reward(3), "BuffetTipJar");
  places.customers = &kit::BuffetCustomers(world, {.spawn = {kBuilding.xMax + 2, 0, kBuilding.zMin - kStreetWalk},
                                                   .lobby = {{kDoorX + 1.2f, 0, kBuilding.zMin - 2.0f}, 90},
                                                   .leave = {kBuilding.xMin - 2, 0, kBuilding.zMin - kStreetWalk},
                                                   .platesLine = &places.plates->line,
                                                   .foodLines = places.foodLines,
                                                   .drinkLine = places.beerLine,
                                                   .tipJar = places.tipJar,
                                                   .firstTable = &places.tables.front().seat,
                                                   .moneyPool = &pool});
}

// The sign by the plate stack: how many tables are still free for the customers already inside.
// The first minutes: a pizza from tomato and cheese, the pizza on its counter, a gift of money on the floor, the
// first room, then the plates' round: a used plate from a table through the washer back onto the stack. The stack
// starts with plates, so the first guests eat before the player has learnt about them.
void BuildTutorial(World& world, const Places& places, Transform& player) {
  const kit::TutorialGift gift = kit::PlaceTutorialGift(world, {kTutorialGift}, kTutorialGiftValue, "Buffet");
  std::vector<TutorialStep> steps;
  kit::AddCookingSteps(world, steps, *places.pizzaLine,
                       {{{&places.tomatoes->output.gameObject(), "Take tomatoes", "Put the tomatoes in the pizza line"},
                         {&places.cheese->output.gameObject(), "Take cheese", "Put the cheese in the pizza line"}}},
                       "Take the pizza");
  steps.push_back(kit::Step(world, places.pizzaCounter->gameObject(), TutorialEventType::SinkUsed,
                            "Bring the pizza to the counter", 2.3f));
  kit::AddGiftSteps(world, steps, gift);
  steps.push_back(
      kit::Step(world, places.firstRoom->gameObject(), TutorialEventType::Unlocked, "Buy more tables", 1.7f));
  kit::AddWashingSteps(world, steps,
                       {.table = &places.tables.front().top.gameObject(),
                        .washer = &places.washers.front(),
                        .back = &places.plates->sink.gameObject()});
  kit::Tutorial(world, player, std::move(steps));
}

// The van: it comes along the street, asks for the kitchen's goods at the spot outside the door, and pays for
// them.
void BuildDeliveries(World& world, GameObject& hud, const Places& places) {
  kit::Deliveries(
      world, hud,
      {.spot = {kDeliverySpot}, .road = kit::StreetRoad(kBuilding, kRoadZ, kDeliverySpot), .options = places.goods});
}

// Money boxes that burst into bills and speed boxes, in the hall's aisles, and the speed-boost machine among the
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
  std::vector<kit::ItemValue> values{{ItemType::BeerCup, kBeerValue}};
  for (const Dish& dish : kDishes) values.push_back({dish.dish, dish.value});
  kit::ItemValues(world, values);

  Places places;
  places.tableRoot = &world.CreateObject("Tables").transform();
  for (int column : {2, 1, 3}) AddTable(world, places, TableAt(column, 0), *places.tableRoot);
  BuildPlates(world, places);
  BuildDish(world, places, kDishes[0], nullptr, true);
  BuildRooms(world, places);
  BuildStaff(world, places, parts.hud.hud);
  BuildCustomers(world, places);
  kit::FreeTableSign(world, {kFreeTableSign, 180}, places.customers->gameObject());
  // Plates and cups go round through the washers and are made only at a start: the bin never takes them.
  kit::PlaceBin(world, {{kKitchen.xMin + 0.7f, 0, -3.6f}},
                {ItemType::CleanPlates, ItemType::DirtyPlates, ItemType::CleanCup, ItemType::DirtyCup});
  kit::UpgradeStation(world, kUpgradeStationSpot, nullptr);
  kit::DailyMissions(world, *parts.hud.hud, kit::StopOf(kBuffetScene)->missions);
  BuildDeliveries(world, *parts.hud.hud, places);
  BuildBoosters(world, *parts.hud.hud);

  kit::PlayerParts player = kit::Player(world, {kPlayerStart});
  BuildTutorial(world, places, player.player.transform());
  parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
  kit::Portal(world, *parts.hud.hud, kPortalSpot, {.destination = kit::kFoodMallScene});
  kit::SettingsScreen(world, *parts.hud.hud);
}

}  // namespace

void BuildBuffetScene(World& world) {
  kit::RestaurantSetup setup = kit::RoadSetup(*kit::StopOf(kBuffetScene));
  setup.cameraTarget = kHall.Center();
  setup.floorPlan = BuildFloorPlan;
  kit::Restaurant(world, setup);
}

}  // namespace ps
