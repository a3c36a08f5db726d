// The plate filler, the table cleaner and the cooker filler at work in a small buffet built from the scene kit,
// with no customers: each bot's job loop, and what it does when there is nothing to do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "../restaurants/buffet_floor.h"
#include "actors/buffet_plate_filler.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_cooker_filler.h"
#include "floor/carry_animation_controller.h"
#include "floor/stacker.h"
#include "support/floor_world.h"

namespace ps {
namespace {

class BuffetStaffTest : public ::testing::Test {
 protected:
  void SetUp() override {
    buffet = std::make_unique<test::BuffetFloor>(floor.world, test::BuffetFloor::Options{.feedCounters = false});
    buffet->manager->lobbyLineManager->maxCount = 0;  // no customers
    floor.Run(1.6);                                   // the tables announce themselves and the piles' triggers come on
  }
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    return floor.RunUntil(condition, limit);
  }
  void Put(ItemSource& source, ItemType type, int count) { test::PutItems(floor.world, source, type, count); }
  // A dirty plate left on a table its customer still holds.
  void Dirty(const kit::TableParts& table) {
    table.seat.Reserve();
    Put(table.top, ItemType::DirtyPlates, 1);
  }
  // Notes every state the bot's machine is set to, with the time.
  template <class BotT, class S>
  void Record(BotT& bot, std::vector<std::pair<S, double>>& log) {
    floor.world.Frame(FloorWorld::kFrame);  // a hired bot starts its machine at the next frame
    auto inner = bot.stateMachine.OnChange;
    bot.stateMachine.OnChange = [this, &log, inner](S s) {
      log.emplace_back(s, floor.Now());
      inner(s);
    };
  }

  FloorWorld floor;
  std::unique_ptr<test::BuffetFloor> buffet;
};

TEST_F(BuffetStaffTest, ThePlateFillerCarriesCleanPlatesToTheStackAndThenIdles) {
  Put(buffet->washer->output, ItemType::CleanPlates, 3);
  auto& bot = test::BuffetFloor::Hire<BuffetPlateFiller>(floor.world, {-6, 0, 6}, {.type = StaffType::PlatesFiller});
  ItemSource& stack = buffet->plates->source;
  ASSERT_TRUE(RunUntil([&] { return stack.GetAllItemCount() == test::BuffetFloor::kPlates + 3; }, 40))
      << "on the stack: " << stack.GetAllItemCount();
  EXPECT_EQ(buffet->washer->output.GetAllItemCount(), 0) << "two, then the last one on its own";
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 0);
  floor.Run(2);
  EXPECT_EQ(bot.stateMachine.GetState(), BuffetPlateFillerState::ChoosePlateSource);
  EXPECT_TRUE(bot.carryAnimationController->isIdling) << "nothing to fetch: it idles";

  // A plate comes out of the washer: the idling filler fetches it.
  Put(buffet->washer->output, ItemType::CleanPlates, 1);
  EXPECT_TRUE(RunUntil([&] { return stack.GetAllItemCount() == test::BuffetFloor::kPlates + 4; }, 30));
}

TEST_F(BuffetStaffTest, AtAFullStackThePlateFillerWaitsASecondAfterItsLastDropAndKeepsTheRest) {
  ItemSource& stack = buffet->plates->source;
  while (stack.GetAllItemCount() < stack.maxItems - 2) test::BuffetFloor::Hand(floor.world, buffet->plates->sink);
  Put(buffet->washer->output, ItemType::CleanPlates, 3);
  auto& bot = test::BuffetFloor::Hire<BuffetPlateFiller>(floor.world, {-6, 0, 6},
                                                         {.type = StaffType::PlatesFiller, .capacity = 3});
  std::vector<std::pair<BuffetPlateFillerState, double>> log;
  Record(bot, log);
  const auto drops = [&] {
    return std::count_if(log.begin(), log.end(),
                         [](const auto& e) { return e.first == BuffetPlateFillerState::DropPlates; });
  };
  ASSERT_TRUE(RunUntil([&] { return drops() >= 3; }, 40));
  EXPECT_EQ(stack.GetAllItemCount(), stack.maxItems);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 1) << "keeps what the stack has no room for";
  // The first drop puts two plates in, 0.2 s apart, and ends a second after the second one; the next puts nothing
  // in and ends a second after it began. Each time the bot draws a stack again. Waits end on whole frames.
  std::vector<double> dropping;
  for (size_t i = 0; i + 1 < log.size(); ++i)
    if (log[i].first == BuffetPlateFillerState::DropPlates) {
      EXPECT_EQ(log[i + 1].first, BuffetPlateFillerState::ChoosePlateSink);
      dropping.push_back(log[i + 1].second - log[i].second);
    }
  ASSERT_GE(dropping.size(), 2u);
  EXPECT_NEAR(dropping[0], 1.2 + 0.05, 0.1) << "two plates in, then a second of waiting from the last drop";
  EXPECT_NEAR(dropping[1], 1.0 + 0.05, 0.1);
}

