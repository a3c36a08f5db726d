#pragma once
// A small bakery for the customer and staff tests, built from the scene kit and the bakery's own machines on a
// 40 x 40 m floor: the coffee, croissant, donut and ice-cream counters with their lines, tables that keep the used
// cup, a tip jar, and a kitchen with a coffee machine, a dish washer, a cone crate and two ice-cream makers. The
// food counters are stocked by the test; the shared and the bakery's staff boards know every place; bots are hired
// by the test. Header-only, shared by the bakery's tests.
#include <memory>
#include <vector>

#include "../restaurants/buffet_floor.h"
#include "actors/bakery_staff_manager.h"
#include "actors/common_staff_manager.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/scene/world.h"
#include "floor/conveyor_transformer.h"
#include "floor/item_data_manager.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "restaurants/bakery/bakery_customer_manager.h"
#include "scenes/bakery/bakery_customers.h"
#include "scenes/bakery/bakery_stations.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/staff.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/tables.h"

namespace ps::test {

struct BakeryFloorOptions {
  int tables = 3;
  bool icecream = true;  // the ice-cream counter's line is open
  bool prePopulate = false;
};

struct BakeryFloor {
  static constexpr float kHalf = 20;  // the floor's half width, metres
  static constexpr int64_t kCoffeeValue = 3;
  static constexpr int64_t kCroissantValue = 7;
  static constexpr int64_t kDonutValue = 5;
  static constexpr int64_t kIcecreamValue = 4;

  using Options = BakeryFloorOptions;

  explicit BakeryFloor(World& world, Options options = {}) {
    world.BeginBatch();
    GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{0, -0.05f, 0},
                                       Vec3{2 * kHalf, 0.1f, 2 * kHalf});
    world.CreateObject("Values").AddComponent<ItemDataManager>().itemValues = {
        {ItemType::Coffee, Reward::Absolute(kCoffeeValue)},
        {ItemType::Croissant, Reward::Absolute(kCroissantValue)},
        {ItemType::Donut, Reward::Absolute(kDonutValue)},
        {ItemType::IceCream, Reward::Absolute(kIcecreamValue)}};
    auto& pool = world.CreateObject("MoneyPool").AddComponent<ObjectPooler>();
    pool.objectToPool = MoneyTemplate();
    pool.poolSize = 40;
    money = &pool;
    world.EndBatch();

    // The hall: the counters face the hall (-z), their lines run out towards the tables.
    coffee = Counter(world, ItemType::Coffee, -9);
    croissants = Counter(world, ItemType::Croissant, -4);
    donuts = Counter(world, ItemType::Donut, 1);
    icecream = Counter(world, ItemType::IceCream, 7);
    world.BeginBatch();
    tableRoot = &world.CreateObject("Tables").transform();
    world.EndBatch();
    for (int i = 0; i < options.tables; ++i) {
      const float x = -10 + 5 * static_cast<float>(i % 4);
      const float z = -9 - 4.5f * static_cast<float>(i / 4);
      tables.push_back(
          kit::Table(world, {.at = {.position = {x, 0, z}, .parent = tableRoot}, .leftDish = ItemType::DirtyCup}));
    }
    jar = &kit::PlaceTipJar(world, {{12, 0, -12}}, Reward(10), Reward(5), Reward(3), "BakeryFloorTipJar");

    // The kitchen, behind the counters.
    machine = std::make_unique<kit::FillStation>(kit::PlaceDrinkFiller(
        world, {{-9, 0, 12}, 180}, ItemType::Coffee, kit::MachineStats("BakeryFloorMachine"), "machine"));
    washer = std::make_unique<kit::WashStation>(
        kit::PlaceDishWasher(world, {{-4, 0, 12}, 180}, kit::MachineStats("BakeryFloorWasher"), "washer"));
    cones = std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, {{1, 0, 12}, 180}, "ingredient_crate_icecream_cone",
                                                             ItemType::IcecreamCone,
                                                             kit::SpawnerStats("BakeryFloorCones"), "cones"));
    for (float x : {6.0f, 11.0f})
      makers.push_back(std::make_unique<bakery::IcecreamMaker>(bakery::PlaceIcecreamMaker(
          world, {{x, 0, 12}, 180}, kit::MachineStats("BakeryFloorMaker" + std::to_string(makers.size())), "maker")));

    world.BeginBatch();
    board = &kit::StaffBoard(world);
    board->cleanPlateSources.emplace_back(washer->output);
    board->cleanPlateSink.emplace_back(machine->input);
    board->dirtyPlatesSinks.emplace_back(washer->input);
    board->tableSourceRoot = *tableRoot;
    board->incredientsSources.emplace_back(cones->station);
    board->plateFillerCheckPoint = kit::Empty(world, "CoffeeFillerPoint", {.position = {-6, 0, 7}}).transform();
    board->tableCleanerCheckPoint = kit::Empty(world, "CleanerPoint", {.position = {0, 0, -4}}).transform();
    board->cookerFillerCheckPoint = kit::Empty(world, "CookerFillerPoint", {.position = {-4, 0, 8}}).transform();
    bakeryBoard = &world.CreateObject("BakeryBoard").AddComponent<BakeryStaffManager>();
    bakeryBoard->coffeeSink = coffee->sink;
    bakeryBoard->coffeeSources.emplace_back(machine->output);
    bakeryBoard->icecreamSink = icecream->sink;
    for (const auto& maker : makers) bakeryBoard->icecreamCookers.emplace_back(maker->station);
    bakeryBoard->icecreamServerCheckpoint = kit::Empty(world, "IcecreamPoint", {.position = {8, 0, 7}}).transform();
    if (!options.icecream) icecream->root.SetActive(false);
    world.EndBatch();

    manager = &bakery::Customers(world, {.spawn = {-15, 0, -17},
                                         .lobby = {.position = {-14, 0, -13}, .yaw = 0},
                                         .leave = {15, 0, -17},
                                         .coffeeLine = &coffee->line,
                                         .foodLines = {&croissants->line, &donuts->line},
                                         .icecreamLine = &icecream->line,
                                         .tipJar = jar,
                                         .moneyPool = &pool,
                                         .prePopulate = options.prePopulate});
  }

  static std::unique_ptr<kit::CounterParts> Counter(World& world, ItemType item, float x) {
    return std::make_unique<kit::CounterParts>(kit::Counter(world, {.item = item, .at = {.position = {x, 0, 3}}}));
  }

  // The money the customers have thrown so far, and where its pieces lie.
  int64_t Paid() const {
    int64_t sum = 0;
    for (const Ref<GameObject>& copy : money->pooledObjects())
      if (copy && copy->activeInHierarchy())
        if (const Money* piece = copy->GetComponent<Money>()) sum += piece->value;
    return sum;
  }

  std::unique_ptr<kit::CounterParts> coffee, croissants, donuts, icecream;
  std::vector<kit::TableParts> tables;
  Transform* tableRoot = nullptr;
  TipJar* jar = nullptr;
  std::unique_ptr<kit::FillStation> machine;
  std::unique_ptr<kit::WashStation> washer;
  std::unique_ptr<kit::Spawner> cones;
  std::vector<std::unique_ptr<bakery::IcecreamMaker>> makers;
  CommonStaffManager* board = nullptr;
  BakeryStaffManager* bakeryBoard = nullptr;
  ObjectPooler* money = nullptr;
  BakeryCustomerManager* manager = nullptr;
};

}  // namespace ps::test
