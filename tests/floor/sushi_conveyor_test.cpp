// The sushi belt on a square path of 10 m (2.5 m a side, the first straight along +z at x = -1.25 from its middle,
// the second back along -z at x = +1.25): slots and phases, the seat a dish must be at, the need scores the staff
// read, the plates it brings into circulation, the loader, and the sections it counts. Its level table is tested
// first.
#include "floor/sushi_conveyor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "floor/add_initial_items.h"
#include "floor/bot_location.h"
#include "floor/generic_lock.h"
#include "floor/item_sink.h"
#include "floor/selective_item_sink.h"
#include "floor/sushi_conveyor_stats.h"
#include "framework/data_handler.h"
#include "framework/game_saver.h"
#include "support/floor_world.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

void AddRows(SushiConveyorStats& stats, std::initializer_list<std::tuple<int64_t, float, int32_t>> rows) {
  for (auto [price, speed, room] : rows) {
    SushiConveyorUpgradeData row;
    row.price2 = Price::Absolute(price);
    row.beltSpeed = speed;
    row.sinkCapacity = room;
    stats.upgradeData.push_back(row);
  }
}

class SushiConveyorStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path());
    world.BeginBatch();
    world.CreateObject("hub").AddComponent<Hub>();
    world.CreateObject("data").AddComponent<DataHandler>();
    saver = &world.CreateObject("saver").AddComponent<GameSaver>();
    world.EndBatch();
    stats.saveDataId = "belt";
    AddRows(stats, {{0, 1.0f, 6}, {300, 1.5f, 8}, {900, 2.0f, 12}});
  }
  TempDir dir;
  World world{WorldConfig{.dataDir = dir.path()}};
  GameSaver* saver = nullptr;
  SushiConveyorStats stats;
};

TEST_F(SushiConveyorStatsTest, RowsGiveSpeedAndRoomAndTheRecordHoldsOnlyLevelAndPrice) {
  stats.Initialize();
  EXPECT_EQ(stats.GetBeltSpeed(), 1.0f);
  EXPECT_EQ(stats.GetSinkCapacity(), 6);
  EXPECT_EQ(stats.GetCurrentPrice(), 300);
  stats.Upgrade();
  EXPECT_EQ(stats.GetBeltSpeed(), 1.5f);
  EXPECT_EQ(stats.GetSinkCapacity(), 8);
  EXPECT_EQ(*saver->GetData("v3-belt"), R"({"currentUpgradeLevel":1,"currentPrice":900})");
  stats.Upgrade();
  EXPECT_TRUE(stats.IsMaxed());
  EXPECT_EQ(stats.GetCurrentOriginalPrice(), 0);
}

TEST_F(SushiConveyorStatsTest, ASavedRecordIsRestoredAndABarePairIsNoOlderFormat) {
  saver->SetData("v3-belt", R"({"currentUpgradeLevel":1,"currentPrice":450})");
  stats.Initialize();
  EXPECT_EQ(stats.GetCurrentUpgradeLevel(), 1);
  EXPECT_EQ(stats.GetCurrentPrice(), 450);
  EXPECT_EQ(stats.GetBeltSpeed(), 1.5f);

  SushiConveyorStats other;
  other.saveDataId = "other";
  AddRows(other, {{0, 1.0f, 6}, {300, 1.5f, 8}});
  saver->SetData("other", R"({"Item1":1,"Item2":5})");
  other.Initialize();
  EXPECT_EQ(other.GetCurrentUpgradeLevel(), 0);
  EXPECT_EQ(other.GetCurrentPrice(), 300);
}

class SushiConveyorTest : public ::testing::Test {
 protected:
  static constexpr float kSide = 2.5f;

  void SetUp() override {
    f.world.BeginBatch();
    GameObject& root = f.world.CreateObject("belt");
    belt = &root.AddComponent<SushiConveyor>();
    const float h = kSide / 2;
    for (Vec3 at : {Vec3{-h, 0, -h}, Vec3{-h, 0, h}, Vec3{h, 0, h}, Vec3{h, 0, -h}}) {
      GameObject& point = f.world.CreateObject("point", &root.transform());
      point.transform().SetLocalPosition(at);
      belt->path.emplace_back(point.transform());
    }
    plates = &f.world.CreateObject("plates", &root.transform()).AddComponent<ItemSink>();
    plates->itemType = ItemType::CleanPlates;
    auto& food = f.world.CreateObject("food", &root.transform()).AddComponent<SelectiveItemSink>();
    food.whiteList = {ItemType::SushiMaki1, ItemType::SushiNigiri1};
    dishes = &food;
    belt->plateSink = *plates;
    belt->foodSink = food;
    supply = &plates->gameObject().AddComponent<AddInitialItems>();
    supply->itemTemplate = f.ItemTemplate(ItemType::CleanPlates, 0.1f);
    supply->itemSink = *plates;
    supply->count = 2;
    belt->addInitialItemsPlates = *supply;
    belt->stats = std::make_shared<SushiConveyorStats>();
    belt->stats->saveDataId = "belt";
    AddRows(*belt->stats, {{0, 1.0f, 10}, {100, 2.0f, 14}});
    f.world.EndBatch();
  }

