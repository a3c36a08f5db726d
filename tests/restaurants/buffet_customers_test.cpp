// The buffet's customers and their manager, in a small buffet built from the scene kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtx/norm.hpp>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "actors/buffet_plate_filler.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_cooker_filler.h"
#include "buffet_floor.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/initial_data.h"
#include "support/floor_world.h"

namespace ps {
namespace {

using State = BuffetCustomerState;

// The buffet is built by Build and not in SetUp, so that each test can choose its options;
// Manager() dereferences it and may be called only after Build. floor is declared first and so
// destroyed last, which keeps the world alive under the buffet's pointers into it.
class BuffetTest : public ::testing::Test {
 protected:
  void Build(test::BuffetFloor::Options options = {}) {
    buffet = std::make_unique<test::BuffetFloor>(floor.world, options);
    floor.Run(0.6);  // the tables announce themselves
  }
  // Runs frames until the condition holds or `limit` seconds have passed; whether it held.
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    return floor.RunUntil(condition, limit);
  }
  BuffetCustomerManager& Manager() { return *buffet->manager; }

  FloorWorld floor;
  std::unique_ptr<test::BuffetFloor> buffet;
};

// ---------------------------------------------------------------- the manager

TEST_F(BuffetTest, TheLobbyWaitsForFreeTablesAndForRoomAtThePlates) {
  Build();
  Manager().lobbyLineManager->maxCount = 0;  // nobody arrives by themselves
  ASSERT_EQ(Manager().tables.size(), 3u);
  EXPECT_EQ(Manager().barTables.size(), 1u) << "bar tables are listed apart";
  EXPECT_FLOAT_EQ(Manager().GetTargetCustomersPerMinute(), 12);
  EXPECT_EQ(Manager().GetSpaceInRestaurant(), 3);

  std::vector<BuffetCustomer*> inside;
  for (int i = 0; i < 3; ++i) {
    inside.push_back(Manager().CreateCustomer());
    // Set by hand, as these customers did not come through the lobby: inside and holding a plate,
    // they no longer count for the plate queue but still need a table. The free tables must
    // outnumber such customers, so 3 against 3 and 2 against 2 are refused and 3 against 2 is let
    // in.
    inside.back()->hasEntered = true;
    inside.back()->hasPlate = true;
  }
  EXPECT_FALSE(Manager().CanTakeCustomer()) << "3 free tables for 3 customers without one";
  inside[0]->hasReservedTable = true;
  Manager().tables[0]->Reserve();
  EXPECT_FALSE(Manager().CanTakeCustomer()) << "2 free for 2";
  Manager().tables[0]->Release();
  EXPECT_TRUE(Manager().CanTakeCustomer()) << "a table freed up";

  // Enough tables, but the plate queue is as long as it may be.
  for (int i = 0; i < 30; ++i) buffet->tables.push_back(kit::Table(floor.world, {.at = {.position = {0, 0, -30}}}));
  // The new tables enter the manager's list only once they have announced themselves. With 3 + 30
  // = 33 of them, tables are no longer the limit and a refusal comes from the plate queue.
  floor.Run(0.6);
  for (BuffetCustomer* c : inside) c->hasPlate = false;
  const int places = Manager().platesLineManager->maxCount;
  // Counting starts at 3 because the customers already inside have just lost their plates, so
  // exactly as many wait as the line has places.
  for (int i = 3; i < places; ++i) Manager().CreateCustomer()->hasEntered = true;
  EXPECT_FALSE(Manager().CanTakeCustomer()) << places << " customers wait for a plate";
  inside[1]->hasPlate = true;
  EXPECT_TRUE(Manager().CanTakeCustomer());
}

TEST_F(BuffetTest, TheFirstTableGoesToTheFirstRequestWhileItIsFreeAndThenAnyFreeTableDoes) {
  Build();
  BotLocation& first = buffet->tables[0].seat;
  // Taking the first table before the first request forces the manager to answer with another one.
  // The flag clears only when the designated table itself is handed out, so the claim survives
  // until the request after the release.
  first.Reserve();
  BotLocation* other = Manager().GetFreeTable();
  EXPECT_NE(other, &first);
  EXPECT_TRUE(Manager().firstCustomer) << "a request while it is taken leaves the designation";
  first.Release();
  EXPECT_EQ(Manager().GetFreeTable(), &first);
  EXPECT_FALSE(Manager().firstCustomer);

  std::map<BotLocation*, int> handed;
  // GetFreeTable only picks and does not reserve, so the same table can come back many times. With
  // even picks among three, sixty draws miss one of them with a chance of about 3 * (2/3)^60,
  // under one in a billion.
  for (int i = 0; i < 60; ++i) ++handed[Manager().GetFreeTable()];
  EXPECT_EQ(handed.size(), 3u) << "random among the free, the first one included";

  for (const kit::TableParts& t : buffet->tables) t.seat.Reserve();
  EXPECT_EQ(Manager().GetFreeTable(), nullptr);
  EXPECT_EQ(floor.errors.back(), "No free tables");
  const size_t errors = floor.errors.size();
  buffet->barTables[0].seat.Reserve();
  EXPECT_EQ(Manager().GetFreeBarTable(), nullptr);
  EXPECT_EQ(Manager().GetFreeBarTableAmount(), 0);
  EXPECT_EQ(floor.errors.size(), errors) << "no log for bar tables";

  // A table switched off leaves the list.
  buffet->tables[2].root.SetActive(false);
  EXPECT_EQ(Manager().tables.size(), 2u);
}

TEST_F(BuffetTest, FoodLinesAreChosenByTheirFoodAndTheFirstSearchFallsBackToAnyOpenLine) {
  Build({.feedCounters = false});
  Manager().lobbyLineManager->maxCount = 0;
  LineManager* pizza = &buffet->pizza->line;
  LineManager* burgers = &buffet->burgers->line;
  // Nothing on the counters: from the start any open line, from later on none.
  for (int i = 0; i < 20; ++i) {
    // The argument is the number of the customer's search: 0 is the first and may settle for any
    // open line, a later one needs a line with food to spare.
    LineManager* line = Manager().GetFoodLineManager(0);
    EXPECT_TRUE(line == pizza || line == burgers);
  }
  EXPECT_EQ(Manager().GetFoodLineManager(1), nullptr);

  test::BuffetFloor::Hand(floor.world, buffet->burgers->sink);
  EXPECT_EQ(Manager().GetFoodLineManager(0), burgers) << "the first with more food than customers";
  EXPECT_EQ(Manager().GetFoodLineManager(1), burgers);
  BuffetCustomer& heading = *Manager().CreateCustomer();
  // Reserving a place makes the customer count for the line before it gets there. The food has to
  // exceed the customers: 1 against 0 was accepted above, 1 against 1 is not.
  burgers->ReserveQueue(*heading.agent);
  EXPECT_EQ(Manager().GetFoodLineManager(1), nullptr) << "one burger, one customer on the way";

  // The burger line has no food to spare now, so the first search is on its fallback, which could
  // pick either line; ten calls show that the switched-off one is left out.
  buffet->pizza->root.SetActive(false);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Manager().GetFoodLineManager(0), burgers) << "closed lines are skipped";
  burgers->maxCount = 1;
  EXPECT_EQ(Manager().GetFoodLineManager(0), nullptr);
}

