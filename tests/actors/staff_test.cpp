// Staff bots and their job boards: the boards' round robin over active places, the bot base's walking,
// carrying and levels, the food filler's trip with its timings, and the area prioritizer's shares.
#include "scenes/kit/staff.h"

#include <gtest/gtest.h>

#include <set>

#include "../floor/station_fixture.h"
#include "actors/common_staff_manager.h"
#include "actors/drink_staff_manager.h"
#include "actors/farm_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "floor/carry_animation_controller.h"
#include "floor/stacker.h"
#include "floor/worker_conveyor.h"
#include "framework/game_saver.h"
#include "restaurants/tutorial/tutorial_juice_filler.h"
#include "support/nav_test_scene.h"

namespace ps {
namespace {

// Landed and incoming.
int Held(ItemSink& sink) { return sink.maxCapacity - sink.CanReceiveAmount(); }

class StaffTest : public StationTest {
 protected:
  void SetUp() override {
    board = &Make<CommonStaffManager>("board", [](CommonStaffManager&) {});
  }

  ItemSink& Counter(Vec3 at, int room, ItemType type = ItemType::Juice1) {
    ItemSink& sink = Sink(room, type);
    sink.transform().SetPosition(at);
    return sink;
  }

  // A bot from the kit's template, standing at `at`; not yet put to work.
  TutorialJuiceFiller& Bot(Vec3 at, int capacity = 2) {
    floor.world.BeginBatch();
    GameObject& object = floor.world.Instantiate(
        kit::StaffTemplate<TutorialJuiceFiller>("filler", {.type = StaffType::BuffetFiller, .capacity = capacity}), at,
        Quat{1, 0, 0, 0});
    floor.world.EndBatch();
    return *object.GetComponent<TutorialJuiceFiller>();
  }

