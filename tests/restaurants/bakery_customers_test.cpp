// The bakery's customers and their manager, in a small bakery built from the scene kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "bakery_floor.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "floor/bot_location.h"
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

using State = BakeryCustomerState;

// Runs a small bakery in simulated time and checks first the manager's choices, then whole visits.
// Build comes first, as the other helpers reach through bakery. Tests of the manager close the
// lobby line and create customers by hand, setting their flags; tests of a visit stock the
// counters, then call Follow, which records each state change until the customer is gone. The two
// plain TESTs do without this fixture: one builds a world for each case, the other calls a static
// rule.
class BakeryTest : public ::testing::Test {
 protected:
  void Build(test::BakeryFloor::Options options = {}) {
    bakery = std::make_unique<test::BakeryFloor>(floor.world, options);
    floor.Run(0.6);  // the tables announce themselves
  }
  BakeryCustomerManager& Manager() { return *bakery->manager; }
  void Hand(ItemSink& sink, int count = 1) {
    for (int i = 0; i < count; ++i) test::BuffetFloor::Hand(floor.world, sink);
  }
  // Follows the first customer to arrive: its states with their times, and its bill and tip at each payment.
  Ref<BakeryCustomer> Follow() {
    EXPECT_TRUE(floor.RunUntil([&] { return !Manager().customers.empty(); }, 5));
    BakeryCustomer* first = Manager().customers.front().Get();
    // The handler already in place is kept and called last. The record therefore shows mesh, bill
    // and tip as they stood before the new state's own work began, and the customer still behaves
    // as usual.
    auto inner = first->stateMachine.OnChange;
    first->stateMachine.OnChange = [this, first, inner](State s) {
      road.emplace_back(s, floor.Now());
      bodies.push_back(first->meshRenderer->mesh);
      if (s == State::Pay) bills.emplace_back(first->orderValue, first->tipValue);
      inner(s);
    };
    // The Ref turns false once the customer is destroyed, which is how the tests below notice that
    // it has left.
    return Ref<BakeryCustomer>(first);
  }
  std::vector<State> Seen() const {
    std::vector<State> seen;
    for (const auto& [s, t] : road) seen.push_back(s);
    return seen;
  }

  // Declared before bakery, so it is destroyed after it: the floor plan points into this world.
  FloorWorld floor;
  std::unique_ptr<test::BakeryFloor> bakery;
  // Grows in step with bodies, one entry for each state change, so one index fits both; bills
  // grows only at Pay.
  std::vector<std::pair<State, double>> road;
  std::vector<Mesh> bodies;  // the body it wore as each state began
  std::vector<std::pair<int64_t, int64_t>> bills;
};

// ---------------------------------------------------------------- the manager

TEST_F(BakeryTest, TheLobbyWaitsForFreeTablesAndForRoomInTheCoffeeLine) {
  Build();
  Manager().lobbyLineManager->maxCount = 0;  // nobody arrives by themselves
  ASSERT_EQ(Manager().tables.size(), 3u);
  EXPECT_FLOAT_EQ(Manager().GetTargetCustomersPerMinute(), 12);

  std::vector<BakeryCustomer*> inside;
  // With coffee in hand these three don't count towards the coffee line, which leaves the tables
  // as the only limit. Free tables must outnumber the customers without one: 3 > 3 fails, 2 > 2
  // fails, 3 > 2 passes.
  for (int i = 0; i < 3; ++i) {
    inside.push_back(Manager().CreateCustomer());
    inside.back()->hasEntered = true;
    inside.back()->hasCoffee = true;
  }
  EXPECT_FALSE(Manager().CanTakeCustomer()) << "3 free tables for 3 customers without one";
  // The customer's flag and the table's reservation are separate, so each is set by hand and moves
  // its own side of the comparison.
  inside[0]->hasReservedTable = true;
  Manager().tables[0]->Reserve();
  EXPECT_FALSE(Manager().CanTakeCustomer()) << "2 free for 2";
  Manager().tables[0]->Release();
  EXPECT_TRUE(Manager().CanTakeCustomer()) << "3 free for 2";

  // Tables enough, but as many guests without coffee as the coffee line holds.
  for (int i = 0; i < 30; ++i) bakery->tables.push_back(kit::Table(floor.world, {.at = {.position = {0, 0, -30}}}));
  floor.Run(0.6);
  const int places = Manager().coffeeLineManager->maxCount;
  for (BakeryCustomer* c : inside) c->hasCoffee = false;
  // The three already inside count as well, so the loop starts at 3 and ends with exactly as many
  // guests without coffee as there are places. One coffee handed out below brings that to one
  // fewer, and the lobby opens again.
  for (int i = 3; i < places; ++i) Manager().CreateCustomer()->hasEntered = true;
  EXPECT_FALSE(Manager().CanTakeCustomer()) << places << " guests wait for coffee";
  inside[1]->hasCoffee = true;
  EXPECT_TRUE(Manager().CanTakeCustomer());

  for (const kit::TableParts& t : bakery->tables) t.seat.Reserve();
  EXPECT_EQ(Manager().GetFreeTable(), nullptr);
  EXPECT_EQ(floor.errors.back(), "No free tables");
  bakery->tables[2].root.SetActive(false);
  // 3 tables from Build and 30 added make 33, less the one switched off.
  EXPECT_EQ(Manager().tables.size(), 32u) << "a table switched off leaves the list";
}

