// The sushi bar's job board: the belt that needs dishes most (never one whose food sink is full), the cooking
// stations in rotation, and the belt whose plate sink needs plates most.
#include <gtest/gtest.h>

#include <vector>

#include "actors/common_staff_manager.h"
#include "actors/sushi_staff_manager.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/sushi_conveyor.h"
#include "floor/worker_conveyor.h"
#include "support/floor_world.h"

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

}  // namespace
}  // namespace ps