TEST_F(BuffetStaffTest, TheTableCleanerFreesEveryDirtyTableAndReturnsToItsPointBeforeIdling) {
  Dirty(buffet->tables[1]);
  Dirty(buffet->tables[2]);
  auto& bot = test::BuffetFloor::Hire<BuffetTableCleaner>(
      floor.world, {0, 0, -4}, {.type = StaffType::TableCleaner, .autoStacking = {ItemType::DirtyPlates}});
  std::vector<std::pair<BuffetTableCleanerState, double>> log;
  Record(bot, log);
  const auto clean = [&](const kit::TableParts& t) { return !t.seat.IsReserved() && t.top.GetAllItemCount() == 0; };
  ASSERT_TRUE(RunUntil([&] { return clean(buffet->tables[1]) && clean(buffet->tables[2]); }, 30))
      << "the tables are free for the next customers";
  ASSERT_TRUE(RunUntil([&] { return bot.carryAnimationController->isIdling; }, 30));
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 0);
  EXPECT_TRUE(bot.stacker->manualOnly) << "picks up by walking in only on its way to a table";
  EXPECT_EQ(bot.stateMachine.GetState(), BuffetTableCleanerState::ChooseTableSource);
  std::vector<BuffetTableCleanerState> states;
  for (const auto& e : log) states.push_back(e.first);
  const auto drop = std::find(states.begin(), states.end(), BuffetTableCleanerState::DropPlates);
  ASSERT_NE(drop, states.end());
  ASSERT_NE(drop + 1, states.end());
  EXPECT_EQ(*(drop + 1), BuffetTableCleanerState::GoToCheckPoint) << "back to its point after the delivery";
  // The plates went into the washer, which washes them clean.
  EXPECT_TRUE(RunUntil([&] { return buffet->washer->output.GetAllItemCount() == 2; }, 30));
  EXPECT_FALSE(buffet->tables[0].seat.IsReserved());
}

TEST_F(BuffetStaffTest, TheCleanerPrefersATableNextToItOverTheBoardsTurn) {
  Dirty(buffet->tables[0]);
  auto& bot = test::BuffetFloor::Hire<BuffetTableCleaner>(
      floor.world, {2.5f, 0, -9}, {.type = StaffType::TableCleaner, .autoStacking = {ItemType::DirtyPlates}});
  EXPECT_EQ(bot.CheckNearbyTables(), nullptr) << "the dirty table stands 12.5 away";
  Dirty(buffet->tables[2]);
  Dirty(buffet->tables[1]);
  buffet->board->tableSourcesIndex = 0;  // the board's turn is at the first table
  EXPECT_EQ(bot.CheckNearbyTables(), &buffet->tables[2].top) << "2.5 away, the next one 7.5";
}

TEST_F(BuffetStaffTest, APlateTakenByThePlayerWhileTheCleanerWalksThereSendsItBackToChoosing) {
  Dirty(buffet->tables[0]);
  auto& bot = test::BuffetFloor::Hire<BuffetTableCleaner>(
      floor.world, {8, 0, -4}, {.type = StaffType::TableCleaner, .autoStacking = {ItemType::DirtyPlates}});
  ASSERT_TRUE(RunUntil([&] { return bot.stateMachine.GetState() == BuffetTableCleanerState::GoToTableSource; }, 10));
  floor.Run(0.3);
  ASSERT_EQ(bot.stateMachine.GetState(), BuffetTableCleanerState::GoToTableSource) << "still on its way";
  ASSERT_NE(buffet->tables[0].top.PickUpItem(/*isBot=*/false, 0), nullptr);
  buffet->tables[0].seat.Release();
  EXPECT_TRUE(RunUntil([&] { return bot.stateMachine.GetState() == BuffetTableCleanerState::ChooseTableSource; }, 0.3))
      << "the walk ends at its next look";
  floor.Run(2);
  EXPECT_TRUE(bot.carryAnimationController->isIdling);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 0);
  EXPECT_GT(glm::distance(bot.transform().position(), buffet->tables[0].top.transform().position()), 3)
      << "it turned back well before the table";
}

TEST_F(BuffetStaffTest, TheCookerFillerStocksTheLineUpToItsCapacityAndHoldsTheLineMeanwhile) {
  auto& bot = test::BuffetFloor::Hire<CommonCookerFiller>(floor.world, {-4, 0, 8},
                                                          {.type = StaffType::CookerFiller, .capacity = 3});
  WorkerConveyor& line = buffet->line->station;
  int most = 0;
  bool held = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        most = std::max(most, bot.stacker->GetAllItemCount());
        held = held || (std::count_if(buffet->board->occupiedCookers.begin(), buffet->board->occupiedCookers.end(),
                                      [&](const Ref<WorkerConveyor>& c) { return c.Is(&line); }) == 1 &&
                        buffet->board->freeCookers.empty());
        return buffet->line->output.GetAllItemCount() >= 2;
      },
      90))
      << "tomatoes in, pizza out";
  EXPECT_EQ(most, 3) << "its capacity times the recipe's one tomato";
  EXPECT_TRUE(held);

  // Put away while it holds the line: the line goes back to the board.
  ASSERT_TRUE(RunUntil([&] { return bot.currentCooker.Get() != nullptr; }, 10));
  bot.gameObject().SetActive(false);
  ASSERT_EQ(buffet->board->freeCookers.size(), 1u);
  EXPECT_TRUE(buffet->board->freeCookers.front().Is(&line));
  EXPECT_TRUE(buffet->board->occupiedCookers.empty());
}

TEST_F(BuffetStaffTest, ACookerFillerWithNoLineOpenIdlesAndStartsOnceOneOpens) {
  buffet->line->station.gameObject().SetActive(false);
  auto& bot = test::BuffetFloor::Hire<CommonCookerFiller>(floor.world, {-4, 0, 8}, {.type = StaffType::CookerFiller});
  floor.Run(5);
  EXPECT_EQ(bot.stateMachine.GetState(), CommonCookerFillerState::ChooseCooker);
  EXPECT_TRUE(bot.carryAnimationController->isIdling);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 0);
  buffet->line->station.gameObject().SetActive(true);
  EXPECT_TRUE(RunUntil([&] { return buffet->line->inputs.front()->GetReadyItemCount() > 0; }, 30));
}

}  // namespace
}  // namespace ps
