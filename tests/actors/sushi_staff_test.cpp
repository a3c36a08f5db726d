// The sushi bar's job board: the belt that needs dishes most (never one whose food sink is full), the cooking
// stations in rotation, and the belt whose plate sink needs plates most.
#include <gtest/gtest.h>

#include <vector>

#include "actors/common_staff_manager.h"
#include "actors/sushi_food_filler.h"
#include "actors/sushi_staff_manager.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "floor/sushi_conveyor.h"
#include "floor/worker_conveyor.h"
#include "scenes/kit/staff.h"
#include "support/floor_world.h"
#include "support/nav_test_scene.h"

namespace ps {
namespace {

class SushiStaffBoardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.world.BeginBatch();
    board = &f.world.CreateObject("belts").AddComponent<SushiStaffManager>();
    shared = &f.world.CreateObject("board").AddComponent<CommonStaffManager>();
    f.world.EndBatch();
  }

  // A belt with sinks of room 2 and `dishes` dishes riding on it.
  SushiConveyor& Belt(int dishes = 0) {
    f.world.BeginBatch();
    GameObject& root = f.world.CreateObject("belt");
    auto& belt = root.AddComponent<SushiConveyor>();
    for (bool plate : {true, false}) {
      auto& sink = f.world.CreateObject(plate ? "plates" : "food", &root.transform()).AddComponent<ItemSink>();
      sink.maxCapacity = 2;
      sink.itemType = plate ? ItemType::CleanPlates : ItemType::SushiMaki1;
      (plate ? belt.plateSink : belt.foodSink) = sink;
    }
    f.world.EndBatch();
    for (int i = 0; i < dishes; ++i) belt.itemsOnPath[i * 2].transform = f.world.CreateObject("dish").transform();
    board->sushiConveyors.emplace_back(&belt);
    return belt;
  }

  void Fill(ItemSink& sink, ItemType type, int count) {
    for (int i = 0; i < count; ++i) sink.AddItem(true, f.MakeItem(type), true);
    f.Run(0.1);
  }

  // A cooking station whose tray holds a dish, or none.
  WorkerConveyor& Station(bool ready) {
    f.world.BeginBatch();
    GameObject& object = f.world.CreateObject("station");
    auto& station = object.AddComponent<WorkerConveyor>();
    auto& tray = f.world.CreateObject("tray", &object.transform()).AddComponent<ItemSource>();
    tray.spawnAutomatically = false;
    tray.maxItems = 4;
    tray.activateDelay = 0;
    station.source = tray;
    f.world.EndBatch();
    if (ready) tray.AddItem(f.MakeItem(ItemType::SushiMaki1), -1, true);
    shared->allCookers.emplace_back(&station);
    return station;
  }

  FloorWorld f;
  SushiStaffManager* board = nullptr;
  CommonStaffManager* shared = nullptr;
};

TEST_F(SushiStaffBoardTest, DishesGoToTheNeediestBeltWithRoomAndTiesKeepTheEarlierOne) {
  SushiConveyor& first = Belt();
  SushiConveyor& second = Belt();
  EXPECT_EQ(board->GetNextSushiConveyor(), &first);
  first.ChangeIncomingFood(1);
  EXPECT_EQ(board->GetNextSushiConveyor(), &second);
  // A full food sink is never chosen, even as the only belt with dishes wanted.
  Fill(*second.foodSink, ItemType::SushiMaki1, 2);
  EXPECT_EQ(board->GetNextSushiConveyor(), &first);
  Fill(*first.foodSink, ItemType::SushiMaki1, 2);
  EXPECT_EQ(board->GetNextSushiConveyor(), nullptr);
  first.foodSink->GetItem(0);
  first.gameObject().SetActive(false);
  EXPECT_EQ(board->GetNextSushiConveyor(), nullptr);
}

TEST_F(SushiStaffBoardTest, StationsAreTriedInRotationFromTheCursorAndOnlyOneWithADishAnswers) {
  WorkerConveyor& a = Station(true);
  Station(false);
  WorkerConveyor& c = Station(true);
  f.Run(0.1);
  board->foodSourceIndex = 7;  // tries 1, 2, 0
  EXPECT_EQ(board->GetNextFoodSource(), &c);
  EXPECT_EQ(board->foodSourceIndex, 9);
  EXPECT_EQ(board->GetNextFoodSource(), &a);
  a.gameObject().SetActive(false);
  c.source->PickUpItem(true, 0);
  EXPECT_EQ(board->GetNextFoodSource(), nullptr);
}

