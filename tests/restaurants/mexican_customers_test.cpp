// The Mexican restaurant's customers, in a small hall built from the scene kit: where they differ from the
// buffet's on the road they share (a second helping, the walk to the table, the meal's length, their messages).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/line_manager.h"
#include "buffet_floor.h"
#include "engine/navigation/nav_mesh_source.h"
#include "engine/scene/world.h"
#include "floor/bot_location.h"
#include "floor/item_data_manager.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "restaurants/mexican/mexican_customer_manager.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/self_service_customers.h"
#include "scenes/kit/tables.h"
#include "support/floor_world.h"

namespace ps {
namespace {

using State = MexicanCustomerState;

// A plate stack, a taco counter, a hot-sauce counter, two tables and a bar table; no staff.
struct MexicanHall {
  static constexpr float kHalf = 20;
  static constexpr int64_t kTacoValue = 8;
  static constexpr int64_t kSauceValue = 4;

  explicit MexicanHall(FloorWorld& floor, bool sauceWithoutCounter = false) {
    World& world = floor.world;
    world.BeginBatch();
    world.CreateObject("Ground").AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{0, -0.05f, 0},
                                                             Vec3{2 * kHalf, 0.1f, 2 * kHalf});
    world.CreateObject("Values").AddComponent<ItemDataManager>().itemValues = {
        {ItemType::Taco, Reward::Absolute(kTacoValue)}, {ItemType::Hotsauce, Reward::Absolute(kSauceValue)}};
    auto& pool = world.CreateObject("MoneyPool").AddComponent<ObjectPooler>();
    pool.objectToPool = MoneyTemplate();
    pool.poolSize = 40;
    world.EndBatch();
    plates = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::CleanPlates, .at = {.position = {-6, 0, 3}}, .capacity = 12}));
    tacos = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::Taco, .at = {.position = {-1, 0, 3}}, .capacity = 20}));
    sauce = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::Hotsauce, .at = {.position = {5, 0, 3}}}));
    for (int i = 0; i < 6; ++i) test::BuffetFloor::Hand(world, plates->sink);
    for (float x : {-8.0f, -3.0f})
      tables.push_back(kit::Table(world, {.at = {.position = {x, 0, -8}}, .leftDish = ItemType::DirtyPlates}));
    barTables.push_back(kit::Table(
        world, {.at = {.position = {8, 0, -6}}, .type = BotLocationType::BarTable, .leftDish = ItemType::DirtyCup}));
    LineManager* drinkLine = &sauce->line;
    if (sauceWithoutCounter) {
      // A line whose target holds no source: what a scene gets wrong when it wires the line to the sink.
      world.BeginBatch();
      GameObject& stray = kit::Empty(world, "StrayLine", {{5, 0, 0}, 180});
      auto& line = stray.AddComponent<LineManager>();
      line.targetObject = sauce->sink.gameObject();
      world.EndBatch();
      drinkLine = &line;
    }
    manager = &kit::SelfServiceCustomers<MexicanCustomerManager, MexicanCustomer>(
        world,
        {.spawn = {-15, 0, -17},
         .lobby = {.position = {-14, 0, -13}, .yaw = 0},
         .leave = {15, 0, -17},
         .platesLine = &plates->line,
         .foodLines = {&tacos->line},
         .drinkLine = drinkLine,
         .firstTable = &tables.front().seat,
         .moneyPool = &pool,
         .prePopulate = false},
        "MexicanCustomers", "MexicanCustomer");
    manager->lobbyLineManager->maxCount = 1;  // one customer at a time
  }

  void Stock(kit::CounterParts& counter, ItemType type, int count) {
    counter.source.maxItems = std::max(counter.source.maxItems, count);
    test::PutItems(manager->world(), counter.source, type, count);
  }

  std::unique_ptr<kit::CounterParts> plates, tacos, sauce;
  std::vector<kit::TableParts> tables, barTables;
  MexicanCustomerManager* manager = nullptr;
};

// Waits for the first customer and watches its road: the states with their times and where it stood.
struct Watch {
  struct Entry {
    State state;
    double time;
    Vec3 at;
  };
  Watch(FloorWorld& f, MexicanHall& hall) : floor(f) {
    EXPECT_TRUE(floor.RunUntil([&] { return !hall.manager->customers.empty(); }, 10));
    customer = hall.manager->customers.front();
    auto inner = customer->stateMachine.OnChange;
    MexicanCustomer* c = customer.Get();
    customer->stateMachine.OnChange = [this, c, inner](State s) {
      road.push_back({s, floor.Now(), c->transform().position()});
      if (s == State::Pay && firstBill < 0) firstBill = c->orderValue;
      inner(s);
    };
  }
  const Entry* Find(State s) const {
    for (const Entry& e : road)
      if (e.state == s) return &e;
    return nullptr;
  }

