#pragma once
// A small buffet for the customer and staff tests, built from the scene kit on a 40 x 40 m floor: a plate stack
// and two food counters with their lines, a drink counter, three tables and a bar table, a tip jar, and a kitchen
// with a tomato crate, a pizza cooking line and a dish washer. Pizza comes from the line; the burgers and the
// juice are handed in by a stand-in for the player. The staff board knows every place; bots are hired by the
// test. Header-only, shared by the buffet's tests.
#include <memory>
#include <vector>

#include "actors/buffet_food_filler.h"
#include "actors/common_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/scene/world.h"
#include "floor/bot_location.h"
#include "floor/conveyor_source.h"
#include "floor/dish_washer.h"
#include "floor/item.h"
#include "floor/item_data_manager.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/tip_jar.h"
#include "floor/worker_conveyor.h"
#include "juice_bar_floor.h"
#include "restaurants/buffet/buffet_customer_manager.h"
#include "scenes/kit/buffet_customers.h"
#include "scenes/kit/cooking_line.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/items.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/staff.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/tables.h"

namespace ps::test {

// Lays items of a kind on a source, as a station's output would.
inline void PutItems(World& world, ItemSource& source, ItemType type, int count) {
  for (int i = 0; i < count; ++i) {
    GameObject& item = world.Instantiate(kit::ItemTemplate(type), source.transform().position(), {1, 0, 0, 0});
    source.AddItem(*item.GetComponent<Item>(), -1, true);
  }
}

struct BuffetFloorOptions {
  int tables = 3;
  bool drinks = true;        // the drink counter with its line and a bar table
  bool feedCounters = true;  // the stand-in hands burgers and juice in
  bool prePopulate = false;
};

struct BuffetFloor {
  static constexpr float kHalf = 20;  // the floor's half width, metres
  static constexpr int64_t kPizzaValue = 8;
  static constexpr int64_t kBurgerValue = 5;
  static constexpr int64_t kJuiceValue = 4;
  static constexpr int kPlates = 8;  // clean plates on the stack at the start

  using Options = BuffetFloorOptions;

  explicit BuffetFloor(World& world, Options options = {}) {
    world.BeginBatch();
    GameObject& ground = world.CreateObject("Ground");
    ground.AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{0, -0.05f, 0},
                                       Vec3{2 * kHalf, 0.1f, 2 * kHalf});
    world.CreateObject("Values").AddComponent<ItemDataManager>().itemValues = {
        {ItemType::Pizza, Reward::Absolute(kPizzaValue)},
        {ItemType::Hamburger, Reward::Absolute(kBurgerValue)},
        {ItemType::Juice1, Reward::Absolute(kJuiceValue)}};
    auto& pool = world.CreateObject("MoneyPool").AddComponent<ObjectPooler>();
    pool.objectToPool = MoneyTemplate();
    pool.poolSize = 40;
    money = &pool;
    world.EndBatch();