TEST_F(SushiStaffBoardTest, PlatesGoToTheBeltThatNeedsThemMostAndNoBeltIsLogged) {
  SushiConveyor& first = Belt(3);
  SushiConveyor& second = Belt();
  // Plate scores: (ready plates + riding / 3) / (ready dishes + 1): 1 against 0.
  EXPECT_EQ(board->GetNextCleanPlatesSink(), second.plateSink.Get());
  Fill(*second.plateSink, ItemType::CleanPlates, 2);
  EXPECT_EQ(board->GetNextCleanPlatesSink(), first.plateSink.Get());
  first.gameObject().SetActive(false);
  second.gameObject().SetActive(false);
  EXPECT_EQ(board->GetNextCleanPlatesSink(), nullptr);
  ASSERT_FALSE(f.errors.empty());
  EXPECT_EQ(f.errors.back(), "No active SushiConveyor found");
}

// A food filler on an open floor: the station's tray on one side, the belt's food sink on the other.
TEST_F(SushiStaffBoardTest, AFillerWithMoreThanTheSinkTakesDropsWhatFitsAndTakesBackTheRestOfItsAnnouncement) {
  navtest::Floor(f.world, {0, 0, 0}, {30, 0.2f, 30});
  WorkerConveyor& station = Station(false);
  station.transform().SetPosition({-4, 0, 0});
  for (int i = 0; i < 2; ++i) station.source->AddItem(f.MakeItem(ItemType::SushiMaki1), -1, true);
  SushiConveyor& belt = Belt();
  belt.transform().SetPosition({4, 0, 0});
  belt.foodSink->maxCapacity = 1;
  board->buffetFillerCheckPoint = f.world.CreateObject("point").transform();
  f.world.BeginBatch();
  GameObject& object = f.world.Instantiate(
      kit::StaffTemplate<SushiFoodFiller>("filler", {.type = StaffType::BuffetFiller, .capacity = 2}), Vec3{0, 0, 0},
      Quat{1, 0, 0, 0});
  f.world.EndBatch();
  auto& bot = *object.GetComponent<SushiFoodFiller>();
  bot.Initiate(false);
  const auto in = [&](SushiFoodFillerState state) { return bot.stateMachine.GetState() == state; };
  ASSERT_TRUE(f.RunUntil([&] { return in(SushiFoodFillerState::DropFood); }, 30));
  EXPECT_EQ(belt.incomingFood, 1) << "two announced on the way, one dropped at once";
  const double dropping = f.Now();
  ASSERT_TRUE(f.RunUntil([&] { return in(SushiFoodFillerState::ChooseFoodSink); }, 3));
  EXPECT_NEAR(f.Now() - dropping, 1.0, 0.1) << "a second after the last drop";
  f.Run(0.2);
  EXPECT_EQ(belt.foodSink->GetItemStack().GetAllItemCount(), 1);
  EXPECT_EQ(bot.stacker->GetAllItemCount(), 1);
  EXPECT_EQ(belt.incomingFood, 0) << "the dish still carried is no longer announced";
  // The belt is full and the station empty: the bot idles with its dish. Room and a dish come back, and the bot
  // sets off for the dish with the one it carries unannounced; someone else takes the dish first.
  f.Run(3);
  belt.foodSink->GetItem(0);
  station.source->AddItem(f.MakeItem(ItemType::SushiMaki1), -1, true);
  ASSERT_TRUE(f.RunUntil([&] { return in(SushiFoodFillerState::GoToFoodSource); }, 3));
  station.source->PickUpItem(true, 0);
  // It chooses again, takes its dish to the belt and drops it: nothing it never announced is taken back.
  ASSERT_TRUE(f.RunUntil([&] { return bot.stacker->GetAllItemCount() == 0; }, 20));
  f.Run(0.5);
  EXPECT_EQ(belt.incomingFood, 0);
  for (const std::string& e : f.errors) EXPECT_EQ(e.find("Incoming food"), std::string::npos) << e;
}

}  // namespace
}  // namespace ps