TEST_F(BakeryTest, FoodLinesAreTriedInOrderFromTheIndexOnAndNeverWrapAround) {
  Build();
  Manager().lobbyLineManager->maxCount = 0;
  LineManager* croissants = &bakery->croissants->line;
  LineManager* donuts = &bakery->donuts->line;
  EXPECT_EQ(Manager().GetFoodLineManager(0), nullptr) << "empty counters: none, no random fallback";

  Hand(bakery->donuts->sink, 2);
  EXPECT_EQ(Manager().GetFoodLineManager(0), donuts) << "the empty croissants are passed by";
  EXPECT_EQ(Manager().GetFoodLineManager(1), donuts);
  Hand(bakery->croissants->sink);
  EXPECT_EQ(Manager().GetFoodLineManager(0), croissants);
  // Index 2 lies past the two lines. The stocked croissants at index 0 are not tried again.
  EXPECT_EQ(Manager().GetFoodLineManager(2), nullptr);

  BakeryCustomer& heading = *Manager().CreateCustomer();
  // A reserved place counts against the stock: 1 croissant less 1 guest leaves nothing to offer,
  // while the 2 donuts have nobody waiting.
  croissants->ReserveQueue(*heading.agent);
  EXPECT_EQ(Manager().GetFoodLineManager(0), donuts) << "one croissant, one guest on the way";
  bakery->donuts->root.SetActive(false);
  EXPECT_EQ(Manager().GetFoodLineManager(0), nullptr) << "closed lines are skipped";
}

TEST_F(BakeryTest, TheIcecreamLineIsOfferedWhileItIsOpenAndHasRoom) {
  Build();
  Manager().lobbyLineManager->maxCount = 0;
  LineManager& line = bakery->icecream->line;
  EXPECT_EQ(Manager().GetIcecreamLineManager(), &line);
  line.maxCount = 0;
  EXPECT_EQ(Manager().GetIcecreamLineManager(), nullptr);
  // Room is given back first, so that the next null comes from the closed counter alone.
  line.maxCount = 5;
  bakery->icecream->root.SetActive(false);
  EXPECT_EQ(Manager().GetIcecreamLineManager(), nullptr);
}

