// The bakery's staff board and its two own bots, the coffee filler and the ice-cream server, in a small bakery
// without customers.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../restaurants/bakery_floor.h"
#include "actors/bakery_coffee_filler.h"
#include "actors/bakery_icecream_server.h"
#include "floor/drink_filler.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "support/floor_world.h"

namespace ps {
namespace {

TEST(BakeryStaffBoard, RotationsSkipInactiveEntriesAndAnswerNoneWhenNothingIsActive) {
  FloorWorld floor;
  World& world = floor.world;
  world.BeginBatch();
  auto& board = world.CreateObject("Board").AddComponent<BakeryStaffManager>();
  std::vector<ItemSource*> sources;
  for (const char* name : {"A", "B", "C"}) {
    sources.push_back(&world.CreateObject(name).AddComponent<ItemSource>());
    board.coffeeSources.emplace_back(*sources.back());
  }
  std::vector<ConveyorTransformer*> makers;
  for (const char* name : {"M0", "M1"}) {
    GameObject& maker = world.CreateObject(name);
    auto& station = maker.AddComponent<ConveyorTransformer>();
    station.source = world.CreateObject("Output", &maker.transform()).AddComponent<ItemSource>();
    makers.push_back(&station);
    board.icecreamCookers.emplace_back(station);
  }
  world.EndBatch();

  sources[0]->gameObject().SetActive(false);
  std::vector<ItemSource*> answered;
  for (int i = 0; i < 4; ++i) answered.push_back(board.GetNextCoffeeSource());
  EXPECT_EQ(answered, (std::vector<ItemSource*>{sources[1], sources[2], sources[1], sources[2]}));

  EXPECT_EQ(board.GetNextIcecreamMaker(), makers[0]);
  EXPECT_EQ(board.GetNextIcecreamMaker(), makers[1]);
  EXPECT_EQ(board.GetNextIcecreamSource(), makers[0]->source.Get()) << "the outputs keep their own turn";

  // An active maker whose output is switched off is filled but not emptied.
  makers[1]->source->gameObject().SetActive(false);
  EXPECT_EQ(board.GetNextIcecreamMaker(), makers[0]);
  EXPECT_EQ(board.GetNextIcecreamMaker(), makers[1]);
  EXPECT_EQ(board.GetNextIcecreamSource(), makers[0]->source.Get());
  EXPECT_EQ(board.GetNextIcecreamSource(), makers[0]->source.Get());

  for (ItemSource* s : sources) s->gameObject().SetActive(false);
  EXPECT_EQ(board.GetNextCoffeeSource(), nullptr) << "one lap, then none";
  board.icecreamCookers.clear();
  EXPECT_EQ(board.GetNextIcecreamMaker(), nullptr);
  EXPECT_EQ(board.GetNextIcecreamSource(), nullptr);
}

class BakeryStaffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bakery = std::make_unique<test::BakeryFloor>(floor.world);
    bakery->manager->lobbyLineManager->maxCount = 0;  // no customers
    floor.Run(1.6);                                   // the navigation mesh is built and the piles' triggers come on
  }
  template <class BotT>
  BotT& Hire(int capacity) {
    BotT& bot =
        test::BuffetFloor::Hire<BotT>(floor.world, {0, 0, 6}, {.type = StaffType::DrinkFiller, .capacity = capacity});
    floor.world.Frame(FloorWorld::kFrame);  // a hired bot starts its machine at the next frame
    return bot;
  }
  void Put(ItemSource& source, ItemType type, int count) { test::PutItems(floor.world, source, type, count); }

  FloorWorld floor;
  std::unique_ptr<test::BakeryFloor> bakery;
};