    // The hall: the counters face the hall (-z), their lines run out towards the tables.
    plates = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::CleanPlates, .at = {.position = {-9, 0, 3}}, .capacity = 12}));
    pizza = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::Pizza, .at = {.position = {-4, 0, 3}}}));
    burgers = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::Hamburger, .at = {.position = {1, 0, 3}}}));
    juice = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::Juice1, .at = {.position = {7, 0, 3}}}));
    for (int i = 0; i < kPlates; ++i) Hand(world, plates->sink);

    world.BeginBatch();
    tableRoot = &world.CreateObject("Tables").transform();
    world.EndBatch();
    for (int i = 0; i < options.tables; ++i) {
      const float x = -10 + 5 * static_cast<float>(i % 4);
      const float z = -9 - 4.5f * static_cast<float>(i / 4);
      tables.push_back(
          kit::Table(world, {.at = {.position = {x, 0, z}, .parent = tableRoot}, .leftDish = ItemType::DirtyPlates}));
    }
    if (options.drinks)
      barTables.push_back(kit::Table(
          world, {.at = {.position = {10, 0, -6}}, .type = BotLocationType::BarTable, .leftDish = ItemType::DirtyCup}));
    jar = &kit::PlaceTipJar(world, {{12, 0, -12}}, Reward(10), Reward(5), Reward(3), "BuffetFloorTipJar");

    // The kitchen, behind the counters.
    crate = std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, {{-7, 0, 12}, 180}, "ingredient_crate_tomato",
                                                             ItemType::Tomato, kit::SpawnerStats("BuffetFloorCrate"),
                                                             "crate"));
    line = std::make_unique<kit::CookingLine>(kit::PlaceCookingLine(
        world, {{-1, 0, 12}, 180}, {{ItemType::Tomato, 1}}, ItemType::Pizza, kit::CookingLineStats("BuffetFloorLine")));
    washer = std::make_unique<kit::WashStation>(
        kit::PlaceDishWasher(world, {{8, 0, 12}, 180}, kit::MachineStats("BuffetFloorWasher"), "washer"));

    world.BeginBatch();
    board = &kit::StaffBoard(world);
    board->cleanPlateSources.emplace_back(washer->output);
    board->cleanPlateSink.emplace_back(plates->sink);
    board->dirtyPlatesSinks.emplace_back(washer->input);
    board->tableSourceRoot = *tableRoot;
    board->incredientsSources.emplace_back(crate->station);
    board->allCookers.emplace_back(line->station);
    board->plateFillerCheckPoint = kit::Empty(world, "PlateFillerPoint", {.position = {-6, 0, 7}}).transform();
    board->tableCleanerCheckPoint = kit::Empty(world, "CleanerPoint", {.position = {0, 0, -4}}).transform();
    board->cookerFillerCheckPoint = kit::Empty(world, "CookerFillerPoint", {.position = {-4, 0, 8}}).transform();
    foodBoard = &kit::FoodFillerBoard(world, {.checkPoint = {-2, 0, 7}, .counters = {&pizza->sink}});
    feeder = &world.CreateObject("Feeder").AddComponent<CounterFeeder>();
    if (options.feedCounters) feeder->sinks = {Ref<ItemSink>(burgers->sink), Ref<ItemSink>(juice->sink)};
    if (!options.drinks) juice->root.SetActive(false);
    world.EndBatch();

    manager = &kit::BuffetCustomers(world, {.spawn = {-15, 0, -17},
                                            .lobby = {.position = {-14, 0, -13}, .yaw = 0},
                                            .leave = {15, 0, -17},
                                            .platesLine = &plates->line,
                                            .foodLines = {&pizza->line, &burgers->line},
                                            .drinkLine = &juice->line,
                                            .tipJar = jar,
                                            .firstTable = tables.empty() ? nullptr : &tables.front().seat,
                                            .moneyPool = &pool,
                                            .prePopulate = options.prePopulate});
  }

  // The money the customers have thrown so far.
  int64_t Paid() const {
    int64_t sum = 0;
    for (const Ref<GameObject>& copy : money->pooledObjects())
      if (copy && copy->activeInHierarchy())
        if (const Money* piece = copy->GetComponent<Money>()) sum += piece->value;
    return sum;
  }

  // Hands one item of the sink's kind in, as the player would.
  static void Hand(World& world, ItemSink& sink) {
    GameObject& item = world.Instantiate(kit::ItemTemplate(sink.itemType), sink.transform().position() + Vec3{0, 1, 0},
                                         Quat{1, 0, 0, 0});
    sink.AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
  }

  // A hired bot from the kit's figure, put to work where it stands.
  template <class BotT>
  static BotT& Hire(World& world, Vec3 at, kit::StaffLook look) {
    world.BeginBatch();
    GameObject& object = world.Instantiate(kit::StaffTemplate<BotT>("bot", std::move(look)), at, Quat{1, 0, 0, 0});
    world.EndBatch();
    BotT& bot = *object.template GetComponent<BotT>();
    bot.Initiate(false);
    return bot;
  }

  std::unique_ptr<kit::CounterParts> plates, pizza, burgers, juice;
  std::vector<kit::TableParts> tables, barTables;
  Transform* tableRoot = nullptr;
  TipJar* jar = nullptr;
  std::unique_ptr<kit::Spawner> crate;
  std::unique_ptr<kit::CookingLine> line;
  std::unique_ptr<kit::WashStation> washer;
  CommonStaffManager* board = nullptr;
  FoodFillerStaffManager* foodBoard = nullptr;
  CounterFeeder* feeder = nullptr;
  ObjectPooler* money = nullptr;
  BuffetCustomerManager* manager = nullptr;
};

}  // namespace ps::test