TEST(BakeryPrepopulation, FromLevelTwoGuestsAreSentIntoTheCoffeeLine) {
  struct Case {
    int tables;
    int32_t level;
    size_t created;
  };
  for (const Case& c : {Case{12, 2, 4}, Case{12, 1, 0}, Case{0, 2, 2}}) {
    FloorWorld world;
    world.world.BeginBatch();
    world.world.CreateObject("data").AddComponent<DataHandler>().initialData = InitialData::Load(world.world);
    world.world.CreateObject("saver").AddComponent<GameSaver>();
    auto stats = std::make_shared<CommonLevelStats>();
    stats->saveDataId = "bakeryLevels";
    world.world.CreateObject("game").AddComponent<GameHandler>().commonLevelStats = stats;
    auto& xp = world.world.CreateObject("xp").AddComponent<ExperienceManager>();
    xp.experienceData.resize(5);
    // Levels start at 0, 10, 20, 30 and 40 experience, so 10 * level lands exactly on the wanted
    // level: 20 gives level 2.
    for (int i = 0; i < 5; ++i) xp.experienceData[static_cast<size_t>(i)].experienceNeeded = 10 * i;
    world.world.EndBatch();
    stats->Initialize();
    stats->SetExperience(10 * c.level, xp.GetLevel(10 * c.level), "");
    ASSERT_EQ(xp.GetLevel(), c.level);
    // Built only after the level is set, because prepopulation depends on it.
    test::BakeryFloor floorPlan(world.world, {.tables = c.tables, .prePopulate = true});
    // With the lobby line closed, every customer counted below comes from prepopulation.
    floorPlan.manager->lobbyLineManager->maxCount = 0;
    world.Run(1.5);
    BakeryCustomerManager& m = *floorPlan.manager;
    ASSERT_EQ(m.tables.size(), static_cast<size_t>(c.tables));
    ASSERT_EQ(m.customers.size(), c.created) << c.tables << " tables at level " << c.level;
    for (const Ref<BakeryCustomer>& customer : m.customers) {
      EXPECT_TRUE(customer->hasEntered);
      EXPECT_FALSE(customer->hasCoffee);
      EXPECT_EQ(customer->currentLinemanager.Get(), &floorPlan.coffee->line) << "walking into the coffee line";
    }
    EXPECT_EQ(floorPlan.coffee->line.GetWaitingCount(), static_cast<int>(c.created));
  }
}

TEST(BakeryCustomerRules, TheMealLastsThreeSecondsOrSixFromTenRewardModifiersOn) {
  struct Case {
    int64_t bill;
    double modifier;
    float seconds;
  };
  // The modifier counts as a whole number: 300 at 30.9 is still 300 / 30 = 10 and gives the long
  // meal, while 299 at 30 falls just short. A modifier of 0.5 becomes 0 and gives the short meal,
  // however large the bill, and so does a negative bill.
  for (const Case& c : {Case{299, 30, 3}, Case{300, 30, 6}, Case{300, 30.9, 6}, Case{5000, 0.5, 3}, Case{-400, 30, 3},
                        Case{9000, 30, 6}})
    EXPECT_FLOAT_EQ(BakeryCustomer::EatSeconds(c.bill, c.modifier), c.seconds) << c.bill << " at " << c.modifier;
}

// ---------------------------------------------------------------- the road

