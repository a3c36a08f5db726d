/*
 * Runs machines that take items from an ItemSink, work them for a time and put a product into an
 * ItemSource, and checks timing, capacity, levels and the variants built on the same cycle. Items
 * are placed in the sink, the world is run, and the counts of both ends show how far the cycle has
 * come. Most tests build their machine through Machine(), which also places the working point. The
 * variants differ in what they gather, which product they choose or what they show meanwhile. The
 * improver passes the same item on instead of replacing it.
 */
#include "floor/conveyor_transformer.h"

#include "floor/add_initial_items.h"
#include "floor/cooker.h"
#include "floor/dish_washer.h"
#include "floor/drink_filler.h"
#include "floor/improver.h"
#include "station_fixture.h"

namespace ps {
namespace {

class TransformerTest : public StationTest {
 protected:
  // The sink is a pointer because a cooker has none of its own and gathers through its
  // cookerSinkSetups. Without stats the machine works with baseDuration; with stats the row of the
  // current level overwrites it.
  template <class T = ConveyorTransformer>
  T& Machine(ItemSink* sink, ItemSource& source, std::shared_ptr<ConveyorTransformerStats> stats = nullptr,
             float baseDuration = 5) {
    // The working point lies four units from the origin, so the arrival of an input can be told by
    // its position.
    GameObject& point = Place({4, 0, 0});
    return Make<T>("machine", [&](T& m) {
      m.sink = sink;
      m.source = source;
      m.stats = std::move(stats);
      m.baseDuration = baseDuration;
      m.activateDelay = 0;
      m.newItem = floor.ItemTemplate(ItemType::Juice1);
      m.operationLocation = point.transform();
    });
  }
  // The sink capacities form a list because a cooker needs one for each sink; the other machines
  // here use a single entry.
  static TransformerUpgradeData Row(float duration, int32_t source, std::vector<int32_t> sinks) {
    TransformerUpgradeData row;
    row.baseDuration = duration;
    row.sourceCapacity = source;
    row.sinkCapacities = std::move(sinks);
    return row;
  }
};

TEST_F(TransformerTest, AnInputRidesAFifthOfTheDurationAndIsWorkedTheBoostedDuration) {
  struct Case {
    float boost, duration;
    double ride, work;
  };
  // Work takes duration / boost and the ride a fifth of that: duration 6 at boost 3 gives 2 s of
  // work and 0.4 s of ride.
  for (const Case& c : {Case{1, 5, 1, 5}, Case{2, 5, 0.5, 2.5}, Case{3, 6, 0.4, 2}}) {
    ItemSink& sink = Sink(5);
    ItemSource& source = Source(5);
    auto& machine = Machine(&sink, source, nullptr, c.duration);
    machine.speedBoost = c.boost;
    Item& input = floor.MakeItem(ItemType::Kiwi);
    sink.AddItem(true, input, true);
    // The input is destroyed during the run. A Ref can be asked afterwards whether its object
    // still exists, which the plain reference cannot.
    Ref<Item> in = input;
    const double started = RunUntil([&] { return machine.inProgress; }, 1);
    // RunUntil() returns the time since its own call, so the ride is counted from the start of
    // progress and the work from the arrival.
    const double arrived = RunUntil([&] { return glm::distance(in->transform().position(), {4, 0, 0}) < 1e-3f; }, 5);
    EXPECT_NEAR(arrived, c.ride, 2 * FloorWorld::kFrame) << c.boost;
    const double worked = RunUntil([&] { return source.GetAllItemCount() == 1; }, 10);
    // Seeing the ride end and the work's wait each take up to one frame more.
    EXPECT_GE(worked, c.work - 1e-6) << c.boost;
    EXPECT_LE(worked, c.work + 3 * FloorWorld::kFrame + 1e-6) << c.boost;
    floor.world.Frame(FloorWorld::kFrame);
    EXPECT_FALSE(in) << "the input is replaced by its product";
    ASSERT_NE(source.PeekItem(0), nullptr);
    EXPECT_EQ(source.PeekItem(0)->itemType, ItemType::Juice1);
    EXPECT_FALSE(machine.inProgress);
    EXPECT_LT(started, 0.5);
    for (GameObject* o : {&machine.gameObject(), &sink.gameObject(), &source.gameObject()}) floor.world.Destroy(*o);
    floor.world.Frame(FloorWorld::kFrame);
  }
}

TEST_F(TransformerTest, AFullSourceHoldsTheProductAtTheMachineUntilAPlaceIsFreed) {
  ItemSink& sink = Sink(5);
  ItemSource& source = Source(1);
  source.AddItem(floor.MakeItem(ItemType::Juice1), -1, true);
  auto& machine = Machine(&sink, source, nullptr, 1);
  Fill(sink, ItemType::Kiwi, 2);
  floor.Run(3);
  EXPECT_EQ(sink.GetReadyItemCount(), 1);  // the first input was taken and worked, the second waits
  EXPECT_TRUE(machine.inProgress);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  // Taking the old product frees the only place and the held one moves in, so the count is 1
  // again. Progress ends with that delivery, not with the end of the work.
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  floor.Run(0.1);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  EXPECT_FALSE(machine.inProgress);
}

TEST_F(TransformerTest, AnInputDestroyedDuringItsWorkIsDroppedAndTheMachineGoesOn) {
  ItemSink& sink = Sink(5);
  ItemSource& source = Source(5);
  auto& machine = Machine(&sink, source, nullptr, 1);
  Item& first = floor.MakeItem(ItemType::Kiwi);
  sink.AddItem(true, first, true);
  Fill(sink, ItemType::Kiwi, 1);
  RunUntil([&] { return machine.inProgress; }, 1);
  floor.Run(0.5);
  // Of two inputs one is left, which shows that the first has been taken out. Destroying it now
  // hits the machine in the middle of its 1 s of work.
  ASSERT_EQ(sink.GetReadyItemCount(), 1);  // the bottom one is being worked
  floor.world.Destroy(first.gameObject());
  floor.Run(4);
  EXPECT_EQ(source.GetAllItemCount(), 1);  // only the second input made a product
  EXPECT_EQ(sink.GetReadyItemCount(), 0);
}

TEST_F(TransformerTest, LevelsSetDurationAndRoomsAndTheTileDataShowsTwoRows) {
  ItemSink& sink = Sink(1);
  ItemSource& source = Source(1);
  // Each row reads duration, source room, sink room. The first sets 6 s, 4 and 3 in place of the
  // values the machine and its ends were built with.
  auto& machine = Machine(&sink, source, WorkStats({Row(6, 4, {3}), Row(4, 6, {5}), Row(3, 8, {7})}));
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_FLOAT_EQ(machine.baseDuration, 6);
  EXPECT_EQ(source.maxItems, 4);
  EXPECT_EQ(sink.maxCapacity, 3);
  TileInfoUpgradeData info = machine.GetTileInfo();
  ASSERT_EQ(info.rows.size(), 2u);
  EXPECT_FLOAT_EQ(info.speedOriginal, 6);
  EXPECT_FLOAT_EQ(info.speedTo, 4);
  // In the tile data, row 0 is the source's room and row 1 the sink's, each with its value now and
  // at the next level.
  EXPECT_EQ(info.rows[0].from, 4);
  EXPECT_EQ(info.rows[0].to, 6);
  EXPECT_EQ(info.rows[1].to, 5);

  machine.Upgrade(false);
  machine.Upgrade(false);
  EXPECT_FLOAT_EQ(machine.baseDuration, 3);
  EXPECT_EQ(sink.maxCapacity, 7);
  info = machine.GetTileInfo();
  EXPECT_EQ(info.currenLevel, 2);
  EXPECT_FLOAT_EQ(info.speedFrom, 3);
  // With no level left, the next values read 0, both for the speed and for the rooms.
  EXPECT_FLOAT_EQ(info.speedTo, 0);
  EXPECT_EQ(info.rows[0].from, 8);
  EXPECT_EQ(info.rows[0].to, 0);
  EXPECT_EQ(info.rows[1].to, 0);
}

TEST_F(TransformerTest, WithoutLevelsAMachineKeepsItsOwnValuesAndAnEmptyTableLeavesItIdle) {
  ItemSink& sink = Sink(3);
  ItemSource& source = Source(2);
  // A null table means a machine without levels: it keeps its duration of 2 and its rooms, and
  // Upgrade() changes nothing.
  auto& plain = Machine(&sink, source, nullptr, 2);
  plain.Upgrade(false);
  EXPECT_EQ(plain.GetCurrentLevel(), 0);
  EXPECT_EQ(plain.GetCurrentPrice(), 0);
  EXPECT_FLOAT_EQ(plain.baseDuration, 2);
  EXPECT_EQ(sink.maxCapacity, 3);

  ItemSink& other = Sink(3);
  // A table without rows is an error instead: it is logged, and the input stays in the sink
  // although the machine would have had room for the product.
  auto& broken = Machine(&other, Source(2), WorkStats({}), 1);
  Fill(other, ItemType::Kiwi, 1);
  floor.Run(3);
  EXPECT_FALSE(broken.inProgress);
  EXPECT_EQ(other.GetReadyItemCount(), 1);
  EXPECT_FALSE(floor.errors.empty());
}

TEST_F(TransformerTest, ACookerBundlesEveryRowsAmountAndCooksOneProduct) {
  ItemSink& a = Sink(5, ItemType::Tomato);
  ItemSink& b = Sink(5, ItemType::Cheese);
  ItemSource& source = Source(3);
  auto& cooker = Machine<Cooker>(nullptr, source, WorkStats({Row(2, 3, {5, 5})}));
  // Each setup names a sink, the amount one product takes from it and an offset. One product here
  // costs two tomatoes and one cheese.
  cooker.cookerSinkSetups = {{a, 2, {0, 0, 0}}, {b, 1, {1, 0, 0}}};
  // One tomato is too few, so nothing is taken from either sink, however much cheese there is.
  // Gathering is all or nothing.
  Fill(a, ItemType::Tomato, 1);
  Fill(b, ItemType::Cheese, 5);
  floor.Run(1);
  EXPECT_EQ(a.GetReadyItemCount(), 1);
  EXPECT_EQ(b.GetReadyItemCount(), 5);

  Fill(a, ItemType::Tomato, 1);
  floor.Run(0.5);
  // The second tomato completes the set: the tomatoes go from 2 to 0 and the cheese from 5 to 4.
  EXPECT_EQ(a.GetReadyItemCount(), 0);
  EXPECT_EQ(b.GetReadyItemCount(), 4);
  std::vector<Item*> tomatoes;
  for (Item* item : floor.world.FindObjectsOfType<Item>())
    if (item->itemType == ItemType::Tomato) tomatoes.push_back(item);
  ASSERT_EQ(tomatoes.size(), 2u);
  // The gathered items hang under a common parent as one bundle, so their local positions can be
  // compared directly.
  EXPECT_EQ(tomatoes[0]->transform().parent(), tomatoes[1]->transform().parent());
  EXPECT_NEAR(std::abs(tomatoes[0]->transform().localPosition().z - tomatoes[1]->transform().localPosition().z), 1,
              1e-3f);  // one item depth apart
  floor.Run(2.5);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  // The ingredients are destroyed once the product is made; none may be left over anywhere in the
  // world.
  for (Item* item : floor.world.FindObjectsOfType<Item>()) EXPECT_NE(item->itemType, ItemType::Tomato);
}

TEST_F(TransformerTest, ACookerWithAFullSourceGathersNothing) {
  ItemSink& a = Sink(5, ItemType::Tomato);
  ItemSource& source = Source(1);
  source.AddItem(floor.MakeItem(ItemType::Juice1), -1, true);
  auto& cooker = Machine<Cooker>(nullptr, source, WorkStats({Row(1, 1, {5})}));
  cooker.cookerSinkSetups = {{a, 1, {0, 0, 0}}};
  Fill(a, ItemType::Tomato, 2);
  floor.Run(2);
  EXPECT_EQ(a.GetReadyItemCount(), 2);
  // A full source blocks the start but not the supply: the sinks go on accepting ingredients while
  // the cooker waits.
  EXPECT_FALSE(cooker.CheckIfCanStart());
  EXPECT_TRUE(cooker.CanReceiveResources());
}

TEST_F(TransformerTest, TheDishWasherKeepsTheLastChosenCleanDish) {
  ItemSink& sink = Sink(5);
  ItemSource& source = Source(5);
  auto& washer = Machine<DishWasher>(&sink, source, nullptr, 0.5f);
  washer.cleanPlateItem = floor.ItemTemplate(ItemType::CleanPlates);
  washer.cleanCupItem = floor.ItemTemplate(ItemType::CleanCup);
  // The order matters. A kiwi matches neither dirty dish, so the washer makes what it chose last,
  // the clean cup from the step before.
  const ItemType inputs[] = {ItemType::DirtyPlates, ItemType::DirtyCup, ItemType::Kiwi};
  const ItemType products[] = {ItemType::CleanPlates, ItemType::CleanCup, ItemType::CleanCup};
  for (size_t i = 0; i < 3; ++i) {
    Fill(sink, inputs[i], 1);
    // Products are left in the source, so the count to wait for grows by one with each input.
    RunUntil([&] { return source.GetAllItemCount() == static_cast<int>(i) + 1; }, 3);
    ASSERT_NE(source.PeekItem(0), nullptr);
    EXPECT_EQ(source.PeekItem(0)->itemType, products[i]) << i;  // products enter at the bottom
  }
}

TEST_F(TransformerTest, TheRingFillsOverTheUnboostedDurationAndIsResetWithTheProduct) {
  ItemSink& sink = Sink(5);
  ItemSource& source = Source(5);
  GameObject& ring = floor.world.CreateObject("ring");
  auto& renderer = ring.AddComponent<MeshRenderer>();
  auto& washer = Machine<DishWasher>(&sink, source, nullptr, 6);
  washer.progressRenderer = renderer;
  washer.cleanPlateItem = floor.ItemTemplate(ItemType::CleanPlates);
  washer.speedBoost = 3;
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_FALSE(ring.activeSelf());
  Fill(sink, ItemType::DirtyPlates, 1);
  // The ring appears when the work starts. Waiting for it keeps the ride out of the time measured
  // next.
  RunUntil([&] { return ring.activeSelf(); }, 2);
  floor.Run(1);
  // The fill advances by 1/6 per second, following the full duration of 6 s. The boosted work ends
  // after 6 / 3 = 2 s, so the ring gets no further than a third.
  EXPECT_NEAR(renderer.material.value, 1.0f / 6, 0.01f);
  RunUntil([&] { return source.GetAllItemCount() == 1; }, 3);
  EXPECT_NEAR(renderer.material.value, 0, 1e-6f);  // a third full when the boosted work ended, then reset
  EXPECT_FALSE(ring.activeSelf());
}

TEST_F(TransformerTest, TheDrinkFillerKeepsHalfItsSinkRoomOfCupsInCirculation) {
  struct Case {
    std::vector<int32_t> capacities;  // per level
    int supplyCount;
    std::vector<int> cupsAfterEachLevel;
  };
  // The cups wanted are half the sink's room, rounded down, less those the supply already
  // provides. Room 9 gives 4 - 2 = 2 and room 12 gives 6 - 2 = 4; with a supply of 4, room 9 needs
  // none, and room 1 rounds down to 0.
  const Case cases[] = {{{9, 12}, 2, {2, 4}}, {{9}, 4, {0}}, {{1}, 0, {0}}};
  for (const Case& c : cases) {
    std::vector<TransformerUpgradeData> rows;
    for (int32_t capacity : c.capacities) rows.push_back(Row(1, 5, {capacity}));
    ItemSink& cupSink = Sink(50, ItemType::CleanCup);
    auto& supply = Make<AddInitialItems>("cups", [&](AddInitialItems& s) {
      s.count = 0;  // its own fill is not under test: only the extra cups land in this sink
      s.itemTemplate = floor.ItemTemplate(ItemType::CleanCup);
      s.itemSink = cupSink;
    });
    // Set after the supply was made with a count of 0, so the filler reckons with these cups
    // although none of them lie in the sink.
    supply.count = c.supplyCount;
    ItemSink& sink = Sink(5);
    auto& filler = Make<DrinkFiller>("filler", [&](DrinkFiller& f) {
      f.sink = sink;
      f.source = Source(5);
      f.stats = WorkStats(rows);
      f.addInitialItemsCups = supply;
    });
    floor.world.Frame(FloorWorld::kFrame);
    for (size_t level = 0; level < c.cupsAfterEachLevel.size(); ++level) {
      // Level 0 is applied at the start, without an upgrade. The expected counts are totals, so
      // the second level adds just the two that are missing.
      if (level > 0) filler.Upgrade(false);
      EXPECT_EQ(cupSink.GetItemStack().GetAllItemCount(), c.cupsAfterEachLevel[level]) << level;
    }
  }
}

TEST_F(StationTest, AnImproverWorksLandedItemsTopmostFirst) {
  ItemSink& sink = Sink(5);
  ItemSource& source = Source(5);
  GameObject& point = Place({2, 0, 0});
  Make<Improver>("improver", [&](Improver& i) {
    i.sink = sink;
    i.source = source;
    i.baseDuration = 1;
    i.operationLocation = point.transform();
    i.readyLocation = point.transform();
  });
  floor.world.Frame(FloorWorld::kFrame);
  Item& first = floor.MakeItem(ItemType::Kiwi);
  Item& second = floor.MakeItem(ItemType::Lime);
  sink.AddItem(true, first, true);
  sink.AddItem(true, second, true);
  floor.Run(1.3);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  // The item added last is worked first, and it is the same object that comes out, not a product
  // made from a template.
  EXPECT_EQ(source.PeekItem(-1), &second);
  floor.Run(1.3);
  EXPECT_EQ(source.GetAllItemCount(), 2);
  EXPECT_EQ(sink.GetReadyItemCount(), 0);
}

}  // namespace
}  // namespace ps