  BotLocation& Seat(Vec3 at) {
    GameObject& object = f.world.CreateObject("seat");
    object.transform().SetPosition(at);
    return object.AddComponent<BotLocation>();
  }
  // A plated dish on the belt, under the key, as the loader leaves it.
  Transform& Dish(int key) {
    Transform& root = f.world.CreateObject("dish", &belt->transform()).transform();
    root.SetPosition(belt->path[0]->position());
    belt->AddToBelt(key, root);
    return root;
  }

  FloorWorld f;
  SushiConveyor* belt = nullptr;
  ItemSink* plates = nullptr;
  ItemSink* dishes = nullptr;
  AddInitialItems* supply = nullptr;
};

TEST_F(SushiConveyorTest, SlotsAreHalfMetresAlongTheClosedPathAndThePhaseRunsWithTheBeltSpeed) {
  f.Run(0.1);
  EXPECT_FLOAT_EQ(belt->pathLength, 10);
  EXPECT_FLOAT_EQ(belt->itemPositionOffset, 0.05f);
  EXPECT_FLOAT_EQ(belt->pathPointRelativePositions[2], 0.5f);
  // At phase 0.3: key 0 sits 3 m along the path (half a metre past the first corner), key 3 1.5 m behind it.
  belt->currentPosition = 0.3f;
  EXPECT_NEAR(glm::distance(belt->GetWorldPositionInBelt(0), Vec3{-0.75f, 0, 1.25f}), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(belt->GetWorldPositionInBelt(0.15f), Vec3{-1.25f, 0, 0.25f}), 0, 1e-4f);
  EXPECT_EQ(belt->GetCurrentBeltIndex(), 6);
  // A metre a second on 10 m is a tenth of the path a second; past the start it wraps.
  belt->currentPosition = 0.99f;
  f.Run(0.5);
  EXPECT_NEAR(belt->currentPosition, 0.04f, 0.002f);
}

TEST_F(SushiConveyorTest, ASeatTakesTheDishAtItsPhaseOnlyAndNoneAcrossTheStart) {
  f.Run(0.1);
  belt->stats->upgradeData[0].beltSpeed = 0;  // the belt stands, so that phases stay where they are put
  // Half-way up the first straight is phase 0.125; half-way down the second, 0.625.
  BotLocation& left = Seat({-2.0f, 0, 0});
  BotLocation& right = Seat({2.0f, 0, 0});
  EXPECT_FLOAT_EQ(belt->GetRelativePosition(left), 0.125f);
  EXPECT_FLOAT_EQ(belt->GetRelativePosition(right), 0.625f);
  belt->currentPosition = 0.125f;
  Transform& dish = Dish(0);
  EXPECT_TRUE(belt->IsItemInBelt(left));
  EXPECT_FALSE(belt->IsItemInBelt(right));
  EXPECT_EQ(belt->GetItemFromBelt(right), nullptr);
  EXPECT_EQ(belt->GetItemFromBelt(left), &dish);
  EXPECT_EQ(belt->GetFoodInConveyor(), 0);
  EXPECT_FALSE(belt->IsItemInBelt(left));
  // No wrap in the test: a dish just past the start is not at a place just before it.
  belt->currentPosition = 0.005f;
  Dish(0);
  EXPECT_FALSE(belt->IsItemInPosition(0.99f));
  EXPECT_TRUE(belt->IsItemInPosition(0.0f));
}