  CommonStaffManager* board = nullptr;
};

// ---------------------------------------------------------------- the boards

TEST_F(StaffTest, RoundRobinSkipsInactivePlacesAndNeverSearchesForEver) {
  ItemSink& a = Sink(5);
  ItemSink& b = Sink(5);
  ItemSink& c = Sink(5);
  b.gameObject().SetActive(false);
  board->cleanPlateSink = {Ref<ItemSink>(a), Ref<ItemSink>(b), Ref<ItemSink>(c)};
  std::vector<ItemSink*> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(board->GetNextCleanPlatesSink());
  EXPECT_EQ(drawn, (std::vector<ItemSink*>{&a, &c, &a, &c}));

  // Nothing active: one lap and none, instead of a search without end.
  a.gameObject().SetActive(false);
  c.gameObject().SetActive(false);
  EXPECT_EQ(board->GetNextCleanPlatesSink(), nullptr);
  board->dirtyPlatesSinks.clear();
  EXPECT_EQ(board->GetNextDirtyPlatesSink(), nullptr);
}

TEST_F(StaffTest, TableSourcesWithoutPlatesAnswerNoneAfterOneLapAndOneDraw) {
  std::vector<ItemSource*> tables;
  for (int i = 0; i < 3; ++i) tables.push_back(&Source(4));
  for (ItemSource* t : tables) board->tableSources.emplace_back(t);
  EXPECT_EQ(board->GetNextTableSourceWithPlate(), nullptr);
  EXPECT_EQ(board->tableSourcesIndex, 4);
  tables[1]->AddItem(floor.MakeItem(ItemType::DirtyPlates), -1, true);
  EXPECT_EQ(board->GetNextTableSourceWithPlate(), tables[1]);
}

TEST_F(StaffTest, BarTablesAllOffGiveUpAfterFiftyFurtherDrawsAndAFarmlessKindIsNone) {
  auto& bar = Make<DrinkStaffManager>("bar", [](DrinkStaffManager&) {});
  for (int i = 0; i < 3; ++i) {
    bar.drinkTableSources.emplace_back(&Source(2));
    bar.drinkTableSources.back()->gameObject().SetActive(false);
  }
  EXPECT_EQ(bar.GetNextDrinkTableSource(), bar.drinkTableSources[50 % 3].Get()) << "the last drawn, switched off";
  EXPECT_EQ(bar.drinkTableSourcesIndex, 51);
  EXPECT_NE(floor.errors.back().find("GetNextDrinkTableSource: safetyCount >= 50"), std::string::npos);

  auto& farms = Make<FarmStaffManager>("farms", [](FarmStaffManager&) {});
  EXPECT_EQ(farms.GetSourceWithType(ItemType::Corn), nullptr);
  EXPECT_NE(floor.errors.back().find("No source found for type: Corn"), std::string::npos);
}

// Cooking stations with two inputs of room 7; `stocked` lands that many items in both.
class CookerChoiceTest : public StaffTest {
 protected:
  WorkerConveyor& Station(int stocked) {
    ItemSink& first = Sink(7, ItemType::Tomato);
    ItemSink& second = Sink(7, ItemType::Cheese);
    Fill(first, ItemType::Tomato, stocked);
    Fill(second, ItemType::Cheese, stocked);
    auto& station = Make<WorkerConveyor>("cooker", [&](WorkerConveyor& w) {
      w.sinkSetups = {{.sink = first, .amountNeed = 1}, {.sink = second, .amountNeed = 1}};
    });
    board->allCookers.emplace_back(station);
    return station;
  }
  void Begin() {
    board->freeCookers.clear();
    for (const Ref<WorkerConveyor>& c : board->allCookers) board->freeCookers.push_back(c);
  }
};

TEST_F(CookerChoiceTest, BotsAreSteeredAwayFromAStationWhoseInputsAreMoreThanHalfStocked) {
  WorkerConveyor& full = Station(4);  // 4 of 7: more than half on both
  WorkerConveyor& needy = Station(3);
  Begin();
  TutorialJuiceFiller& a = Bot({0, 0, 0});
  TutorialJuiceFiller& b = Bot({1, 0, 0});
  EXPECT_EQ(board->GetNextFreeCooker(a), &needy) << "though the cursor points at the first";
  EXPECT_EQ(board->GetNextFreeCooker(b), &needy) << "shared once it is held";
  EXPECT_EQ(board->occupiedCookers.size(), 1u);
  EXPECT_EQ(board->occupiedCookers.front().Get(), &needy);
  EXPECT_EQ(board->cookerIndex, 0);
  (void)full;
}

TEST_F(CookerChoiceTest, FreeStationsGoInTurnAndAReleasedOneQueuesAtTheEnd) {
  WorkerConveyor& first = Station(0);
  WorkerConveyor& second = Station(0);
  WorkerConveyor& third = Station(0);
  Begin();
  TutorialJuiceFiller& bot = Bot({0, 0, 0});
  EXPECT_EQ(board->GetNextFreeCooker(bot), &first);
  EXPECT_EQ(board->GetNextFreeCooker(bot), &third) << "the cursor moved on by one in the shorter list";
  board->ReleaseCooker(first);
  ASSERT_EQ(board->freeCookers.size(), 2u);
  EXPECT_EQ(board->freeCookers.back().Get(), &first);
  EXPECT_EQ(board->GetNextFreeCooker(bot), &second);
  EXPECT_EQ(board->GetNextFreeCooker(bot), &first);
  // Every station held and none stocked: a random active one, and the lists stay as they are.
  const auto occupied = board->occupiedCookers.size();
  WorkerConveyor* shared = board->GetNextFreeCooker(bot);
  EXPECT_TRUE(shared == &first || shared == &second || shared == &third);
  EXPECT_EQ(board->occupiedCookers.size(), occupied);
  EXPECT_TRUE(board->freeCookers.empty());
}

TEST_F(StaffTest, PrioritiesAreDistinctUntilTheRecordIsFull) {
  std::set<int> seen;
  for (int i = 0; i < 76; ++i) {
    const int p = board->GetPriority();
    EXPECT_GE(p, 10);
    EXPECT_LE(p, 89);
    seen.insert(p);
  }
  EXPECT_EQ(seen.size(), 76u);
  const int extra = board->GetPriority();  // the record is full: a repeat is allowed, with the warning
  EXPECT_GE(extra, 10);
  EXPECT_LE(extra, 89);
  EXPECT_TRUE(floor.Warned("Agent priories is getting too big"));
  EXPECT_EQ(board->agentPriories.size(), 76u);
}

TEST_F(StaffTest, FoodSinksGoRoundAndTheTwentiethDrawIsAnsweredActiveOrNot) {
  auto& food = Make<FoodFillerStaffManager>("food", [](FoodFillerStaffManager&) {});
  TutorialJuiceFiller& bot = Bot({0, 0, 0});
  std::vector<ItemSink*> sinks;
  for (int i = 0; i < 21; ++i) {
    sinks.push_back(&Sink(5));
    food.foodSinks.emplace_back(sinks.back());
  }
  // Round robin over the active ones.
  sinks[1]->gameObject().SetActive(false);
  EXPECT_EQ(food.GetNextFoodSink(bot), sinks[0]);
  EXPECT_EQ(food.GetNextFoodSink(bot), sinks[2]);

  // Only the 21st is active: the search stops at the 20th draw and answers it.
  for (ItemSink* s : sinks) s->gameObject().SetActive(false);
  sinks[20]->gameObject().SetActive(true);
  food.foodSinkIndex = 0;
  EXPECT_EQ(food.GetNextFoodSink(bot), sinks[19]);
  EXPECT_FALSE(floor.errors.empty());
  EXPECT_NE(floor.errors.back().find("GetNextFoodSink: Safety count reached 0"), std::string::npos);
}

TEST_F(StaffTest, CustomFoodSourcesAreFoundByTheKindTheyMake) {
  auto& food = Make<FoodFillerStaffManager>("food", [](FoodFillerStaffManager&) {});
  ItemSource& apples = Source(4);
  ItemSource& juice = Source(4);
  apples.itemTemplate = floor.ItemTemplate(ItemType::Apple);
  juice.itemTemplate = floor.ItemTemplate(ItemType::Juice2);
  food.customSources = true;
  food.foodSources = {Ref<ItemSource>(apples), Ref<ItemSource>(juice)};
  EXPECT_EQ(food.GetNextFoodSource(ItemType::Juice2), &juice);
  EXPECT_EQ(food.GetNextFoodSource(ItemType::Apple), &apples);
  EXPECT_EQ(food.GetNextFoodSource(ItemType::Pizza), nullptr);
  EXPECT_NE(floor.errors.back().find("No custom food source with item type"), std::string::npos);
}

// ---------------------------------------------------------------- the desk's record

TEST_F(StaffTest, TheHiringRecordReadsItsOwnSlotOrTheOlderOneWithinTheDesksTables) {
  GameSaver& saver = floor.world.CreateObject("saver").AddComponent<GameSaver>();
  // The older record names its counts differently and in another order.
  saver.SetData("Desk", R"({"speedLevel":1,"lastVisitedInLevel":2,"amountHired":3,"capacityLevel":4})");
  // Tables long enough for every count below.
  HiringStats old = *kit::HiringTables("Desk", 5, 5, 5);
  old.Initialize();
  EXPECT_EQ(old.GetStaffHired(), 3);
  EXPECT_EQ(old.GetCapacityUpgrades(), 4);
  EXPECT_EQ(old.GetSpeedUpgrades(), 1);
  EXPECT_EQ(old.GetLastVisitedInLevel(), 2);

  old.SetSpeedUpgrades(2);  // saved at once, in the current slot, with its keys in order
  ASSERT_NE(saver.GetData("v3-Desk"), nullptr);
  EXPECT_EQ(*saver.GetData("v3-Desk"),
            R"({"staffHired":3,"speedUpgrades":2,"capacityUpgrades":4,"lastVisitedInLevel":2})");
  HiringStats reread = *kit::HiringTables("Desk", 5, 5, 5);
  reread.Initialize();
  EXPECT_EQ(reread.GetSpeedUpgrades(), 2);

  // An older record without one of its keys keeps the counts it has.
  saver.SetData("NoVisit", R"({"amountHired":2,"capacityLevel":1,"speedLevel":3})");
  HiringStats noVisit = *kit::HiringTables("NoVisit", 5, 5, 5);
  noVisit.Initialize();
  EXPECT_EQ(noVisit.GetStaffHired(), 2);
  EXPECT_EQ(noVisit.GetCapacityUpgrades(), 1);
  EXPECT_EQ(noVisit.GetSpeedUpgrades(), 3);
  EXPECT_EQ(noVisit.GetLastVisitedInLevel(), 0);

  // An older record that does not parse counts as none.
  saver.SetData("Broken", "{\"amountHired\":");
  HiringStats broken;
  broken.saveDataId = "Broken";
  broken.Initialize();
  EXPECT_EQ(broken.GetStaffHired(), 0);
  EXPECT_EQ(broken.GetCapacityUpgrades(), 0);

  // A damaged record, in either slot, never counts more than the desk sells nor less than nothing.
  saver.SetData("v3-Damaged", R"({"staffHired":1000000,"speedUpgrades":-3,"capacityUpgrades":7})");
  saver.SetData("DamagedOld", R"({"amountHired":-1,"capacityLevel":9,"speedLevel":2,"lastVisitedInLevel":0})");
  for (const char* id : {"Damaged", "DamagedOld"}) {
    HiringStats damaged = *kit::HiringTables(id, 3, 2, 2);
    damaged.Initialize();
    EXPECT_EQ(damaged.GetStaffHired(), id == std::string("Damaged") ? 3 : 0) << id;
    EXPECT_EQ(damaged.GetCapacityUpgrades(), 2) << id;
    EXPECT_EQ(damaged.GetSpeedUpgrades(), id == std::string("Damaged") ? 0 : 2) << id;
  }
}

// ---------------------------------------------------------------- the bot base

TEST_F(StaffTest, SpeedAndCapacityLevelsAndASecondInitiateChangesNothing) {
  TutorialJuiceFiller& bot = Bot({0, 0, 0}, 2);
  bot.Initiate(false);
  const int priority = bot.agent->avoidancePriority;
  struct Case {
    int level, steps;
    float speed;
  };
  for (const Case& c : {Case{0, 3, 4}, Case{3, 3, 6}, Case{7, 3, 6}, Case{1, 2, 5}, Case{1, 0, 6}}) {
    bot.SetSpeedLevel(c.level, c.steps);
    EXPECT_FLOAT_EQ(bot.agent->speed, c.speed) << c.level << " of " << c.steps;
  }
  bot.SetCapacityLevel(3);
  EXPECT_EQ(bot.maxCarryCapacity, 5);
  EXPECT_EQ(bot.stacker->maxStackSize, 5);
  bot.Initiate(true);  // already at work
  EXPECT_EQ(bot.originalMaxCarryCapacity, 2);
  EXPECT_EQ(bot.agent->avoidancePriority, priority);
  bot.SetCapacityLevel(0);
  EXPECT_EQ(bot.maxCarryCapacity, 2);
  EXPECT_EQ(bot.stacker->maxStackSize, 2);
}

// Runs one of the base's routines on a bot that is not at work, so that only the routine acts.
class BaseRoutineTest : public StaffTest {
 protected:
  void SetUp() override {
    StaffTest::SetUp();
    navtest::Floor(floor.world, {0, 0, 0}, {30, 0.2f, 30});
    bot = &Bot({0, 0, 0}, 3);
    bot->agent = bot->gameObject().GetComponent<NavMeshAgent>();
  }
  TutorialJuiceFiller* bot = nullptr;
};

TEST_F(BaseRoutineTest, IdleThatMayEndAtOnceNeverShowsTheIdlingPose) {
  bool done = false;
  bot->StartRoutine([](StaffBase& b, bool& flag) -> Routine {
    co_await b.Idle([] { return true; }, 0.5f);
    flag = true;
  }(*bot, done));
  EXPECT_TRUE(done) << "ended in the same frame";
  EXPECT_FALSE(bot->carryAnimationController->isIdling);

  int asked = 0;
  bot->StartRoutine(bot->Idle([&] { return ++asked >= 3; }, 0.5f));
  EXPECT_TRUE(bot->carryAnimationController->isIdling);
  floor.Run(0.45);
  EXPECT_EQ(asked, 1);
  floor.Run(1.1);
  EXPECT_EQ(asked, 3);
  EXPECT_FALSE(bot->carryAnimationController->isIdling);
}

TEST_F(BaseRoutineTest, PickUpTakesByKindAndDropEndsWithinTwoSeconds) {
  ItemSource& source = Source(10);
  Item& bottom = floor.MakeItem(ItemType::Juice1);
  source.AddItem(bottom, -1, true);
  source.AddItem(floor.MakeItem(ItemType::Juice2), -1, true);
  Item& topJuice1 = floor.MakeItem(ItemType::Juice1);
  source.AddItem(topJuice1, -1, true);
  bot->StartRoutine(bot->PickUpItems(source, ItemType::Juice1, 2));
  floor.Run(0.05);
  ASSERT_EQ(bot->stacker->GetAllItemCount(), 1);
  EXPECT_TRUE(bot->stacker->Pile().GetIncomingItems().front() == &topJuice1 ||
              bot->stacker->Pile().GetItems().front() == &topJuice1);
  floor.Run(2);
  EXPECT_EQ(bot->stacker->GetAllItemCount(), 2) << "the last juice 1 only";

  bot->StartRoutine(bot->PickUpItems(source, ItemType::Any, 2));
  floor.Run(1);
  EXPECT_EQ(bot->stacker->GetAllItemCount(), 3);

  // A sink with room for one: one item goes in and the drop gives up at 2 s, even with a longer timeout.
  ItemSink& sink = Sink(1);
  bool ended = false;
  const double start = floor.Now();
  double endedAt = 0;
  bot->StartRoutine([](StaffBase& b, ItemSink& s, bool& flag, double& at) -> Routine {
    co_await b.DropAllItems(s, 3);
    flag = true;
    at = b.world().time().time;
  }(*bot, sink, ended, endedAt));
  floor.Run(2.5);
  ASSERT_TRUE(ended);
  // The cap is tested before each item, so it ends at the first test past 2 s: never at the 3 s asked for.
  EXPECT_LE(endedAt - start, 2 + 0.25);
  EXPECT_EQ(Held(sink), 1);
  EXPECT_EQ(bot->stacker->GetAllItemCount(), 2);
}

TEST_F(BaseRoutineTest, WalksAimNeverBelowTheTargetAndAnInterruptLeavesTheAgentStopped) {
  bool arrived = false;
  const Vec3 target{4, 0, 3};
  bot->StartRoutine([](StaffBase& b, Vec3 t, bool& flag) -> Routine {
    co_await b.GoTo(t, {}, true);
    flag = true;
  }(*bot, target, arrived));
  const Vec3 aim = bot->agent->destination();
  EXPECT_GE(aim.x, target.x - 0.01f);
  EXPECT_GE(aim.z, target.z - 0.01f);
  EXPECT_LE(aim.x, target.x + 0.71f);
  floor.Run(5);
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(bot->agent->isStopped);

  bool ended = false;
  bot->StartRoutine([](StaffBase& b, bool& flag) -> Routine {
    co_await b.GoTo(
        {-8, 0, -8}, [] { return true; }, false);
    flag = true;
  }(*bot, ended));
  floor.Run(0.5);
  EXPECT_TRUE(ended);
  EXPECT_TRUE(bot->agent->isStopped);
  EXPECT_GT(glm::distance(bot->transform().position(), Vec3{-8, 0, -8}), 5);
}

TEST_F(BaseRoutineTest, ANewHireFallsInAndWavesUnlessHiredWhileFalling) {
  TutorialJuiceFiller& falling = Bot({2, 0, 2});
  falling.Land();
  floor.Run(1);
  EXPECT_GT(falling.transform().position().y, 30);
  floor.Run(1.1);
  EXPECT_NEAR(falling.transform().position().y, 0, 0.01f);
  floor.Run(2);
  EXPECT_TRUE(falling.waiting) << "waves 1.9 s after landing";

  TutorialJuiceFiller& hired = Bot({-2, 0, 2});
  hired.Land();
  floor.Run(1);
  hired.Initiate(false);
  floor.Run(4);
  EXPECT_FALSE(hired.waiting);
}

// ---------------------------------------------------------------- the food filler

// A counter at one side, a press at the other, the filler's gathering point between them.
class FoodFillerTest : public StaffTest {
 protected:
  void SetUp() override {
    StaffTest::SetUp();
    navtest::Floor(floor.world, {0, 0, 0}, {30, 0.2f, 30});
    food = &Make<FoodFillerStaffManager>("food", [](FoodFillerStaffManager&) {});
    press = &Source(10);
    press->transform().SetPosition({-4, 0, 0});
    press->itemTemplate = floor.ItemTemplate(ItemType::Juice1);
    food->customSources = true;
    food->foodSources.emplace_back(press);
    point = &Place({0, 0, -2});
    food->buffetFillerCheckPoint = point->transform();
  }
  void Stock(int n) {
    for (int i = 0; i < n; ++i) press->AddItem(floor.MakeItem(ItemType::Juice1), -1, true);
  }
  // Frames until the bot's machine is in the state, at most `seconds`; the time it got there.
  double Until(TutorialJuiceFiller& bot, TutorialJuiceFillerState state, double seconds = 20) {
    const double end = floor.Now() + seconds;
    while (bot.stateMachine.GetState() != state && floor.Now() < end) floor.world.Frame(FloorWorld::kFrame);
    EXPECT_EQ(bot.stateMachine.GetState(), state);
    return floor.Now();
  }
  FoodFillerStaffManager* food = nullptr;
  ItemSource* press = nullptr;
  GameObject* point = nullptr;
};

TEST_F(FoodFillerTest, FetchesItsCapacityAndDropsItAtThePace) {
  ItemSink& counter = Counter({4, 0, 0}, 10);
  food->foodSinks.emplace_back(counter);
  Stock(6);
  TutorialJuiceFiller& bot = Bot({0, 0, 0}, 4);
  bot.Initiate(false);
  const double taking = Until(bot, TutorialJuiceFillerState::GetFood);
  const double walking = Until(bot, TutorialJuiceFillerState::GoToFoodSink, 3);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 4);
  EXPECT_EQ(press->GetAllItemCount(), 2);
  EXPECT_NEAR(walking - taking, 4 * 0.25, 0.05) << "one every 0.25 s";
  const double dropping = Until(bot, TutorialJuiceFillerState::DropFood, 10);
  const double again = Until(bot, TutorialJuiceFillerState::ChooseFoodSink, 3);
  EXPECT_EQ(Held(counter), 4);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 0);
  // Four of 0.2 s and a frame, and the frame after the loop; a wait may end a frame late.
  const double f = FloorWorld::kFrame;
  EXPECT_GE(again - dropping, 4 * (0.2 + f) - 1e-6) << "the state was seen a frame after it began";
  EXPECT_LE(again - dropping, 4 * (0.2 + 2 * f) + 2 * f);
}

