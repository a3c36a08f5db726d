// The Mexican bar hand on a small floor without customers: a hot-sauce cooker fed from a cup crate and a chili
// crate, the sauce counter, a bar table and a bin. Its three jobs in rotation, what it does with nothing to do,
// a cook job's list, used cups into the bin, and a load it still carries at its check point.
#include "actors/baklava_server.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../restaurants/buffet_floor.h"
#include "actors/drink_staff_manager.h"
#include "actors/mexican_staff_manager.h"
#include "engine/navigation/nav_mesh_source.h"
#include "floor/item_sink.h"
#include "floor/stacker.h"
#include "floor/thrash_bin.h"
#include "floor/worker_conveyor.h"
#include "scenes/kit/cooking_line.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/staff.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/tables.h"
#include "support/floor_world.h"

namespace ps {
namespace {

using State = BaklavaServerState;
constexpr Vec3 kCheckPoint{4, 0, -2};

class BaklavaServerTest : public ::testing::Test {
 protected:
  // `cooker` false: the bar has no cooker yet, nor its crates.
  void Open(bool cooker = true) {
    World& world = floor.world;
    world.BeginBatch();
    world.CreateObject("Ground").AddComponent<NavMeshSource>(NavMeshSource::Kind::Floor, Vec3{0, -0.05f, 0},
                                                             Vec3{40, 0.1f, 40});
    world.EndBatch();
    if (cooker) {
      cups = std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, {{-6, 0, 8}, 180}, "ingredient_crate_clean_cup",
                                                              ItemType::CleanCup, kit::SpawnerStats("TestCups"), "c"));
      chilis = std::make_unique<kit::Spawner>(kit::PlaceSpawner(world, {{-3, 0, 8}, 180}, "ingredient_crate_chili",
                                                                ItemType::Chili, kit::SpawnerStats("TestChili"), "h"));
      line = std::make_unique<kit::CookingLine>(
          kit::PlaceCookingLine(world, {{2, 0, 8}, 180}, {{ItemType::CleanCup, 1}, {ItemType::Chili, 1}},
                                ItemType::Hotsauce, kit::CookingLineStats("TestSauceLine", 2)));
    }
    counter = std::make_unique<kit::CounterParts>(
        kit::Counter(world, {.item = ItemType::Hotsauce, .at = {.position = {6, 0, 3}}}));
    barTable = std::make_unique<kit::TableParts>(kit::Table(world, {.at = {.position = {8, 0, -6}, .yaw = 180},
                                                                    .type = BotLocationType::BarTable,
                                                                    .leftDish = ItemType::DirtyCup}));
    bin = &kit::PlaceBin(world, {{-8, 0, 0}});
    world.BeginBatch();
    kit::StaffBoard(world);  // staff take their avoidance priorities from it
    bin->dropZone = kit::Empty(world, "DropZone", {{-8, 0, -1.4f}}).transform();
    auto& bar = world.CreateObject("Bar").AddComponent<DrinkStaffManager>();
    bar.drinkServerCheckPoint = kit::Empty(world, "BarPoint", {kCheckPoint}).transform();
    bar.drinkTableSources.emplace_back(barTable->top);
    board = &world.CreateObject("Sauce").AddComponent<MexicanStaffManager>();
    if (cooker) {
      board->incredientsSources = {Ref<ConveyorSource>(cups->station), Ref<ConveyorSource>(chilis->station)};
      board->baklavaCooker = line->station;
    }
    board->baklavaSink = counter->sink;
    board->thrashBin = *bin;
    bin->sink->OnItemAdded.Add(bin, [this](Item*) { ++binned; });
    world.EndBatch();
    floor.Run(1.6);  // the navigation mesh is built and the piles' triggers come on
  }
  BaklavaServer& Hire(int capacity = 2) {
    return test::BuffetFloor::Hire<BaklavaServer>(
        floor.world, kCheckPoint,
        {.type = StaffType::DrinkFiller, .capacity = capacity, .autoStacking = {ItemType::DirtyCup}});
  }
  // Every state the bot's machine is set to, with its rotation counter and its list of ingredients then.
  struct Entry {
    State state;
    int32_t choosingIndex;
    std::vector<ItemType> itemsTypes;
  };
  void Record(BaklavaServer& bot) {
    floor.world.Frame(FloorWorld::kFrame);  // a hired bot starts its machine at the next frame
    auto inner = bot.stateMachine.OnChange;
    BaklavaServer* b = &bot;
    bot.stateMachine.OnChange = [this, b, inner](State s) {
      log.push_back({s, b->choosingIndex, b->itemsTypes});
      inner(s);
    };
  }
  // The first state after each job choice, in order.
  std::vector<State> JobsTaken() const {
    std::vector<State> jobs;
    for (size_t i = 0; i + 1 < log.size(); ++i)
      if (log[i].state == State::ChooseTask) jobs.push_back(log[i + 1].state);
    return jobs;
  }
  size_t Count(State s) const {
    size_t n = 0;
    for (const Entry& e : log) n += e.state == s;
    return n;
  }

  FloorWorld floor;
  std::unique_ptr<kit::Spawner> cups, chilis;
  std::unique_ptr<kit::CookingLine> line;
  std::unique_ptr<kit::CounterParts> counter;
  std::unique_ptr<kit::TableParts> barTable;
  ThrashBin* bin = nullptr;
  MexicanStaffManager* board = nullptr;
  int binned = 0;
  std::vector<Entry> log;
};

