#include "scenes/mexican/mexican_scene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/baklava_server.h"
#include "actors/buffet_food_filler.h"
#include "actors/buffet_plate_filler.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_cooker_filler.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "actors/farm_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/mexican_staff_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "actors/table_counter.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "engine/ui/world_text.h"
#include "floor/add_initial_items.h"
#include "floor/collectable_money_pile.h"
#include "floor/conveyor_source.h"
#include "floor/dish_washer.h"
#include "floor/generic_lock.h"
#include "floor/grow_source.h"
#include "floor/item_manager.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_type.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/price.h"
#include "floor/thrash_bin.h"
#include "floor/worker_conveyor.h"
#include "progression/mission_event_emitter.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/mexican/mexican_customer_manager.h"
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
#include "scenes/kit/self_service_customers.h"
#include "scenes/kit/settings.h"
#include "scenes/kit/staff.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/tables.h"
#include "scenes/kit/tutorial.h"
#include "scenes/kit/tutorial_lessons.h"
#include "scenes/kit/upgrade_station.h"

namespace ps {
namespace {

using namespace mexican;

// The kitchen's back row: cooking lines face the counters, their cooks stand between them and the wall.
constexpr float kLineZ = -2.5f;
constexpr float kMachineZ = -1.8f;                // the dish washer
constexpr float kStationPadZ = -5.4f;             // upgrade pads, in front of the back row
constexpr float kCounterZ = kCounterLine - 0.5f;  // the counters' middle, on the counter line
constexpr float kDeskZ = -7.6f;                   // the hiring desks, between the back row and the counters
constexpr float kDeskPadGap = 1.7f;               // from a desk to its pad, towards the hall
constexpr int kPlantsPerField = 4;
constexpr int kStartPlates = 4;                  // on the plate stack and again on the washer's tray, at every start
constexpr int kFoodCounterRoom = 14;             // a well-stocked counter (13 ready) gives a customer a second helping
constexpr Vec3 kPlayerStart{11.0f, 0, -9.6f};    // on open floor in front of the garden
constexpr Vec3 kTutorialGift{12.6f, 0, -14.0f};  // in the hall, beside the plates' line
constexpr int64_t kTutorialGiftValue = 1200000;  // the first room's price
constexpr float kFirstRoomPrice = 4;
// Staff gather on open floor, out of the way of the pads.
constexpr Vec3 kPlateFillerPoint{13.0f, 0, -9.9f};
constexpr Vec3 kCleanerPoint{6.5f, 0, -14.5f};
constexpr Vec3 kCookerFillerPoint{12.6f, 0, -5.0f};
constexpr Vec3 kFoodFillerPoint{21.0f, 0, -9.9f};
constexpr Vec3 kBarServerPoint{30.3f, 0, -10.0f};  // clear of the crates, between the desk and the bar
// Beside the plates' queue, where its caption stays in view from the kitchen.
constexpr Vec3 kFreeTableSign{12.4f, 0, -12.4f};
constexpr float kStreetWalk = 2.8f;  // from the front wall to where customers walk along the pavement
constexpr kit::Spot kPortalSpot{{33.4f, 0, -27.0f}, 180};
constexpr kit::Spot kTipJarSpot{{4.0f, 0, -28.6f}, 0};
constexpr kit::Spot kUpgradeStationSpot{{29.0f, 0, -28.6f}, 0};
// Outside the door, on the pavement: the van stops on the street beside it.
constexpr Vec3 kDeliverySpot{kDoorX + 3.0f, 0, kBuilding.zMin - 1.6f};
constexpr float kRoadZ = kBuilding.zMin - 4.5f;  // the street's middle
// On the counter line between the corncob counter and the hot-sauce bar, facing the hall.
constexpr kit::Spot kSpeedMachineSpot{{27.6f, 0, kCounterLine - 0.5f}, 180};
// The bin by the bar, and the open floor in front of it where bots stand to throw.
constexpr kit::Spot kBinSpot{{27.4f, 0, -8.0f}, 180};
constexpr Vec3 kBinDropZone{27.4f, 0, -9.4f};
// Where boxes show up: the aisles between the tables and the way from the door, never on a seat.
constexpr std::array<Vec3, 6> kBoosterPoints{{{9.0f, 0, -20.5f},
                                              {13.2f, 0, -20.5f},
                                              {22.2f, 0, -20.5f},
                                              {9.0f, 0, -24.5f},
                                              {17.8f, 0, -24.5f},
                                              {27.0f, 0, -24.5f}}};

// The garden: a column of fields along the left wall, from the back of the kitchen into the hall, each facing the
// room. A field picks up whoever walks over it, so none lies on the way to another's front.
constexpr float kFieldX = 1.3f;
constexpr float kFieldYaw = 90;
constexpr float kFieldSpacing = 3;
constexpr float kFirstFieldZ = -1.6f;
constexpr Vec3 kFieldPadOffset{2.4f, 0, 0};  // the upgrade pad, on the room's side of the field
Vec3 FieldAt(int slot) { return {kFieldX, 0, kFirstFieldZ - kFieldSpacing * static_cast<float>(slot)}; }

struct Crop {
  ItemType type;
  Vec3 at;
  const char* id;  // save ids and event names
};

// One dish: its two crops' fields, its cooking line on the back row, its counter on the counter line.
struct Dish {
  const char* id;
  ItemType dish;
  std::vector<Crop> fields;  // the crops first grown for it; a crop another dish grows already is not repeated
  kit::Ingredient first, second;
  float lineX;
  float counterX;
  float value;  // relative to the reward modifier
};

const std::array<Dish, 3>& Dishes() {
  static const std::array<Dish, 3> dishes{{
      {.id = "MexicanTaco",
       .dish = ItemType::Taco,
       .fields = {{ItemType::Corn, FieldAt(0), "MexicanCornField"},
                  {ItemType::Cactus, FieldAt(1), "MexicanCactusField"}},
       .first = {ItemType::Corn, 1},
       .second = {ItemType::Cactus, 1},
       .lineX = 15.5f,
       .counterX = 16.5f,
       .value = 1.0f},
      {.id = "MexicanBurrito",
       .dish = ItemType::Burrito,
       .fields = {{ItemType::BlackBeans, FieldAt(2), "MexicanBeanField"},
                  {ItemType::Chili, FieldAt(3), "MexicanChiliField"}},
       .first = {ItemType::BlackBeans, 1},
       .second = {ItemType::Chili, 1},
       .lineX = 20.0f,
       .counterX = 19.0f,
       .value = 1.6f},
      // Nachos take corn too: their room brings a second corn field beside the limes.
      {.id = "MexicanNachos",
       .dish = ItemType::Nachos,
       .fields = {{ItemType::Lime, FieldAt(4), "MexicanLimeField"},
                  {ItemType::Corn, FieldAt(5), "MexicanSecondCornField"}},
       .first = {ItemType::Corn, 1},
       .second = {ItemType::Lime, 1},
       .lineX = 24.5f,
       .counterX = 21.5f,
       .value = 2.2f},
  }};
  return dishes;
}
constexpr float kPlatesCounterX = 14.0f;
constexpr float kCorncobCounterX = 24.0f;
const Vec3 kCorncobField = FieldAt(6);
constexpr float kCorncobValue = 2.6f;
constexpr float kSauceCounterX = 31.0f;
constexpr float kSauceValue = 1.2f;
constexpr float kWasherX = 29.0f;
// The hot-sauce cooker stands along the right wall facing the kitchen, its crates in front of it.
constexpr kit::Spot kSauceCooker{{34.0f, 0, -3.6f}, 270};
constexpr Vec3 kSaucePad{32.4f, 0, -6.4f};
constexpr float kCrateZ = -8.4f;
constexpr float kCupCrateX = 33.0f;
constexpr float kChiliCrateX = 34.6f;

// The dining hall's tables, in rows from the counters towards the street, and the bar tables by the sauce bar.
constexpr float kTableRows[] = {-18.5f, -22.5f, -26.5f};
constexpr float kTableColumns[] = {3.0f, 7.0f, 11.0f, 15.5f, 20.0f, 24.5f};
constexpr float kBarColumns[] = {29.6f, 32.6f};
constexpr float kBarRows[] = {-17.0f, -21.0f};
// The stools face the counter, so that the bar hand can clear a table from its free side towards the street.
constexpr float kBarTableYaw = 180;

Vec3 TableAt(int column, int row) { return {kTableColumns[column], 0, kTableRows[row]}; }

// What every part of the plan hands on to the next: the places the staff, the customers and the tutorial use.
struct Places {
  Transform* tableRoot = nullptr;
  std::vector<kit::TableParts> tables;
  kit::CounterParts* plates = nullptr;
  std::vector<LineManager*> foodLines;
  std::vector<ItemSink*> foodCounters;
  std::vector<ItemSource*> foodSources;  // what the food fillers fetch: the cooking lines' trays
  std::vector<std::unique_ptr<kit::Field>> fields;
  GrowSource* corncobField = nullptr;
  LineManager* sauceLine = nullptr;
  ItemSink* sauceCounter = nullptr;
  std::vector<ConveyorSource*> sauceCrates;
  WorkerConveyor* sauceCooker = nullptr;
  std::vector<ItemSource*> barTables;
  Transform* sauceBarRoom = nullptr;
  std::vector<kit::DeliveryOrderOption> goods;  // what the van may ask for: each field's crop, while it stands
  std::vector<WorkerConveyor*> lines;
  std::vector<kit::WashStation> washers;
  ThrashBin* bin = nullptr;
  TipJar* tipJar = nullptr;
  MexicanCustomerManager* customers = nullptr;
  // The tutorial's targets.
  kit::Field* corn = nullptr;
  kit::Field* cactus = nullptr;
  kit::CookingLine* tacoLine = nullptr;
  ItemSink* tacoCounter = nullptr;
  LockedRoom* firstRoom = nullptr;
  std::vector<std::unique_ptr<kit::Spawner>> spawners;
  std::vector<std::unique_ptr<kit::CookingLine>> cookingLines;
  std::vector<std::unique_ptr<kit::CounterParts>> counters;
};

// The shell: a tiled kitchen and garden, a terracotta hall, low walls with swing doors towards the street.
void BuildGround(World& world) {
  kit::Floor(
      world,
      {.kitchen = kKitchen, .hall = kHall, .kitchenTile = "floor_mexican_kitchen", .hallTile = "floor_mexican_hall"});
  kit::Walls(world, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false, .swingDoors = true});
  kit::Street(world, {.building = kBuilding});
}

void Dress(World& world) {
  kit::Plant(world, {kHall.xMin + 0.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kDoorX - 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kDoorX + 1.6f, 0, kHall.zMin + 0.6f});
  kit::Plant(world, {kHall.xMax - 0.6f, 0, kCounterLine - 1.0f});
  kit::Plant(world, {kGardenEdge + 0.1f, 0, kKitchen.zMax - 0.6f});
  kit::Plant(world, {kHall.xMax - 0.6f, 0, -24.0f});
  kit::Model(world, "lamp_floor", {{kHall.xMax - 0.6f, 0, -15.0f}});
  kit::Model(world, "lamp_floor", {{kHall.xMin + 0.6f, 0, -24.0f}});
  kit::Plant(world, {9.0f, 0, -4.0f});  // in the kitchen's open middle, between the garden and the lines
  kit::Plant(world, {9.0f, 0, -8.0f});
  kit::Model(world, "lamp_floor", {{21.0f, 0, kHall.zMin + 0.6f}});
}

kit::TableParts& AddTable(World& world, Places& places, Vec3 at, Transform& parent) {
  return places.tables.emplace_back(kit::Table(world, {.at = {at, 0, &parent}, .leftDish = ItemType::DirtyPlates}));
}

kit::Field& AddField(World& world, Places& places, const Crop& crop, Transform* parent) {
  places.fields.push_back(
      std::make_unique<kit::Field>(kit::PlaceField(world, {crop.at, kFieldYaw, parent}, crop.type, kPlantsPerField,
                                                   kit::SpawnerStats(std::string(crop.id) + "Stats"), crop.id)));
  kit::Field& field = *places.fields.back();
  kit::PlaceUpgradePad(world, {crop.at + kFieldPadOffset, 0, parent}, {&field.station.gameObject()},
                       kit::ItemModelName(crop.type));
  // The van asks for each kind once, from the first field that grows it.
  const auto sameKind = [&](const kit::DeliveryOrderOption& o) { return o.item == crop.type; };
  if (std::none_of(places.goods.begin(), places.goods.end(), sameKind))
    places.goods.push_back({crop.type, &field.station.gameObject()});
  return field;
}

kit::CounterParts& AddCounter(World& world, Places& places, ItemType item, float x, Transform* parent, int room) {
  places.counters.push_back(std::make_unique<kit::CounterParts>(
      kit::Counter(world, {.item = item, .at = {{x, 0, kCounterZ}, 0, parent}, .capacity = room})));
  return *places.counters.back();
}

// A dish's fields, cooking line, upgrade pad and counter, all under `parent` so that a room can reveal them
// together.
void BuildDish(World& world, Places& places, const Dish& dish, Transform* parent, bool first) {
  std::vector<kit::Field*> grown;
  for (const Crop& crop : dish.fields) grown.push_back(&AddField(world, places, crop, parent));
  auto line = std::make_unique<kit::CookingLine>(
      kit::PlaceCookingLine(world, {{dish.lineX, 0, kLineZ}, 180, parent}, {dish.first, dish.second}, dish.dish,
                            kit::CookingLineStats(std::string(dish.id) + "LineStats", 2)));
  line->output.itemTemplate = kit::ItemTemplate(dish.dish);  // the food fillers find the dish by it
  kit::PlaceUpgradePad(world, {{dish.lineX, 0, kStationPadZ}, 0, parent}, {&line->station.gameObject()},
                       kit::ItemModelName(dish.dish));
  places.lines.push_back(&line->station);
  places.foodSources.push_back(&line->output);
  kit::CounterParts& counter = AddCounter(world, places, dish.dish, dish.counterX, parent, kFoodCounterRoom);
  places.foodLines.push_back(&counter.line);
  places.foodCounters.push_back(&counter.sink);
  if (first) {
    places.corn = grown[0];
    places.cactus = grown[1];
    places.tacoLine = line.get();
    places.tacoCounter = &counter.sink;
  }
  places.cookingLines.push_back(std::move(line));
}

// The plates: the stack customers take from on the counter line, the dish washer that makes dirty plates clean.
// Both start with a few plates at every start, and each table brings one of its own.
void BuildPlates(World& world, Places& places) {
  kit::CounterParts& plates = AddCounter(world, places, ItemType::CleanPlates, kPlatesCounterX, nullptr, 12);
  auto& stack = plates.source.gameObject().AddComponent<AddInitialItems>();
  stack.itemTemplate = kit::ItemTemplate(ItemType::CleanPlates);
  stack.itemSource = plates.source;
  stack.count = kStartPlates;
  places.plates = &plates;

  places.washers.push_back(kit::PlaceDishWasher(world, {{kWasherX, 0, kMachineZ}, 180},
                                                kit::MachineStats("MexicanWasherStats"), "MexicanWasher"));
  kit::WashStation& washer = places.washers.back();
  auto& tray = washer.output.gameObject().AddComponent<AddInitialItems>();
  tray.itemTemplate = kit::ItemTemplate(ItemType::CleanPlates);
  tray.itemSource = washer.output;
  tray.count = kStartPlates;
  // Plates are made only at a start and go round: every open table brings one more, onto the stack and the tray
  // by turns, at each start and when its room is bought, so that the plates keep up with the tables.
  kit::ItemSeeding(world).addInitialItemsTables = {stack, tray};
  kit::PlaceUpgradePad(world, {{kWasherX, 0, kStationPadZ}}, {&washer.station.gameObject()}, "item_clean_plates");
}

kit::TableParts& AddBarTable(World& world, Places& places, Vec3 at, Transform& room) {
  kit::TableParts& table = places.tables.emplace_back(kit::Table(
      world, {.at = {at, kBarTableYaw, &room}, .type = BotLocationType::BarTable, .leftDish = ItemType::DirtyCup}));
  places.barTables.push_back(&table.top);
  return table;
}

// The hot-sauce bar: cups and chilis come out of their crates, the cooker fills the cups with sauce, the counter
// serves it and customers drink it at the bar tables. The used cups go into the bin.
void BuildSauceBar(World& world, Places& places, Transform& room) {
  places.sauceBarRoom = &room;
  const auto crate = [&](const char* model, ItemType item, float x, const char* id) {
    auto spawner = std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, {{x, 0, kCrateZ}, 180, &room}, model, item,
                                                                    kit::SpawnerStats(std::string(id) + "Stats"), id));
    places.sauceCrates.push_back(&spawner->station);
    places.spawners.push_back(std::move(spawner));
  };
  crate("ingredient_crate_clean_cup", ItemType::CleanCup, kCupCrateX, "MexicanCupCrate");
  crate("ingredient_crate_chili", ItemType::Chili, kChiliCrateX, "MexicanChiliCrate");
  auto cooker = std::make_unique<kit::CookingLine>(kit::PlaceCookingLine(
      world, {kSauceCooker.position, kSauceCooker.yaw, &room}, {{ItemType::CleanCup, 1}, {ItemType::Chili, 1}},
      ItemType::Hotsauce, kit::CookingLineStats("MexicanSauceCookerStats", 2)));
  kit::PlaceUpgradePad(world, {kSaucePad, 0, &room}, {&cooker->station.gameObject()}, "item_hotsauce");
  places.sauceCooker = &cooker->station;
  places.cookingLines.push_back(std::move(cooker));
  kit::CounterParts& counter = AddCounter(world, places, ItemType::Hotsauce, kSauceCounterX, &room, 8);
  places.sauceLine = &counter.line;
  places.sauceCounter = &counter.sink;
  for (float x : kBarColumns) AddBarTable(world, places, {x, 0, kBarRows[0]}, room);
}

