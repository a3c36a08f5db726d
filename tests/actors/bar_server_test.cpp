// The bar server in a small buffet without customers, with a beer tap in the kitchen and a beer counter: its
// three rounds in their order, what it does with nothing to do, and a short pick-up of clean cups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "../restaurants/buffet_floor.h"
#include "actors/buffet_bar_server.h"
#include "actors/drink_staff_manager.h"
#include "floor/stacker.h"
#include "scenes/kit/kit.h"
#include "support/floor_world.h"

namespace ps {
namespace {

using State = BuffetBarServerState;
constexpr Vec3 kCheckPoint{12, 0, -2};

class BarServerTest : public ::testing::Test {
 protected:
  // `tap` false: the bar has no tap yet, only an empty counter in its place.
  void Open(bool tap) {
    buffet = std::make_unique<test::BuffetFloor>(floor.world, test::BuffetFloor::Options{.feedCounters = false});
    buffet->manager->lobbyLineManager->maxCount = 0;  // no customers
    // Its stools towards +z, as the buffet stands its bar tables: the server clears it from the free side.
    buffet->barTables.front().root.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), Vec3{0, 1, 0}));
    if (tap) {
      beerTap = std::make_unique<kit::FillStation>(kit::PlaceDrinkFiller(
          floor.world, {{14, 0, 12}, 180}, ItemType::BeerCup, kit::MachineStats("TestTap"), "tap"));
      beers = std::make_unique<kit::CounterParts>(
          kit::Counter(floor.world, {.item = ItemType::BeerCup, .at = {.position = {12, 0, 3}}}));
    }
    floor.world.BeginBatch();
    bar = &floor.world.CreateObject("Bar").AddComponent<DrinkStaffManager>();
    bar->drinkServerCheckPoint = kit::Empty(floor.world, "BarPoint", {kCheckPoint}).transform();
    bar->cleanCupSink = tap ? &beerTap->input : &buffet->juice->sink;
    bar->drinkCupSource = tap ? &beerTap->output : &buffet->juice->source;
    bar->drinkCupSink = tap ? &beers->sink : &buffet->juice->sink;
    bar->drinkTableSources.emplace_back(buffet->barTables.front().top);
    floor.world.EndBatch();
    floor.Run(1.6);  // the navigation mesh is built and the piles' triggers come on
  }
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    return floor.RunUntil(condition, limit);
  }
  void Put(ItemSource& source, ItemType type, int count) { test::PutItems(floor.world, source, type, count); }
  BuffetBarServer& Hire(int capacity = 2) {
    return test::BuffetFloor::Hire<BuffetBarServer>(
        floor.world, kCheckPoint,
        {.type = StaffType::DrinkFiller, .capacity = capacity, .autoStacking = {ItemType::DirtyCup}});
  }
  // Every state the server's machine is set to, with the time and what is left on the bar table then.
  struct Entry {
    State state;
    double time;
    int onTable;
    int tableCursor;  // the bar board's round robin
  };
  void Record(BuffetBarServer& bot) {
    floor.world.Frame(FloorWorld::kFrame);  // a hired bot starts its machine at the next frame
    auto inner = bot.stateMachine.OnChange;
    bot.stateMachine.OnChange = [this, inner](State s) {
      log.push_back({s, floor.Now(), Table().GetAllItemCount(), bar->drinkTableSourcesIndex});
      inner(s);
    };
  }
  ItemSource& Table() { return buffet->barTables.front().top; }
  std::vector<State> States() const {
    std::vector<State> states;
    for (const Entry& e : log) states.push_back(e.state);
    return states;
  }
  size_t Find(State state, size_t from = 0) const {
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].state == state) return i;
    return log.size();
  }

  FloorWorld floor;
  std::unique_ptr<test::BuffetFloor> buffet;
  std::unique_ptr<kit::FillStation> beerTap;
  std::unique_ptr<kit::CounterParts> beers;
  DrinkStaffManager* bar = nullptr;
  std::vector<Entry> log;
};