TEST_F(BaklavaServerTest, WithNothingToDoItIdlesAtItsPointAdvancingTheRotationAtEveryTry) {
  Open(/*cooker=*/false);
  BaklavaServer& bot = Hire();
  Record(bot);
  ASSERT_TRUE(floor.RunUntil([&] { return bot.stateMachine.GetState() == State::ChooseTask; }, 10));
  floor.Run(0.5);  // the walk ends within reach of the point, and the agent settles on it
  const Vec3 standing = bot.transform().position();
  const int32_t before = bot.choosingIndex;
  floor.Run(5);
  // One try at once, then one every 0.5 s.
  EXPECT_GE(bot.choosingIndex - before, 9);
  EXPECT_LE(bot.choosingIndex - before, 11);
  EXPECT_TRUE(bot.itemsTypes.empty());
  EXPECT_EQ(bot.stateMachine.GetState(), State::ChooseTask) << "no job was taken";
  EXPECT_LT(glm::distance(bot.transform().position(), standing), 0.05f) << "no walking";
}

// Its last job done, the bar hand waits at its point: waiting by the bin or the cooker, where it last worked, it
// held off for good another bar hand come to work there.
TEST_F(BaklavaServerTest, ItsLastJobDoneItWaitsAtItsPointNotWhereItWorked) {
  Open(/*cooker=*/false);
  test::PutItems(floor.world, barTable->top, ItemType::DirtyCup, 1);
  BaklavaServer& bot = Hire();
  ASSERT_TRUE(floor.RunUntil([&] { return binned == 1; }, 30)) << "the cup into the bin";
  const float atTheBin = glm::distance(bot.transform().position(), kCheckPoint);
  floor.Run(8);
  EXPECT_EQ(bot.stateMachine.GetState(), State::ChooseTask) << "still waiting for a job";
  EXPECT_LT(glm::distance(bot.transform().position(), kCheckPoint), 1.8f)
      << "it stayed by the bin, " << atTheBin << " m from its point";
}

// With every job open the rotation decides: serve on the first try after the start, then clean, then cook.
TEST_F(BaklavaServerTest, TheJobsTakeTurnsServeCleanCookAndEachDoesItsWork) {
  Open();
  test::PutItems(floor.world, *line->station.source, ItemType::Hotsauce, 2);
  test::PutItems(floor.world, barTable->top, ItemType::DirtyCup, 2);
  BaklavaServer& bot = Hire(2);
  Record(bot);
  ASSERT_TRUE(floor.RunUntil([&] { return JobsTaken().size() >= 3; }, 90));
  const std::vector<State> jobs = JobsTaken();
  EXPECT_EQ(jobs[0], State::GoToFoodSource);
  EXPECT_EQ(jobs[1], State::ChooseTableSource);
  EXPECT_EQ(jobs[2], State::GoToIncredients);
  EXPECT_GE(counter->source.GetAllItemCount(), 2) << "the ready sauce went to the counter";
  EXPECT_EQ(barTable->top.GetAllItemCount(), 0) << "the table was cleared";
  EXPECT_TRUE(floor.RunUntil([&] { return binned == 2; }, 3)) << "its cups went into the bin";
  // The cook job lists the cooker's two inputs, in their order, and only those.
  for (const Entry& e : log)
    if (e.state == State::GoToIncredients && e.itemsTypes.size() == 2) {
      EXPECT_EQ(e.itemsTypes, (std::vector<ItemType>{ItemType::CleanCup, ItemType::Chili}));
      break;
    }
  EXPECT_TRUE(floor.RunUntil(
      [&] { return line->station.source->GetAllItemCount() > 0 || counter->source.GetAllItemCount() > 2; }, 60))
      << "the cups and chilis it fetched were cooked into sauce";
  EXPECT_TRUE(floor.errors.empty()) << floor.errors.front();
  EXPECT_FALSE(floor.Warned("Bar server has items in stack"));
}

TEST_F(BaklavaServerTest, ALoadStillCarriedAtItsPointIsThrownAwayWithAWarning) {
  Open();
  BaklavaServer& bot = Hire(2);
  GameObject& cup =
      floor.world.Instantiate(kit::ItemTemplate(ItemType::DirtyCup), bot.transform().position(), Quat{1, 0, 0, 0});
  bot.gameObject().GetComponent<Stacker>()->AddItemToStack(*cup.GetComponent<Item>());
  Record(bot);
  ASSERT_TRUE(floor.RunUntil([&] { return Count(State::DropDirtyCups) > 0; }, 30));
  // Its first walk, to the check point, began before the recording: the bin is the next.
  EXPECT_EQ(log.front().state, State::GoToThrashBin);
  EXPECT_EQ(Count(State::ChooseTask), 0u) << "no job before the load is gone";
  EXPECT_TRUE(floor.Warned("Bar server has items in stack"));
  ASSERT_TRUE(floor.RunUntil([&] { return bot.stateMachine.GetState() == State::ChooseTask; }, 5));
  EXPECT_TRUE(floor.RunUntil([&] { return binned == 1; }, 3));
  EXPECT_EQ(bot.gameObject().GetComponent<Stacker>()->GetAllItemCount(), 0);
}

TEST_F(BaklavaServerTest, TheBoardAnswersTheFirstSpawnerOfAKindAndLogsAKindNobodyMakes) {
  Open();
  EXPECT_EQ(board->GetIncredientSourceWithType(ItemType::Chili), &chilis->station);
  EXPECT_EQ(board->GetIncredientSourceWithType(ItemType::CleanCup), &cups->station);
  EXPECT_EQ(board->GetIncredientSourceWithType(ItemType::Lime), nullptr);
  ASSERT_EQ(floor.errors.size(), 1u);
  EXPECT_EQ(floor.errors.front(), "No ConveyorSource found with item type Lime");
}

}  // namespace
}  // namespace ps