// The rooms bought level by level: what each level of the restaurant shows new.
void BuildRooms(World& world, Places& places) {
  Transform& tables = *places.tableRoot;
  const auto tablesRoom = [&](const kit::RoomOffer& offer, std::vector<std::pair<int, int>> spots) {
    return &kit::Room(world, {offer.id, offer.level, offer.price, offer.pad, &tables}, [&](Transform& room) {
      for (auto [column, row] : spots) AddTable(world, places, TableAt(column, row), room);
    });
  };
  const auto dishRoom = [&](const Dish& dish, int32_t level, float price) {
    LockedRoom& room = kit::Room(world, {dish.id, level, price, {dish.lineX, 0, kStationPadZ}},
                                 [&](Transform& parent) { BuildDish(world, places, dish, &parent, false); },
                                 {{dish.counterX, 0, kCounterZ}});
    // A cooking line counts for the missions when it opens and again at every start.
    auto& emitter = room.gameObject().AddComponent<MissionEventEmitter>();
    emitter.missionItem.missionType = MissionType::Unlock;
    emitter.missionItem.missionTargetType = MissionTargetType::CookerWorker;
  };
  // Level 0: two more tables, the first purchase.
  places.firstRoom = tablesRoom({"MexicanPatioTables", 0, kFirstRoomPrice, TableAt(2, 0)}, {{2, 0}, {1, 0}});
  // Level 1: burritos, with their bean and chili fields.
  dishRoom(Dishes()[1], 1, 8);
  // Level 3: a second row of tables.
  tablesRoom({"MexicanMiddleTables", 3, 12, TableAt(4, 1)}, {{3, 1}, {4, 1}, {5, 1}});
  // Level 5: the hot-sauce bar with two bar tables.
  kit::Room(world, {"MexicanSauceBar", 5, 20, {kSauceCounterX, 0, -14.8f}},
            [&](Transform& room) { BuildSauceBar(world, places, room); }, {{kSauceCounterX, 0, kCounterZ}});
  // Level 6: nachos, with the lime field and a second corn field.
  dishRoom(Dishes()[2], 6, 27);
  // Level 8: corncobs, picked from their field and served as they are.
  kit::Room(
      world, {"MexicanCorncob", 8, 45, kCorncobField + kFieldPadOffset},
      [&](Transform& room) {
        kit::Field& field = AddField(world, places, {ItemType::Corncob, kCorncobField, "MexicanCorncobField"}, &room);
        places.corncobField = &field.station;
        kit::CounterParts& counter =
            AddCounter(world, places, ItemType::Corncob, kCorncobCounterX, &room, kFoodCounterRoom);
        places.foodLines.push_back(&counter.line);
        places.foodCounters.push_back(&counter.sink);
      },
      {{kCorncobCounterX, 0, kCounterZ}});
  // Level 10: two more bar tables.
  kit::Room(world, {"MexicanBarCorner", 10, 75, {31.1f, 0, kBarRows[1]}}, [&](Transform& room) {
    for (float x : kBarColumns) AddBarTable(world, places, {x, 0, kBarRows[1]}, room);
  });
  // Level 11: the left side of the hall.
  tablesRoom({"MexicanSideTables", 11, 90, TableAt(1, 1)}, {{1, 1}, {2, 1}});
  // Levels 12 and 13: the front row, by the windows.
  tablesRoom({"MexicanFrontTables", 12, 110, TableAt(3, 2)}, {{3, 2}, {4, 2}});
  tablesRoom({"MexicanCornerTables", 13, 130, TableAt(5, 2)}, {{5, 2}, {2, 2}});
}