TEST_F(FoodFillerTest, AFullCounterKeepsItsFoodAndTheBotChoosesAgainAfterTwoSeconds) {
  ItemSink& counter = Counter({4, 0, 0}, 1);
  food->foodSinks.emplace_back(counter);
  Stock(3);
  TutorialJuiceFiller& bot = Bot({0, 0, 0}, 3);
  bot.Initiate(false);
  const double dropping = Until(bot, TutorialJuiceFillerState::DropFood);
  // The first juice goes in at once, as the drop starts.
  EXPECT_EQ(bot.stacker->GetAllItemCount() + Held(counter), 3) << "fetched to capacity though the counter had room "
                                                                  "for one";
  const double again = Until(bot, TutorialJuiceFillerState::ChooseFoodSink, 3);
  EXPECT_EQ(Held(counter), 1);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 2);
  EXPECT_GE(again - dropping, 2 - 1e-6);
  EXPECT_LE(again - dropping, 2 + 3 * FloorWorld::kFrame);
  // The counter stays full: the bot idles, asking again every 0.5 s, with its juice still carried.
  floor.Run(2);
  EXPECT_EQ(bot.stateMachine.GetState(), TutorialJuiceFillerState::ChooseFoodSink);
  EXPECT_TRUE(bot.carryAnimationController->isIdling);
}