TEST_F(BakeryStaffTest, TheCoffeeFillerTakesTurnsBetweenCoffeeAndCupsStartingWithCoffee) {
  // Coffee is there whenever the bot chooses, and cups are laid out on the washer's tray.
  Put(bakery->machine->output, ItemType::Coffee, 4);
  Put(bakery->washer->output, ItemType::CleanCup, 4);
  using S = BakeryCoffeeFillerState;
  BakeryCoffeeFiller& bot = Hire<BakeryCoffeeFiller>(2);
  std::vector<S> tasks;
  auto inner = bot.stateMachine.OnChange;
  S previous = S::Begin;
  bot.stateMachine.OnChange = [&, inner](S s) {
    if (previous == S::ChooseTask) tasks.push_back(s);
    previous = s;
    inner(s);
  };
  ASSERT_TRUE(floor.RunUntil([&] { return tasks.size() >= 4; }, 120));
  EXPECT_EQ(
      std::vector<S>(tasks.begin(), tasks.begin() + 4),
      (std::vector<S>{S::ValidateCoffeeSource, S::ValidateCupSource, S::ValidateCoffeeSource, S::ValidateCupSource}));
  EXPECT_GT(bakery->coffee->source.GetAllItemCount(), 0) << "coffee reached the counter";
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

TEST_F(BakeryStaffTest, WithoutCupsToCarryTheCoffeeFillerChoosesCoffeeEveryTime) {
  using S = BakeryCoffeeFillerState;
  BakeryCoffeeFiller& bot = Hire<BakeryCoffeeFiller>(1);
  std::vector<S> tasks;
  auto inner = bot.stateMachine.OnChange;
  S previous = S::Begin;
  bot.stateMachine.OnChange = [&, inner](S s) {
    if (previous == S::ChooseTask) tasks.push_back(s);
    previous = s;
    inner(s);
  };
  // The machine's own three cups are poured one after another; nothing is ever on the washer's tray.
  const auto onCounter = [&] { return bakery->coffee->source.GetAllItemCount(); };
  ASSERT_TRUE(floor.RunUntil([&] { return onCounter() == 3; }, 120)) << "every cup the machine held is served";
  ASSERT_GE(tasks.size(), 3u);
  for (S task : tasks) EXPECT_EQ(task, S::ValidateCoffeeSource);
}

TEST_F(BakeryStaffTest, AHalfLoadOfCoffeeGoesStraightToTheCounterAndWaitsThereForRoom) {
  // The machine stands still with two coffees ready; the counter is full.
  bakery->machine->station.SetEnabled(false);
  ItemSource& ready = bakery->machine->output;
  ASSERT_LE(ready.GetAllItemCount(), 2);
  Put(ready, ItemType::Coffee, 2 - ready.GetAllItemCount());
  ItemSource& counter = bakery->coffee->source;
  counter.maxItems = 0;
  using S = BakeryCoffeeFillerState;
  BakeryCoffeeFiller& bot = Hire<BakeryCoffeeFiller>(4);
  std::vector<S> afterPickUp;
  auto inner = bot.stateMachine.OnChange;
  S previous = S::Begin;
  bot.stateMachine.OnChange = [&, inner](S s) {
    if (previous == S::GetCoffee) afterPickUp.push_back(s);
    previous = s;
    inner(s);
  };
  ASSERT_TRUE(floor.RunUntil([&] { return !afterPickUp.empty(); }, 60));
  EXPECT_EQ(afterPickUp.front(), S::ChooseCoffeeSink) << "two of four is not full: no look at other sources";
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 2);

  floor.Run(3);
  EXPECT_EQ(bot.stateMachine.GetState(), S::ChooseCoffeeSink) << "it waits for room with its load";
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 2);

  counter.maxItems = 1;
  ASSERT_TRUE(floor.RunUntil([&] { return counter.GetAllItemCount() == 1; }, 30));
  floor.Run(2);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 1) << "one place opened, one coffee went in";
  counter.maxItems = 4;
  ASSERT_TRUE(floor.RunUntil([&] { return counter.GetAllItemCount() == 2; }, 30));
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

TEST_F(BakeryStaffTest, TheIcecreamServerFillsAMakerWithWhatItTakesAndServesWhatComesOut) {
  // One maker with three free places; the other stays closed.
  bakery->makers[1]->station.gameObject().SetActive(false);
  ItemSink& coneTray = bakery->makers[0]->input;
  coneTray.maxCapacity = 3;
  Put(bakery->cones->output, ItemType::IcecreamCone, 6);
  using S = BakeryIcecreamServerState;
  BakeryIcecreamServer& bot = Hire<BakeryIcecreamServer>(4);
  int carriedToMaker = -1;
  std::vector<S> states;
  auto inner = bot.stateMachine.OnChange;
  bot.stateMachine.OnChange = [&, inner](S s) {
    if (s == S::GoToCookerSink && carriedToMaker < 0) carriedToMaker = bot.stacker->GetAllItemCount();
    states.push_back(s);
    inner(s);
  };
  ASSERT_TRUE(floor.RunUntil([&] { return bakery->icecream->source.GetAllItemCount() > 0; }, 90));
  EXPECT_EQ(carriedToMaker, 3) << "as many cones as the maker had room for, not its capacity of four";
  const auto first = [&](S s) {
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i] == s) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(first(S::DropIncredients), first(S::ChooseIcecreamSource));
  EXPECT_LT(first(S::ChooseIcecreamSource), first(S::GoToIcecreamSource)) << "it waited there for the ice cream";
  EXPECT_LT(first(S::GetIcecream), first(S::DropIcecream));
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

TEST_F(BakeryStaffTest, MakersFullOfConesWithIcecreamWaitingAreEmptiedFirst) {
  // Both makers are stuffed with cones and their outputs are full, and they stand still (as a maker does while its
  // output is full): no maker takes a cone until ice cream is served. An empty-handed server must not wait for a
  // free cone place for ever.
  for (auto& maker : bakery->makers) {
    maker->station.SetEnabled(false);
    maker->output.maxItems = 2;
    maker->input.maxCapacity = 2;
    Put(maker->output, ItemType::IceCream, 2);
    for (int i = 0; i < 2; ++i) test::BuffetFloor::Hand(floor.world, maker->input);
  }
  floor.Run(1);
  Hire<BakeryIcecreamServer>(2);
  ASSERT_TRUE(floor.RunUntil([&] { return bakery->icecream->source.GetAllItemCount() >= 2; }, 90))
      << "the waiting ice cream reached the counter";
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
}

}  // namespace
}  // namespace ps