// The desks where the player hires help: plate fillers from level 2, table cleaners from 4, cooks from 7 and food
// fillers from 9, each revealed with its room once every place its bots look for stands; the bar hand's desk
// comes with the hot-sauce bar (level 5). Every guest queues for a sauce once the bar stands, so the player soon
// needs a hand there, and its hire and first levels are the purchases that fill the bar's first minutes.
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
};

// The bar's job board: the bar hand's rest point and the bar tables it clears.
void BuildBarBoard(World& world, const Places& places) {
  auto& bar = world.CreateObject("BarStaffBoard").AddComponent<DrinkStaffManager>();
  bar.drinkServerCheckPoint = kit::Empty(world, "BarServerPoint", {kBarServerPoint}).transform();
  // The bar tables stand in two rooms, so they are listed instead of found below a root.
  for (ItemSource* table : places.barTables) bar.drinkTableSources.emplace_back(table);
  auto& sauce = world.CreateObject("SauceStaffBoard").AddComponent<MexicanStaffManager>();
  for (ConveyorSource* crate : places.sauceCrates) sauce.incredientsSources.emplace_back(*crate);
  sauce.baklavaCooker = places.sauceCooker;
  sauce.baklavaSink = places.sauceCounter;
  sauce.thrashBin = places.bin;
}