TEST_F(BarServerTest, WithNothingToDoItGoesThroughTheRoundsWithoutWalkingTryingTenTablesEachTime) {
  Open(false);
  BuffetBarServer& bot = Hire();
  Record(bot);
  ASSERT_TRUE(RunUntil([&] { return Find(State::ChooseDirtyCupSource) < log.size(); }, 10)) << "at its point";
  const Vec3 standing = bot.transform().position();
  floor.Run(4);
  const size_t first = Find(State::ChooseDirtyCupSource);
  ASSERT_GE(log.size(), first + 7);
  const std::vector<State> round{State::ChooseDirtyCupSource, State::ChooseCleanCupSource, State::ChooseDrinkCup};
  for (size_t i = first; i + 1 < log.size(); ++i) {
    EXPECT_EQ(log[i].state, round[(i - first) % 3]) << "entry " << i;
    if (log[i].state != State::ChooseDirtyCupSource) continue;
    // Two frames, then ten waits of 0.1 s, each ending on the first whole frame past it.
    const double spent = log[i + 1].time - log[i].time;
    EXPECT_GE(spent, 2 * FloorWorld::kFrame + 1.0 - 1e-6);
    EXPECT_LE(spent, 2 * FloorWorld::kFrame + 10 * (0.1 + FloorWorld::kFrame) + 1e-6);
    EXPECT_EQ(log[i + 1].tableCursor - log[i].tableCursor, 11) << "ten tables looked at and one more drawn";
  }
  EXPECT_LT(glm::distance(bot.transform().position(), standing), 0.05f) << "no walking";
}

TEST_F(BarServerTest, UsedCupsGoToTheWasherTwoATripAndTheRestWaitForTheCleanCupAndDrinkRounds) {
  Open(true);
  Put(Table(), ItemType::DirtyCup, 4);
  BuffetBarServer& bot = Hire(2);
  Record(bot);
  ASSERT_TRUE(RunUntil([&] { return Table().GetAllItemCount() == 0; }, 90)) << "the table is cleared in the end";
  ASSERT_TRUE(RunUntil([&] { return Find(State::DropDirtyCups, Find(State::DropDirtyCups) + 1) < log.size(); }, 30));
  const size_t firstDrop = Find(State::DropDirtyCups);
  EXPECT_EQ(log[firstDrop].onTable, 2) << "it takes what it can carry";
  const size_t back = Find(State::GoToDirtyCupSource, firstDrop);
  ASSERT_LT(back, log.size());
  const std::vector<State> states = States();
  const auto between = [&](State s) {
    return std::find(states.begin() + static_cast<long>(firstDrop), states.begin() + static_cast<long>(back), s) !=
           states.begin() + static_cast<long>(back);
  };
  EXPECT_TRUE(between(State::ChooseCleanCupSource));
  EXPECT_TRUE(between(State::ChooseDrinkCup));
  EXPECT_TRUE(between(State::DropDrinkCups)) << "the tap's beers went to the counter meanwhile";
  for (size_t i = 0; i + 1 < log.size(); ++i)
    if (log[i].state == State::DropDrinkCups) EXPECT_EQ(log[i + 1].state, State::ChooseDrinkCup);
  EXPECT_TRUE(bot.stacker->manualOnly || bot.stateMachine.GetState() == State::GoToDirtyCupSource)
      << "it takes by walking in only at a bar table";
  // The four used cups come back as beers: washed, carried to the tap, filled and put on the counter.
  EXPECT_TRUE(RunUntil([&] { return beers->source.GetAllItemCount() >= 7; }, 120))
      << "beers on the counter: " << beers->source.GetAllItemCount();
  EXPECT_FALSE(floor.Warned("Bar server has items in stack"));
}

TEST_F(BarServerTest, AShortPickUpOfCleanCupsLooksForAnotherSourceBeforeDelivering) {
  Open(true);
  Put(buffet->washer->output, ItemType::CleanCup, 1);
  BuffetBarServer& bot = Hire(2);
  Record(bot);
  ASSERT_TRUE(RunUntil([&] { return Find(State::DropCleanCups) < log.size(); }, 40));
  const size_t got = Find(State::GetCleanCups);
  ASSERT_LT(got + 3, log.size());
  EXPECT_EQ(log[got + 1].state, State::ChooseCleanCupSource) << "one cup is less than it can carry";
  EXPECT_EQ(log[got + 2].state, State::GoToCleanCupSink) << "no other source has one: it delivers what it has";
  EXPECT_EQ(log[got + 3].state, State::DropCleanCups);
  EXPECT_TRUE(RunUntil([&] { return log.back().state != State::DropCleanCups; }, 5));
  EXPECT_EQ(log.back().state, State::ChooseDrinkCup);
  EXPECT_EQ(buffet->washer->output.GetAllItemCount(), 0);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 0) << "the cup went into the tap";
}

}  // namespace
}  // namespace ps