TEST_F(BakeryTest, AFullVisitCoffeeFoodTableMealPaymentIcecreamAndOut) {
  Build();
  // One item on each counter. After the croissant and the donut the third ChooseFoodLine finds
  // nothing, which sends the guest to a table.
  Hand(bakery->coffee->sink);
  Hand(bakery->croissants->sink);
  Hand(bakery->donuts->sink);
  Hand(bakery->icecream->sink);
  Ref<BakeryCustomer> watched = Follow();
  ASSERT_TRUE(floor.RunUntil([&] { return !watched; }, 120)) << "the customer left";

  const std::vector<State> expected{State::Begin,
                                    State::GetCoffee,
                                    State::ChooseFoodLine,
                                    State::GetFood,
                                    State::ChooseFoodLine,
                                    State::GetFood,
                                    State::ChooseFoodLine,
                                    State::GoToTable,
                                    State::DrinkAndEat,
                                    State::Pay,
                                    State::ChooseIcecreamLine,
                                    State::GetIcecream,
                                    State::Pay,
                                    State::LeaveTip,
                                    State::Leave,
                                    State::End};
  ASSERT_EQ(Seen(), expected);
  // The figure's own chest up to the end of the meal, the shared fat one from its payment to the door.
  const Mesh fat = floor.world.Get<ModelLibrary>().FatChest();
  // The first Pay, at index 9. Bodies are recorded before a state's own work, so the fat chest
  // must already be on when the meal ends.
  const auto paid = std::find(expected.begin(), expected.end(), State::Pay) - expected.begin();
  for (size_t i = 0; i < bodies.size(); ++i)
    EXPECT_EQ(bodies[i] == fat, static_cast<std::ptrdiff_t>(i) >= paid) << "as state " << i << " began";
  EXPECT_TRUE(bodies.front() && bodies.front() != fat);
  // Coffee 3, croissant 7 and donut 5: a bill of 15 and a tip of 5 + 1 + 3 + 2; then the ice cream, 4, adds 2.
  using Bill = std::pair<int64_t, int64_t>;
  // The bill starts afresh after the first payment, but the tip runs on: 11 + 2 = 13.
  EXPECT_EQ(bills, (std::vector<Bill>{{15, 11}, {4, 13}}));
  floor.Run(2);
  // Paid sums the active money pieces of the pool. The tip of 13 is not among them.
  EXPECT_EQ(bakery->Paid(), 15 + 4) << "both payments lie on the floor";
  // Gives the first time a state began, so at(State::Pay) is the payment for the meal and not the
  // one for the ice cream.
  const auto at = [&](State s) {
    for (const auto& [state, t] : road)
      if (state == s) return t;
    return -1.0;
  };
  // No game here: a reward modifier of 1, so the bill of 15 is a long meal.
  EXPECT_NEAR(at(State::Pay) - at(State::DrinkAndEat), 0.3 + 3.5 + 6, 4 * FloorWorld::kFrame)
      << "onto the table, the coffee, the meal";

  // It left its cup on the table, which stays taken until the cup is picked up.
  EXPECT_TRUE(bakery->tables[0].seat.IsReserved() || bakery->tables[1].seat.IsReserved() ||
              bakery->tables[2].seat.IsReserved());
  // Which table the guest picked is left open; the count shows that just one is taken and holds
  // the cup.
  int cups = 0;
  for (kit::TableParts& t : bakery->tables)
    if (t.seat.IsReserved()) {
      ASSERT_EQ(t.top.GetReadyCount(), 1);
      EXPECT_EQ(t.top.PeekItem(0)->itemType, ItemType::DirtyCup);
      ++cups;
    }
  EXPECT_EQ(cups, 1);
  EXPECT_EQ(bakery->icecream->source.GetAllItemCount(), 0) << "the ice cream went out with the guest";
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

TEST_F(BakeryTest, WithNothingOnTheCountersTheCoffeeAloneIsDrunkAndPaid) {
  // The closed ice-cream line makes ChooseIcecreamLine pass straight on to LeaveTip, so there is
  // one payment only.
  Build({.icecream = false});
  Hand(bakery->coffee->sink);
  Ref<BakeryCustomer> watched = Follow();
  MeshRenderer* body = watched->meshRenderer.Get();
  ASSERT_NE(body, nullptr);
  // A mesh made just for this guest, so that a change of body could not go unnoticed.
  watched->fatMesh = MakeMesh(RoundedBox({1, 1, 1}, 0.1f, 1));
  const Mesh before = body->mesh;
  // Stops at Pay because body belongs to the customer: its mesh has to be compared while the guest
  // still exists.
  ASSERT_TRUE(floor.RunUntil([&] { return watched && watched->stateMachine.GetState() == State::Pay; }, 60));
  EXPECT_EQ(body->mesh, before) << "no meal: the body stays as it was";
  ASSERT_TRUE(floor.RunUntil([&] { return !watched; }, 60));
  const std::vector<State> expected{State::Begin,       State::GetCoffee, State::ChooseFoodLine,     State::GoToTable,
                                    State::DrinkAndEat, State::Pay,       State::ChooseIcecreamLine, State::LeaveTip,
                                    State::Leave,       State::End};
  EXPECT_EQ(Seen(), expected);
  // The tip of 6 is the 5 + 1 that the full visit has before its food adds to it.
  EXPECT_EQ(bills, (std::vector<std::pair<int64_t, int64_t>>{{test::BakeryFloor::kCoffeeValue, 6}}));
  // Index 4 is DrinkAndEat and 5 is Pay: 3.8 seconds for sitting down and the coffee.
  EXPECT_NEAR(road[5].second - road[4].second, 0.3 + 3.5, 4 * FloorWorld::kFrame) << "no meal after the coffee";
}

TEST_F(BakeryTest, ACoffeeLineWithoutASourceSendsTheGuestOutUnpaid) {
  Build();
  // The line itself stays open, so the guest still joins it and fails only on looking for the
  // coffee. It then leaves without passing Pay or LeaveTip.
  bakery->coffee->line.targetObject = nullptr;
  Ref<BakeryCustomer> watched = Follow();
  ASSERT_TRUE(floor.RunUntil([&] { return !watched; }, 60));
  EXPECT_EQ(Seen(), (std::vector<State>{State::Begin, State::GetCoffee, State::Leave, State::End}));
  EXPECT_EQ(floor.errors.front(), "BakeryCustomer: Could not find source for item");
  EXPECT_EQ(bakery->Paid(), 0);
  EXPECT_EQ(bakery->coffee->line.GetWaitingCount(), 0) << "it left the line";
}

}  // namespace
}  // namespace ps