// The cooks pick from the fields; every field is listed under the kind it grows.
void BuildFarmBoard(World& world, const Places& places) {
  auto& farms = world.CreateObject("FarmStaffBoard").AddComponent<FarmStaffManager>();
  for (const std::unique_ptr<kit::Field>& field : places.fields)
    if (field->station.GetItemType() != ItemType::Corncob)
      farms.farmStaffManagerData.push_back({field->station.GetItemType(), field->station.transform()});
}

// Two areas, the garden side and the bar side of the kitchen: with two cooks or fillers hired, each keeps to
// the lines and counters of its own side.
void BuildStaffAreas(World& world) {
  StaffAreaPrioritizerManager& areas = kit::StaffAreas(world);
  const auto area = [&](const char* name, Vec3 at, float radius) {
    StaffAreaPrioritizerArea a;
    a.areaCenter = kit::Empty(world, name, {at}).transform();
    a.areaRadius = radius;
    areas.areas.push_back(std::move(a));
  };
  area("GardenSideArea", {16.0f, 0, -7.0f}, 5.5f);
  area("BarSideArea", {24.0f, 0, -7.0f}, 5.5f);
}

void BuildStaff(World& world, Places& places, GameObject* hud) {
  CommonStaffManager& board = kit::StaffBoard(world);
  for (kit::WashStation& washer : places.washers) {
    board.cleanPlateSources.emplace_back(washer.output);
    board.dirtyPlatesSinks.emplace_back(washer.input);
  }
  board.cleanPlateSink.emplace_back(places.plates->sink);
  board.tableSourceRoot = *places.tableRoot;
  for (WorkerConveyor* line : places.lines) board.allCookers.emplace_back(*line);
  board.plateFillerCheckPoint = kit::Empty(world, "PlateFillerPoint", {kPlateFillerPoint}).transform();
  board.tableCleanerCheckPoint = kit::Empty(world, "CleanerPoint", {kCleanerPoint}).transform();
  board.cookerFillerCheckPoint = kit::Empty(world, "CookerFillerPoint", {kCookerFillerPoint}).transform();
  FoodFillerStaffManager& fillers = kit::FoodFillerBoard(
      world, {.checkPoint = kFoodFillerPoint, .counters = places.foodCounters, .sources = places.foodSources});
  fillers.growSources.emplace_back(places.corncobField);
  BuildFarmBoard(world, places);
  BuildBarBoard(world, places);

  const Template cook = {"MexicanCook", [](GameObject& object) {
                           CommonCookerFiller& bot = object.AddComponent<CommonCookerFiller>();
                           bot.useFarms = true;
                           kit::BuildStaffBot(object, bot,
                                              {.model = "staff_mexican_cook", .type = StaffType::CookerFiller});
                         }};
  const std::vector<Desk> desks{
      {"MexicanPlateDesk", 2, 10, 14.0f,
       kit::StaffTemplate<BuffetPlateFiller>("MexicanPlateFiller",
                                             {.model = "staff_mexican_plates", .type = StaffType::PlatesFiller}),
       kPlateFillerPoint, "Plate helper", "Brings clean plates to the stack", MissionTargetType::PlateStaff},
      {"MexicanCleanerDesk", 4, 15, 17.8f,
       kit::StaffTemplate<BuffetTableCleaner>("MexicanTableCleaner", {.model = "staff_mexican_cleaner",
                                                                      .type = StaffType::TableCleaner,
                                                                      .autoStacking = {ItemType::DirtyPlates}}),
       kCleanerPoint, "Table cleaner", "Takes the used plates to the washer", MissionTargetType::TableStaff},
      {"MexicanCookDesk", 7, 35, 21.6f, cook, kCookerFillerPoint, "Field cook", "Picks the crops for the cooking lines",
       MissionTargetType::CookStaff},
      {"MexicanServerDesk", 9, 60, 25.4f,
       kit::StaffTemplate<BuffetFoodFiller>("MexicanFoodFiller",
                                            {.model = "staff_mexican_server", .type = StaffType::BuffetFiller}),
       kFoodFillerPoint, "Food server", "Carries the dishes to the counters", MissionTargetType::ServerStaff},
      {"MexicanBarDesk", 0, 12, 29.6f,
       kit::StaffTemplate<BaklavaServer>(
           "MexicanBarHand",
           {.model = "staff_mexican_bar", .type = StaffType::DrinkFiller, .autoStacking = {ItemType::DirtyCup}}),
       kBarServerPoint, "Bar hand", "Makes the hot sauce and clears the bar", MissionTargetType::DrinkStaff,
       places.sauceBarRoom},
  };
  for (const Desk& desk : desks) {
    const kit::RoomOffer offer{.id = desk.id,
                               .level = desk.level,
                               .price = desk.price,
                               .pad = {desk.x, 0, kDeskZ - kDeskPadGap},
                               .offerParent = desk.revealedWith};
    kit::Room(world, offer, [&](Transform& room) {
      kit::HiringDesk(world, {.at = {{desk.x, 0, kDeskZ}, 180, &room},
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

// Customers come along the pavement, wait at the door, take a plate, walk along the counters, eat at a table and
// pay there; some have a hot sauce at the bar afterwards and leave a tip by the door.
void BuildCustomers(World& world, Places& places) {
  auto& pool = world.CreateObject("CustomerMoney").AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 60;
  places.tipJar = &kit::PlaceTipJar(world, kTipJarSpot, Reward(10), Reward(5), Reward(3), "MexicanTipJar");
  places.customers = &kit::SelfServiceCustomers<MexicanCustomerManager, MexicanCustomer>(
      world,
      {.spawn = {kBuilding.xMin - 2, 0, kBuilding.zMin - kStreetWalk},
       .lobby = {{kDoorX - 1.2f, 0, kBuilding.zMin - 2.0f}, 270},
       .leave = {kBuilding.xMax + 2, 0, kBuilding.zMin - kStreetWalk},
       .platesLine = &places.plates->line,
       .foodLines = places.foodLines,
       .drinkLine = places.sauceLine,
       .tipJar = places.tipJar,
       .firstTable = &places.tables.front().seat,
       .moneyPool = &pool},
      "MexicanCustomers", "MexicanCustomer");
}

// The sign by the plate stack: how many tables are still free for the customers already inside.
// The first minutes: a taco from corn and cactus picked in the garden, the taco on its counter, a gift of money on
// the floor, the first room, then the plates' round. The stack starts with plates, so the first guests eat before
// the player has learnt about them.
void BuildTutorial(World& world, const Places& places, Transform& player) {
  const kit::TutorialGift gift = kit::PlaceTutorialGift(world, {kTutorialGift}, kTutorialGiftValue, "Mexican");
  std::vector<TutorialStep> steps;
  kit::AddCookingSteps(
      world, steps, *places.tacoLine,
      {{{&places.corn->output.gameObject(), "Pick corn in the garden", "Put the corn in the taco line"},
        {&places.cactus->output.gameObject(), "Pick cactus", "Put the cactus in the taco line"}}},
      "Take the tacos");
  steps.push_back(kit::Step(world, places.tacoCounter->gameObject(), TutorialEventType::SinkUsed,
                            "Bring the tacos to the counter", 2.3f));
  kit::AddGiftSteps(world, steps, gift);
  steps.push_back(
      kit::Step(world, places.firstRoom->gameObject(), TutorialEventType::Unlocked, "Buy more tables", 1.7f));
  kit::AddWashingSteps(world, steps,
                       {.table = &places.tables.front().top.gameObject(),
                        .washer = &places.washers.front(),
                        .back = &places.plates->sink.gameObject()});
  kit::Tutorial(world, player, std::move(steps));
}

// The van: it comes along the street, asks for the garden's crops at the spot outside the door, and pays for them.
void BuildDeliveries(World& world, GameObject& hud, const Places& places) {
  kit::Deliveries(world, hud,
                  {.spot = {kDeliverySpot},
                   .road = kit::StreetRoad(kBuilding, kRoadZ, kDeliverySpot, false),
                   .options = places.goods});
}

// Money boxes that rain bills and speed boxes, in the hall's aisles, and the speed-boost machine on the counter
// line.
void BuildBoosters(World& world, GameObject& hud) {
  kit::Boosters(world, hud,
                {.spawnPoints = kit::SpawnPoints(kBoosterPoints),
                 .moneyBox = MoneyBoxType::MoneyRain,
                 .machine = kSpeedMachineSpot});
}

void BuildFloorPlan(World& world, kit::RestaurantParts& parts) {
  BuildGround(world);
  Dress(world);
  std::vector<kit::ItemValue> values{{ItemType::Hotsauce, kSauceValue}, {ItemType::Corncob, kCorncobValue}};
  for (const Dish& dish : Dishes()) values.push_back({dish.dish, dish.value});
  kit::ItemValues(world, values);

  Places places;
  places.tableRoot = &world.CreateObject("Tables").transform();
  for (int column : {4, 3, 5}) AddTable(world, places, TableAt(column, 0), *places.tableRoot);
  BuildPlates(world, places);
  BuildDish(world, places, Dishes()[0], nullptr, true);
  // Plates circulate and are never made again before the next start: a plate thrown away would starve the hall.
  // Cups come from a crate here, so the bin takes them.
  ThrashBin& bin = kit::PlaceBin(world, kBinSpot, {ItemType::CleanPlates, ItemType::DirtyPlates});
  bin.dropZone = kit::Empty(world, "BinDropZone", {kBinDropZone}).transform();
  places.bin = &bin;
  BuildRooms(world, places);
  BuildStaffAreas(world);
  BuildStaff(world, places, parts.hud.hud);
  BuildCustomers(world, places);
  kit::FreeTableSign(world, {kFreeTableSign, 180}, places.customers->gameObject());
  kit::UpgradeStation(world, kUpgradeStationSpot, nullptr);
  kit::DailyMissions(world, *parts.hud.hud, kit::StopOf(kMexicanScene)->missions);
  BuildDeliveries(world, *parts.hud.hud, places);
  BuildBoosters(world, *parts.hud.hud);

  kit::PlayerParts player = kit::Player(world, {kPlayerStart});
  BuildTutorial(world, places, player.player.transform());
  parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
  kit::Portal(world, *parts.hud.hud, kPortalSpot, {.destination = kit::kFoodMallScene});
  kit::SettingsScreen(world, *parts.hud.hud);
}

}  // namespace

void BuildMexicanScene(World& world) {
  kit::RestaurantSetup setup = kit::RoadSetup(*kit::StopOf(kMexicanScene));
  setup.cameraTarget = kHall.Center();
  setup.floorPlan = BuildFloorPlan;
  kit::Restaurant(world, setup);
}

}  // namespace ps