TEST(BuffetPrepopulation, FromLevelTwoCustomersWithPlatesWaitInTheFirstLine) {
  // created is the number of customers expected at the start: ten tables give four, four tables
  // and no tables both give two, and at level 1 nobody is placed.
  struct Case {
    int tables;
    int32_t level;
    size_t created;
  };
  for (const Case& c : {Case{10, 2, 4}, Case{4, 2, 2}, Case{0, 3, 2}, Case{10, 1, 0}}) {
    FloorWorld world;
    world.world.BeginBatch();
    world.world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(world.world);
    world.world.CreateObject("saver").AddComponent<GameSaver>();
    auto stats = std::make_shared<CommonLevelStats>();
    stats->saveDataId = "buffetLevels";
    world.world.CreateObject("game").AddComponent<GameHandler>().commonLevelStats = stats;
    auto& xp = world.world.CreateObject("xp").AddComponent<ExperienceManager>();
    xp.experienceData.resize(5);
    // Levels begin at 0, 10, 20, 30 and 40 experience, so 10 * level lands exactly on its
    // threshold: level 2 is set with 20.
    for (int i = 0; i < 5; ++i) xp.experienceData[static_cast<size_t>(i)].experienceNeeded = 10 * i;
    world.world.EndBatch();
    stats->Initialize();
    stats->SetExperience(10 * c.level, xp.GetLevel(10 * c.level), "");
    ASSERT_EQ(xp.GetLevel(), c.level);
    test::BuffetFloor floorPlan(world.world, {.tables = c.tables, .feedCounters = false, .prePopulate = true});
    world.Run(1.2);
    BuffetCustomerManager& m = *floorPlan.manager;
    ASSERT_EQ(m.tables.size(), static_cast<size_t>(c.tables));
    ASSERT_EQ(m.customers.size(), c.created) << c.tables << " tables at level " << c.level;
    EXPECT_FLOAT_EQ(m.GetTargetCustomersPerMinute(), 4.0f * static_cast<float>(c.tables));
    for (const Ref<BuffetCustomer>& customer : m.customers) {
      EXPECT_TRUE(customer->hasPlate && customer->hasEntered);
      // Their first line is already chosen, so the next search runs as number 1 and no longer
      // falls back to an empty counter.
      EXPECT_EQ(customer->nextFoodLineindex, 1);
      EXPECT_EQ(customer->stacker->GetAllItemCount(), 1) << "holds its plate";
      EXPECT_EQ(customer->currentLinemanager.Get(), &floorPlan.pizza->line);
    }
    EXPECT_EQ(floorPlan.plates->source.GetAllItemCount(), test::BuffetFloor::kPlates - static_cast<int>(c.created));
  }
}

