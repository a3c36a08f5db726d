/*
 * Checks that a plant refills its item source after each pick, with a timer of its own for every
 * item. Plant wires placed crops, a template and a level table to a source; the tests then pick
 * from that source and watch its count over time. Each table row gives the regrowth delay in
 * seconds and the source's room.
 */
#include "floor/grow_source.h"

#include "station_fixture.h"

namespace ps {
namespace {

class GrowSourceTest : public StationTest {
 protected:
  GrowSource& Plant(int placed, std::shared_ptr<ConveyorSourceStats> stats) {
    // The room of 10 is only a start value: the plant's level table replaces it.
    ItemSource& source = Source(10);
    std::vector<Ref<Item>> crops;
    for (int i = 0; i < placed; ++i) crops.emplace_back(floor.MakeItem(ItemType::Apple));
    return Make<GrowSource>("tree", [&](GrowSource& g) {
      g.itemSource = source;
      g.items = crops;
      g.itemTemplate = floor.ItemTemplate(ItemType::Apple);
      g.stats = std::move(stats);
    });
  }
};

TEST_F(GrowSourceTest, PickedItemsGrowBackAfterTheDelayAndTheGrowth) {
  GrowSource& plant = Plant(3, SourceStats({{4, 2}}));
  floor.world.Frame(FloorWorld::kFrame);
  ItemSource& source = *plant.itemSource;
  EXPECT_EQ(source.GetAllItemCount(), 3);
  EXPECT_EQ(source.maxItems, 2);  // shown full with three; the room never limits regrowth
  for (const Ref<Item>& placed : plant.items) EXPECT_FALSE(placed->gameObject().activeSelf());
  EXPECT_EQ(plant.GetItemType(), ItemType::Apple);

  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  floor.Run(1);
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  // Now 4.1 s after the first pick: its 4 s delay is over but its growth is not. At 4.3 s it is
  // back, and the second, picked 1 s later, follows by 5.3 s.
  floor.Run(3.1);
  EXPECT_EQ(source.GetAllItemCount(), 1);  // the first is still growing
  floor.Run(0.2);
  EXPECT_EQ(source.GetAllItemCount(), 2);
  floor.Run(1);
  EXPECT_EQ(source.GetAllItemCount(), 3);
}

TEST_F(GrowSourceTest, TheBoostAndTheLevelAtThePickSetThatItemsRegrowth) {
  GrowSource& plant = Plant(2, SourceStats({{4, 5}, {1, 5}}));
  BoostManager& boosts = Boosts(2);
  ItemSource& source = *plant.itemSource;
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);  // 4 s, unboosted
  boosts.ActivateBoost(BoostType::Machines);
  plant.Upgrade(false);
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);  // 1 s / 2
  EXPECT_LE(RunUntil([&] { return source.GetAllItemCount() == 1; }, 5), 0.5 + 0.2 + 3 * FloorWorld::kFrame);
  // The first item keeps the 4 s fixed at its pick. The 0.8 allows for the time already spent
  // waiting for the second; a boosted first item would be back after about 2 s and fail this.
  EXPECT_GE(RunUntil([&] { return source.GetAllItemCount() == 2; }, 5), 4 - 0.8);
  EXPECT_EQ(source.GetAllItemCount(), 2);
}

// Even with two crops placed, a missing table leaves the source empty, and an upgrade must neither
// crash nor raise the level.
TEST_F(GrowSourceTest, WithoutALevelTableItLogsAndStaysEmpty) {
  GrowSource& plant = Plant(2, nullptr);
  floor.Run(1);
  EXPECT_EQ(plant.itemSource->GetAllItemCount(), 0);
  EXPECT_FALSE(floor.errors.empty());
  plant.Upgrade(false);
  EXPECT_EQ(plant.GetTileInfo().currenLevel, 0);
}

}  // namespace
}  // namespace ps