  FloorWorld& floor;
  Ref<MexicanCustomer> customer;
  std::vector<Entry> road;
  int64_t firstBill = -1;
};

TEST(MexicanCustomerRules, TheMealGrowsWithTheBillWithoutBound) {
  struct Case {
    int64_t bill;
    double modifier;
    float seconds;
  };
  for (const Case& c : {Case{13, 1.7, 5.9f}, Case{9, 1.7, 4.7f}, Case{100, 1.7, 32}, Case{13, 2.5, 3.95f},
                        Case{0, 1, 2}, Case{1000, 1, 302}, Case{600000, 300000, 2.6f},
                        // Below a modifier of 1 the bill is counted as at 1, not divided by zero.
                        Case{10, 0.5, 5}})
    EXPECT_FLOAT_EQ(MexicanCustomer::EatSeconds(c.bill, c.modifier), c.seconds) << c.bill << " at " << c.modifier;
}

TEST(MexicanCounters, ACounterHoldingThirteenGivesASecondTacoAndTwelveDoNot) {
  for (const int onCounter : {13, 12}) {
    FloorWorld floor;
    MexicanHall hall(floor);
    hall.Stock(*hall.tacos, ItemType::Taco, onCounter);
    Watch watch(floor, hall);
    ASSERT_TRUE(floor.RunUntil([&] { return watch.firstBill >= 0; }, 90)) << onCounter << " tacos";
    EXPECT_EQ(watch.firstBill, (onCounter == 13 ? 2 : 1) * MexicanHall::kTacoValue) << onCounter << " tacos";
  }
}

// One visit: a plate, a taco, the table approached from behind and sat at, a meal as long as the bill says, the
// bill paid, a hot sauce at the bar, and out.
TEST(MexicanVisit, TheCustomerSitsFromBehindItsTableEatsForItsBillAndDrinksAHotSauce) {
  FloorWorld floor;
  MexicanHall hall(floor);
  hall.Stock(*hall.tacos, ItemType::Taco, 1);
  hall.Stock(*hall.sauce, ItemType::Hotsauce, 1);
  floor.Run(0.6);  // the tables announce themselves
  Watch watch(floor, hall);
  const Transform& seatSpot = *hall.tables.front().seat.targetLocation.Get();
  double seatedCheckAt = -1;
  float seatedDistance = -1;
  ASSERT_TRUE(floor.RunUntil(
      [&] {
        const Watch::Entry* eat = watch.Find(State::Eat);
        if (eat && seatedCheckAt < 0) seatedCheckAt = eat->time + 1;
        if (seatedCheckAt > 0 && seatedDistance < 0 && floor.Now() >= seatedCheckAt && watch.customer)
          seatedDistance = glm::distance(watch.customer->transform().position(), seatSpot.position());
        return !watch.customer;
      },
      120))
      << "the customer left";

  const Watch::Entry* eat = watch.Find(State::Eat);
  const Watch::Entry* pay = watch.Find(State::Pay);
  ASSERT_TRUE(eat && pay);
  const Vec3 approach = seatSpot.position() + MexicanCustomer::kSitOffset;
  EXPECT_LT(glm::distance(Vec2{eat->at.x, eat->at.z}, Vec2{approach.x, approach.z}), 0.3f)
      << "it walks to 0.3 behind the table's spot";
  EXPECT_LT(seatedDistance, 0.01f) << "and sits on the spot itself";
  // A taco of 8 at a modifier of 1 (no game object): 2 + 3 x 8 / 10 seconds.
  EXPECT_NEAR(pay->time - eat->time, 4.4, 3 * FloorWorld::kFrame);
  EXPECT_EQ(watch.firstBill, MexicanHall::kTacoValue);
  ASSERT_NE(watch.Find(State::Drink), nullptr);
  EXPECT_EQ(hall.barTables.front().top.GetReadyCount(), 1) << "the used cup stays on the bar table";
  EXPECT_EQ(hall.barTables.front().top.PeekItem(0)->itemType, ItemType::DirtyCup);
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

TEST(MexicanVisit, ADrinkLineWithoutASourceIsLoggedAsTheMexicanCustomersAndTheCustomerLeaves) {
  FloorWorld floor;
  MexicanHall hall(floor, /*sauceWithoutCounter=*/true);
  hall.Stock(*hall.tacos, ItemType::Taco, 1);
  floor.Run(0.6);
  Watch watch(floor, hall);
  ASSERT_TRUE(floor.RunUntil([&] { return !watch.customer; }, 120)) << "the customer left";
  const std::vector<std::string> expected{"MexicanCustomer: Could not find source for drinks",
                                          "MexicanCustomer: Error happened while getting a drink"};
  EXPECT_EQ(floor.errors, expected);
  EXPECT_EQ(watch.Find(State::Drink), nullptr);
}

}  // namespace
}  // namespace ps