TEST_F(SushiConveyorTest, NeedScoresCountAnnouncedReadyAndRidingDishes) {
  f.Run(0.1);
  belt->stats->upgradeData[0].beltSpeed = 0;
  for (int i = 0; i < 4; ++i) Dish(i * 2);
  belt->unlockedCount = 3;
  belt->ChangeIncomingFood(2);
  for (int i = 0; i < 4; ++i) dishes->AddItem(true, f.MakeItem(ItemType::SushiMaki1), true);
  f.Run(0.1);
  // (3 x 2 announced + 4 ready + 4 riding / 2) / 3 seats' worth.
  EXPECT_FLOAT_EQ(belt->GetFoodValue(), 4.0f);
  // Plates: (ready plates + riding / 3) / (ready dishes + 1), with the 2 + 3 plates the start brought.
  EXPECT_EQ(plates->GetReadyItemCount(), 5);
  EXPECT_FLOAT_EQ(belt->GetPlateValue(), 6.0f / 5.0f);
  // Announcements out of range are corrected.
  belt->incomingFood = 0;
  belt->ChangeIncomingFood(31);
  EXPECT_EQ(belt->incomingFood, 10);
  EXPECT_TRUE(f.Warned("Incoming food value is too high"));
  belt->ChangeIncomingFood(-11);
  EXPECT_EQ(belt->incomingFood, 0);
  EXPECT_FALSE(f.errors.empty());
}

TEST_F(SushiConveyorTest, PlatesFollowTheSinkRoomAndAMaxedBeltChangesNothing) {
  f.Run(0.1);
  // Room 10 at half a plate a place is 5 plates: 2 from the supply's own fill and 3 extra.
  EXPECT_EQ(plates->maxCapacity, 10);
  EXPECT_EQ(dishes->maxCapacity, 10);
  EXPECT_EQ(plates->GetItemStack().GetAllItemCount(), 5);
  belt->Upgrade(false);
  f.Run(0.1);
  EXPECT_EQ(plates->maxCapacity, 14);
  EXPECT_EQ(plates->GetItemStack().GetAllItemCount(), 7);
  EXPECT_FLOAT_EQ(belt->BeltSpeed(), 2.0f);
  plates->maxCapacity = 3;
  belt->Upgrade(false);
  EXPECT_EQ(plates->maxCapacity, 3);
  EXPECT_EQ(belt->GetTileInfo().speedTo, 0);
}

TEST_F(SushiConveyorTest, TheLoaderJoinsAPlateAndADishAndEasesThemOntoTheFreeSlot) {
  f.Run(0.1);
  Item& maki = f.MakeItem(ItemType::SushiMaki1);
  dishes->AddItem(true, maki, true);
  ASSERT_TRUE(f.RunUntil([&] { return belt->GetFoodInConveyor() == 1; }, 3));
  const ItemInConvoyor& riding = belt->itemsOnPath.begin()->second;
  ASSERT_TRUE(riding.transform);
  EXPECT_TRUE(maki.transform().IsChildOf(*riding.transform));
  EXPECT_EQ(riding.transform->gameObject().GetComponentsInChildren<Item>().size(), 2u);
  EXPECT_EQ(plates->GetReadyItemCount(), 4);
  // Once eased on, the dish rides exactly on its slot.
  f.Run(1.0);
  const int key = belt->itemsOnPath.begin()->first;
  EXPECT_NEAR(glm::distance(riding.transform->position(),
                            belt->GetWorldPositionInBelt(static_cast<float>(key) * belt->itemPositionOffset)),
              0, 1e-3f);
  // Switched off, the belt loads nothing more.
  belt->gameObject().SetActive(false);
  dishes->AddItem(true, f.MakeItem(ItemType::SushiMaki1), true);
  f.Run(2);
  EXPECT_EQ(belt->GetFoodInConveyor(), 1);
}

TEST_F(SushiConveyorTest, EachSectionLockCountsOnceAndMovesTheEndOut) {
  f.world.BeginBatch();
  GameObject& begin = f.world.CreateObject("begin", &belt->transform());
  GameObject& end = f.world.CreateObject("end", &belt->transform());
  auto& lock = f.world.CreateObject("lock").AddComponent<GenericLock>();
  belt->beginningPiece = begin.transform();
  belt->endingPiece = end.transform();
  belt->conveyorPieceLength = 2;
  belt->locks.emplace_back(&lock);
  f.world.EndBatch();
  f.Run(2);
  EXPECT_NEAR(end.transform().localPosition().x, -2, 1e-4f);
  lock.Unlock(true);
  f.Run(2);
  EXPECT_EQ(belt->unlockedCount, 2);
  EXPECT_NEAR(end.transform().localPosition().x, -4, 1e-4f);
  belt->OnUnlock(lock);
  EXPECT_EQ(belt->unlockedCount, 2);
  ASSERT_FALSE(f.errors.empty());
  EXPECT_EQ(f.errors.back(), "Lock already unlocked");
}

}  // namespace
}  // namespace ps