TEST_F(FoodFillerTest, AnEmptySourceIsWaitedAtUntilJuiceLands) {
  ItemSink& counter = Counter({4, 0, 0}, 10);
  food->foodSinks.emplace_back(counter);
  Stock(1);
  TutorialJuiceFiller& bot = Bot({0, 0, 0}, 2);
  bot.Initiate(false);
  Until(bot, TutorialJuiceFillerState::GetFood);
  // Someone else takes the juice before the bot's first take: it stands there with nothing carried.
  if (press->CanPickUp()) press->PickUpItem(true, 0);
  floor.Run(0.3);
  if (bot.stacker->GetAllItemCount() == 0) {
    floor.Run(2);
    EXPECT_EQ(bot.stateMachine.GetState(), TutorialJuiceFillerState::GetFood) << "waits at the source";
    Stock(1);
    Until(bot, TutorialJuiceFillerState::GoToFoodSink, 1);
  }
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 1);
}

// ---------------------------------------------------------------- the areas

TEST_F(FoodFillerTest, EachFillerOfAFullRoundGetsItsAreasCountersAndTheRestGetAll) {
  auto& areas = Make<StaffAreaPrioritizerManager>("areas", [&](StaffAreaPrioritizerManager& m) {
    for (float x : {-10.0f, 0.0f, 10.0f})
      m.areas.push_back({.areaCenter = Place({x, 0, 8}).transform(), .areaRadius = 3});
  });
  std::vector<ItemSink*> counters;
  for (float x : {-10.0f, 0.0f, 10.0f}) {
    counters.push_back(&Counter({x, 0, 8}, 5));
    food->foodSinks.emplace_back(counters.back());
  }
  areas.UpdateAreas();
  std::vector<TutorialJuiceFiller*> bots{&Bot({0, 0, -5}), &Bot({1, 0, -5})};
  for (TutorialJuiceFiller* b : bots) b->Initiate(true);
  EXPECT_EQ(&areas.GetPrioritizedFoodSinks(food->foodSinks, *bots[0]), &food->foodSinks) << "two bots, three areas";

  bots.push_back(&Bot({2, 0, -5}));
  bots.back()->Initiate(true);
  for (size_t i = 0; i < 3; ++i) {
    const auto& list = areas.GetPrioritizedFoodSinks(food->foodSinks, *bots[i]);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().Get(), counters[i]);
  }
  // An area whose counters are all switched off gives its bot every counter.
  counters[1]->gameObject().SetActive(false);
  EXPECT_EQ(&areas.GetPrioritizedFoodSinks(food->foodSinks, *bots[1]), &food->foodSinks);
  // A fourth bot is beyond the full round and works everywhere.
  bots.push_back(&Bot({3, 0, -5}));
  bots.back()->Initiate(true);
  EXPECT_EQ(&areas.GetPrioritizedFoodSinks(food->foodSinks, *bots[3]), &food->foodSinks);
}

}  // namespace
}  // namespace ps