TEST(BuffetCustomerRules, TheMealLastsTwoSecondsOrFiveFromTenRewardModifiersOn) {
  struct Case {
    int64_t bill;
    double modifier;
    float seconds;
  };
  // The cases fit a modifier cut to a whole number before the bill is divided by it: 13 at 1.7
  // counts as 13 / 1 and is long, 19 at 2 gives 9 and is short, 20 at 2.9 gives 10 and is long. A
  // modifier that cuts to 0 and a negative bill get the short meal.
  for (const Case& c : {Case{13, 1.7, 5}, Case{9, 1, 2}, Case{10, 1, 5}, Case{500, 1, 5}, Case{19, 2, 2},
                        Case{20, 2.9, 5}, Case{13, 0.5, 2}, Case{-4, 1, 2}})
    EXPECT_FLOAT_EQ(BuffetCustomer::EatSeconds(c.bill, c.modifier), c.seconds) << c.bill << " at " << c.modifier;
}

// ---------------------------------------------------------------- the road

TEST_F(BuffetTest, AFullVisitPlateFoodTableMealPaymentDrinkAndOut) {
  Build();
  for (int i = 0; i < 2; ++i) test::BuffetFloor::Hand(floor.world, buffet->pizza->sink);
  std::vector<std::pair<State, double>> road;
  std::vector<std::pair<int64_t, int64_t>> bills;  // bill and tip as each payment begins
  ASSERT_TRUE(RunUntil([&] { return !Manager().customers.empty(); }, 5));
  BuffetCustomer* first = Manager().customers.front().Get();
  const Mesh fat = floor.world.Get<ModelLibrary>().FatChest();
  std::vector<bool> rounder;  // whether it wore the fat body as each state began
  // The wrapper keeps a copy of the handler it replaces and passes each state on to it; without
  // that call the customer's own reaction would be lost. It records first, so bill, mesh and time
  // are those at the very start of the state.
  auto inner = first->stateMachine.OnChange;
  first->stateMachine.OnChange = [&, first, inner](State s) {
    road.emplace_back(s, floor.Now());
    rounder.push_back(first->meshRenderer->mesh == fat);
    if (s == State::Pay) bills.emplace_back(first->orderValue, first->tipValue);
    inner(s);
  };
  // The Ref turns empty when the customer is destroyed, which ends the wait; the plain pointer
  // first must not be used after that.
  Ref<BuffetCustomer> watched(first);
  const Ref<BotLocation> seat(buffet->tables[0].seat);
  ASSERT_TRUE(RunUntil([&] { return !watched; }, 120)) << "the customer left";

  // The first WaitInLine is for the plate, the next two for pizza and burger. The third
  // ChooseFoodLine finds no further line and leads to the table; with the drink in hand, the same
  // GoToTable state leads to the bar table.
  const std::vector<State> expected{State::Begin,
                                    State::GoToLineManager,
                                    State::WaitInLine,
                                    State::GetPlate,
                                    State::ChooseFoodLine,
                                    State::WaitInLine,
                                    State::GetFood,
                                    State::ChooseFoodLine,
                                    State::WaitInLine,
                                    State::GetFood,
                                    State::ChooseFoodLine,
                                    State::GoToTable,
                                    State::Eat,
                                    State::Pay,
                                    State::ChooseDrinkLine,
                                    State::WaitInLine,
                                    State::GetDrink,
                                    State::GoToTable,
                                    State::Drink,
                                    State::Pay,
                                    State::LeaveTip};
  std::vector<State> seen;
  for (const auto& [s, t] : road) seen.push_back(s);
  ASSERT_EQ(seen, expected);
  // The figure's own chest up to the end of the meal, the shared fat one from its payment to the door.
  const auto paid = std::find(expected.begin(), expected.end(), State::Pay) - expected.begin();
  std::vector<bool> fatFromTheMeal(expected.size(), false);
  std::fill(fatFromTheMeal.begin() + paid, fatFromTheMeal.end(), true);
  EXPECT_EQ(rounder, fatFromTheMeal);
  // When state i began, so a difference of neighbours is how long the earlier one lasted: 3 is
  // GetPlate, 12 Eat, 13 the first Pay and 18 Drink. The ASSERT on the sequence above keeps these
  // fixed positions valid.
  const auto at = [&](size_t i) { return road[i].second; };
  const double f = FloorWorld::kFrame;
  EXPECT_NEAR(at(4) - at(3), 0.2, 2 * f) << "a plate on the stack: taken at once, on 0.2 s later";
  EXPECT_NEAR(at(13) - at(12), 5, 3 * f) << "pizza and burger, 13: the long meal";
  EXPECT_NEAR(at(14) - at(13), 0.5, 2 * f);
  EXPECT_NEAR(at(19) - at(18), 6.5, 3 * f) << "the drink";
  // Pizza 8 and burger 5: a bill of 13 and a tip of 5 + 4 + 2; then the juice, 4, adds 2 to the tip.
  using Bill = std::pair<int64_t, int64_t>;
  EXPECT_EQ(bills, (std::vector<Bill>{{13, 11}, {4, 13}}));

  // It ate at the first table and left its plate there: the table stays taken until the plate is picked up.
  EXPECT_TRUE(seat->IsReserved());
  EXPECT_EQ(buffet->tables[0].top.GetReadyCount(), 1);
  EXPECT_EQ(buffet->tables[0].top.PeekItem(0)->itemType, ItemType::DirtyPlates);
  EXPECT_TRUE(buffet->barTables[0].seat.IsReserved());
  EXPECT_EQ(buffet->barTables[0].top.GetReadyCount(), 1) << "and at the bar table";
  // The message after << is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

TEST(BuffetCounters, AWellStockedCounterGivesASecondItem) {
  struct Case {
    int onCounter;
    int64_t bill;
  };
  for (const Case& c : {Case{21, 2 * test::BuffetFloor::kPizzaValue}, Case{20, test::BuffetFloor::kPizzaValue}}) {
    FloorWorld floor;
    // No drinks and no burgers, so the first payment covers pizza alone: 2 * 8 = 16 from a counter
    // of 21, 8 from one of 20. The second item needs more than 20 on the counter.
    test::BuffetFloor buffet(floor.world, {.drinks = false, .feedCounters = false});
    ItemSource& pizzas = buffet.pizza->source;
    pizzas.maxItems = 30;
    for (int i = 0; i < c.onCounter; ++i) {
      GameObject& item =
          floor.world.Instantiate(kit::ItemTemplate(ItemType::Pizza), pizzas.transform().position(), Quat{1, 0, 0, 0});
      pizzas.AddItem(*item.GetComponent<Item>(), -1, true);
    }
    const double end = floor.Now() + 10;
    while (buffet.manager->customers.empty() && floor.Now() < end) floor.world.Frame(FloorWorld::kFrame);
    ASSERT_FALSE(buffet.manager->customers.empty());
    BuffetCustomer& first = *buffet.manager->customers.front();
    // -1 means not billed yet: it keeps later payments from overwriting the first, and if nobody
    // pays in time it fails the comparison.
    int64_t bill = -1;
    auto inner = first.stateMachine.OnChange;
    first.stateMachine.OnChange = [&, inner](State s) {
      if (s == State::Pay && bill < 0) bill = first.orderValue;
      inner(s);
    };
    const double payBy = floor.Now() + 90;
    while (bill < 0 && floor.Now() < payBy) floor.world.Frame(FloorWorld::kFrame);
    EXPECT_EQ(bill, c.bill) << c.onCounter << " pizzas on the counter";
  }
}

TEST_F(BuffetTest, ACustomerWhoFindsTheDrinkLineFullGoesStraightToTheTip) {
  Build();
  // A line with no places cannot be joined, so the search for a drink line fails and the next
  // state must be LeaveTip, without a second payment.
  buffet->juice->line.maxCount = 0;
  test::BuffetFloor::Hand(floor.world, buffet->pizza->sink);
  ASSERT_TRUE(RunUntil([&] { return !Manager().customers.empty(); }, 5));
  BuffetCustomer& c = *Manager().customers.front();
  std::vector<State> road;
  auto inner = c.stateMachine.OnChange;
  c.stateMachine.OnChange = [&, inner](State s) {
    road.push_back(s);
    inner(s);
  };
  ASSERT_TRUE(RunUntil([&] { return !road.empty() && road.back() == State::LeaveTip; }, 90));
  EXPECT_EQ(road[road.size() - 2], State::ChooseDrinkLine);
  EXPECT_FALSE(c.drinking);
}

// Many customers through the buffet for three minutes with the staff at work: each is removed once, none stands
// stuck on a walk, every plate stays in the cycle and every bill lies on the floor as money.
TEST_F(BuffetTest, ThreeMinutesOfCustomersAndStaffLoseNoPlateAndNoMoney) {
  Build({.tables = 4, .drinks = false});
  // Each bot: when its machine last changed state, and the longest it went without a change while not idling.
  struct BotWatch {
    StaffBase* bot;
    double lastChange = 0;
    double longestBusy = 0;
  };
  // Held by pointer because each hook keeps a reference to its BotWatch, which has to stay put
  // while the vector grows.
  std::vector<std::unique_ptr<BotWatch>> bots;
  const auto hire = [&]<class BotT>(BotT& bot) {
    floor.world.Frame(FloorWorld::kFrame);  // its machine starts at the next frame
    auto& w = *bots.emplace_back(std::make_unique<BotWatch>(BotWatch{&bot, floor.Now()}));
    auto inner = bot.stateMachine.OnChange;
    bot.stateMachine.OnChange = [&w, inner, this](auto state) {
      w.lastChange = floor.Now();
      inner(state);
    };
  };
  hire(test::BuffetFloor::Hire<BuffetPlateFiller>(floor.world, {-6, 0, 6}, {.type = StaffType::PlatesFiller}));
  hire(test::BuffetFloor::Hire<BuffetTableCleaner>(
      floor.world, {0, 0, -4}, {.type = StaffType::TableCleaner, .autoStacking = {ItemType::DirtyPlates}}));
  hire(test::BuffetFloor::Hire<CommonCookerFiller>(floor.world, {-4, 0, 8}, {.type = StaffType::CookerFiller}));
  hire(test::BuffetFloor::Hire<BuffetFoodFiller>(floor.world, {-2, 0, 7}, {.type = StaffType::BuffetFiller}));

  std::map<uint64_t, int> removals;
  Hub::on(HubEvent::CustomerRemoved, HubListener(nullptr, 7, [&](const HubPayload& p) {
            if (const auto* c = PayloadObject<BuffetCustomer>(p)) ++removals[c->id()];
          }));
  // Adds up what is picked up at the counters, apart from the customers' own reckoning, so that it
  // can be held against the money thrown. The plate stack is left out, as plates are not billed.
  int64_t billed = 0;
  for (kit::CounterParts* c : {buffet->pizza.get(), buffet->burgers.get(), buffet->juice.get()})
    c->source.OnItemPickup.Add(nullptr, [&billed](Item* item) {
      if (item) billed += static_cast<int64_t>(item->value());
    });

  struct Watch {
    Vec3 at;
    double since;
  };
  std::map<uint64_t, Watch> walking;
  double longestStall = 0;
  const auto watch = [&] {
    for (auto& w : bots) {
      // An idle bot's clock is pushed along to now, so only time spent in one working state
      // counts.
      if (w->bot->carryAnimationController->isIdling) w->lastChange = floor.Now();
      w->longestBusy = std::max(w->longestBusy, floor.Now() - w->lastChange);
    }
    for (const Ref<BuffetCustomer>& ref : Manager().customers) {
      const BuffetCustomer* c = ref.Get();
      if (!c) continue;
      const NavMeshAgent& agent = *c->agent;
      // A customer that is not under way cannot stall: its entry is dropped, and the next walk
      // starts with a fresh clock.
      if (!(agent.isActiveAndEnabled() && agent.hasPath() && !agent.hasArrived() && !agent.isStopped)) {
        walking.erase(c->id());
        continue;
      }
      // try_emplace leaves an existing entry alone, so distance is measured from the last mark and
      // trembling on the spot is no headway. At 0.1 m/s the mark moves after about 3 s, within the
      // limit of 5; at 0.05 m/s it takes 6 s and fails.
      auto [it, fresh] = walking.try_emplace(c->id(), Watch{c->transform().position(), floor.Now()});
      if (!fresh && glm::distance(it->second.at, c->transform().position()) > 0.3f)
        it->second = {c->transform().position(), floor.Now()};
      longestStall = std::max(longestStall, floor.Now() - it->second.since);
    }
  };
  const double end = floor.Now() + 180;
  while (floor.Now() < end) {
    floor.world.Frame(FloorWorld::kFrame);
    watch();
  }
  // The doors close; everyone inside finishes, with the staff still at work.
  Manager().lobbyLineManager->maxCount = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        watch();
        return Manager().customers.empty();
      },
      150))
      << Manager().customers.size() << " customers never left";
  floor.Run(2);  // the last pieces land

  EXPECT_LT(longestStall, 5) << "a walk made no headway for that long";
  for (const auto& w : bots)
    EXPECT_LT(w->longestBusy, 30) << "staff type " << static_cast<int>(w->bot->staffType) << " hung in one state";
  // Four tables aim at 4 * 4 = 16 customers a minute, about 48 in all, so 15 leaves wide room for
  // a slow run.
  EXPECT_GE(removals.size(), 15u) << "customers made it through";
  for (const auto& [customer, times] : removals) EXPECT_EQ(times, 1);
  EXPECT_EQ(buffet->Paid(), billed) << "every bill was paid in full, and no more";
  int plates = 0;
  for (const Item* item : floor.world.FindObjectsOfType<Item>())
    if (item->itemType == ItemType::CleanPlates || item->itemType == ItemType::DirtyPlates) ++plates;
  EXPECT_EQ(plates, test::BuffetFloor::kPlates) << "plates neither vanish nor multiply";
  EXPECT_GT(buffet->line->output.GetAllItemCount() + buffet->pizza->source.GetAllItemCount(), 0)
      << "the cooker filler kept the pizza coming";
  // A table stays taken until its plate is picked up, and the last customers have only just left,
  // so the cleaner needs this time to finish.
  floor.Run(30);
  for (const kit::TableParts& t : buffet->tables) {
    EXPECT_FALSE(t.seat.IsReserved()) << "the cleaner freed every table";
    EXPECT_EQ(t.top.GetAllItemCount(), 0);
  }
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

}  // namespace
}  // namespace ps
