/*
 * Checks a station that gathers ingredients from a tray, sends them as a bundle to a cook's place
 * and sends each finished product on to a pile. Slot, Row and Station build the places, the level
 * table and the station; a test then fills the tray and lets time run. TryGetFreeWorkerSlot
 * chooses the place, the reserved flag keeps a place from being chosen twice, and the free room on
 * the pile decides when a product may leave.
 */
#include "floor/worker_conveyor.h"

#include "engine/animation/animator.h"
#include "station_fixture.h"

namespace ps {
namespace {

class WorkerConveyorTest : public StationTest {
 protected:
  WorkerSlot& Slot(Vec3 workAt, bool hired = true) {
    GameObject& work = Place(workAt);
    return Make<WorkerSlot>("place", [&](WorkerSlot& s) {
      s.alwaysHired = hired;
      s.workLocation = work.transform();
      s.workerTemplate = Template{"cook", [](GameObject& o) { o.AddComponent<Animator>(); }};
    });
  }
  // Describes one level: the work time, the room on the pile and one room per tray. Most tests
  // list two trays although Station wires one; the first entry belongs to that one.
  static TransformerUpgradeData Row(float duration, int32_t source, std::vector<int32_t> sinks) {
    TransformerUpgradeData row;
    row.baseDuration = duration;
    row.sourceCapacity = source;
    row.sinkCapacities = std::move(sinks);
    return row;
  }
  WorkerConveyor& Station(std::vector<Ref<WorkerSlot>> slots, ItemSink& sink, ItemSource& source,
                          std::shared_ptr<WorkerConveyorStats> stats) {
    // The end of the product's ride. A cook at x = 2 is 6 units away from it, which is where the
    // 1.5 s at belt speed 4 in the timing test come from.
    GameObject& ready = Place({8, 0, 0});
    return Make<WorkerConveyor>("grill", [&](WorkerConveyor& w) {
      w.workerSlots = std::move(slots);
      w.sinkSetups = {{sink, 1, {0, 0, 0}}};
      w.source = source;
      w.readyLocation = ready.transform();
      w.stats = std::move(stats);
      w.newItem = floor.ItemTemplate(ItemType::Hamburger);
    });
  }
};

TEST_F(WorkerConveyorTest, TheSearchForAFreePlaceStartsOnePlaceFurtherEachTime) {
  WorkerSlot& a = Slot({0, 0, 1});
  WorkerSlot& b = Slot({0, 0, 2});
  WorkerSlot& c = Slot({0, 0, 3});
  WorkerSlot& idle = Slot({0, 0, 4}, false);  // no cook and not for the player: never chosen
  WorkerSlot& off = Slot({0, 0, 5});
  off.gameObject().SetActive(false);
  ItemSink& sink = Sink(5);
  WorkerConveyor& station =
      Station({a, idle, b, off, c}, sink, Source(5), WorkStats<WorkerConveyorStats>({Row(5, 5, {5, 5})}));
  EXPECT_TRUE(floor.Warned("WorkerSlot is not alwaysHired"));
  struct Step {
    WorkerSlot* busy;  // reserved before the search, or nullptr
    WorkerSlot* expected;
  };
  // The list is a, idle, b, off, c, and the start moves by one place per successful search, not to
  // the place after the chosen one. So b comes twice: from index 1 by skipping idle, then from its
  // own index 2. Index 3 skips off and finds c; index 4 finds c busy and wraps round to a; index 0
  // finds a busy and goes on to b.
  const Step steps[] = {{nullptr, &a}, {nullptr, &b}, {nullptr, &b}, {nullptr, &c}, {&c, &a}, {&a, &b}};
  for (const Step& s : steps) {
    for (WorkerSlot* w : {&a, &b, &c}) w->reserved = w == s.busy;
    EXPECT_EQ(station.TryGetFreeWorkerSlot(), s.expected);
  }
  for (WorkerSlot* w : {&a, &b, &c}) w->reserved = true;
  const int before = station.nextWorkerSlotIndex;
  EXPECT_EQ(station.TryGetFreeWorkerSlot(), nullptr);
  // A search without a result leaves the start where it was, so waiting for a free place does not
  // disturb the order.
  EXPECT_EQ(station.nextWorkerSlotIndex, before);
}

TEST_F(WorkerConveyorTest, ABundleRidesToTheCookIsWorkedAndEachProductRidesToThePile) {
  struct Case {
    float boost;
    int batch;
    // The rows add up to 7.3, 3.8 and 12.3 s. A boost of 2 halves both rides and the work but not
    // the 0.3 s of gathering; a batch of 2 repeats the work, while only the last product's ride
    // counts.
    double done;  // seconds from the ingredient's arrival to the last product's arrival
  };
  // Belt speed 4: gathering 0.3 s, ride 2 units, work 5 s per product, product ride 6 units.
  for (const Case& c :
       {Case{1, 1, 0.3 + 0.5 + 5 + 1.5}, Case{2, 1, 0.3 + 0.25 + 2.5 + 0.75}, Case{1, 2, 0.3 + 0.5 + 5 + 5 + 1.5}}) {
    WorkerSlot& cook = Slot({2, 0, 0});
    ItemSink& sink = Sink(5);
    ItemSource& source = Source(5);
    WorkerConveyor& station = Station({cook}, sink, source, WorkStats<WorkerConveyorStats>({Row(5, 5, {5, 5})}));
    station.batchSize = c.batch;
    station.speedBoost = c.boost;
    floor.Run(0.1);
    // The boost is kept apart from the belt speed, which reads 4 in the boosted case too.
    EXPECT_FLOAT_EQ(station.beltSpeed, 4);
    // One ingredient is enough in each case: with a batch of 2 it yields two products.
    Fill(sink, ItemType::Steak, 1);
    const double took = RunUntil([&] { return source.GetAllItemCount() == c.batch; }, 20);
    // On top come the polls: the station's 0.2 s look for a full recipe, the dozing cook's 0.1 s look for
    // work, the awake cook's 0.2 s idle step before each further product, and a frame per wait.
    const double polls = 0.2 + 0.1 + 0.2 * (c.batch - 1) + 8 * FloorWorld::kFrame;
    EXPECT_GE(took, c.done - FloorWorld::kFrame) << c.boost << " " << c.batch;
    EXPECT_LE(took, c.done + polls) << c.boost << " " << c.batch;
    floor.Run(0.1);
    EXPECT_FALSE(cook.reserved);
    EXPECT_EQ(station.itemsGoingToSource, 0);
    for (Item* item : floor.world.FindObjectsOfType<Item>(true)) EXPECT_NE(item->itemType, ItemType::Steak);
    // All cases run in the same world, so the finished station and its places are removed before
    // the next case builds its own.
    for (GameObject* o : {&station.gameObject(), &sink.gameObject(), &source.gameObject(), &cook.gameObject()})
      floor.world.Destroy(*o);
    floor.world.Frame(FloorWorld::kFrame);
  }
}

TEST_F(WorkerConveyorTest, ProductsNeverOutnumberTheFreePlacesOfThePile) {
  WorkerSlot& first = Slot({2, 0, 0});
  WorkerSlot& second = Slot({2, 0, 1});
  ItemSink& sink = Sink(5);
  ItemSource& source = Source(2);
  // One of the pile's two places is taken from the start, so of the two products in work only one
  // can be delivered.
  source.AddItem(floor.MakeItem(ItemType::Hamburger), -1, true);
  Station({first, second}, sink, source, WorkStats<WorkerConveyorStats>({Row(1, 2, {5, 5})}));
  // Both bundles are gathered while the pile still shows a free place.
  Fill(sink, ItemType::Steak, 2);
  floor.Run(6);
  EXPECT_EQ(source.GetAllItemCount(), 2);
  // Which cook finishes first is left open. The one whose product finds no room keeps its place
  // reserved, so no new bundle is sent there until a pick-up makes room.
  EXPECT_TRUE(first.reserved || second.reserved);  // one product waits at its place
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  floor.Run(4);
  EXPECT_EQ(source.GetAllItemCount(), 2);
  EXPECT_FALSE(first.reserved || second.reserved);
}

TEST_F(WorkerConveyorTest, TheSavedWorkerCountFollowsActivePlacesUpwardsOnly) {
  WorkerSlot& a = Slot({0, 0, 1});
  WorkerSlot& b = Slot({0, 0, 2});
  WorkerSlot& c = Slot({0, 0, 3});
  auto stats = WorkStats<WorkerConveyorStats>({Row(5, 5, {5, 5})});
  // Two places are active at the start, which matches the saved count. Opening c raises it to 3,
  // and closing a afterwards must not lower it, although only two places are active again.
  stats->savedData.workersUnlocked = 2;
  c.gameObject().SetActive(false);
  Station({a, b, c}, Sink(5), Source(5), stats);
  floor.Run(0.5);
  EXPECT_EQ(stats->GetWorkerCount(), 2);
  c.gameObject().SetActive(true);  // a hired cook's place opens
  floor.Run(0.5);
  EXPECT_EQ(stats->GetWorkerCount(), 3);
  a.gameObject().SetActive(false);
  floor.Run(0.5);
  EXPECT_EQ(stats->GetWorkerCount(), 3);
}

TEST_F(WorkerConveyorTest, UpgradesSetBeltSpeedAndRoomsAndTheTileDataShowsThreeRows) {
  ItemSink& sink = Sink(1);
  ItemSource& source = Source(1);
  WorkerConveyor& station =
      Station({}, sink, source, WorkStats<WorkerConveyorStats>({Row(5, 4, {3, 6}), Row(4, 6, {5, 8})}));
  floor.world.Frame(FloorWorld::kFrame);
  TileInfoUpgradeData info = station.GetTileInfo();
  ASSERT_EQ(info.rows.size(), 3u);
  // The first row is the pile, which grows from 4 to 6; the rows after it are the trays in the
  // order of the table, 3 to 5 and 6 to 8.
  EXPECT_EQ(info.rows[0].to, 6);
  EXPECT_EQ(info.rows[1].from, 3);
  EXPECT_EQ(info.rows[2].from, 6);
  EXPECT_EQ(info.rows[2].to, 8);
  station.Upgrade(false);
  // The belt speeds up as the work time falls: 4 at 5 s, 5 at 4 s.
  EXPECT_FLOAT_EQ(station.beltSpeed, 5);
  EXPECT_EQ(source.maxItems, 6);
  EXPECT_EQ(sink.maxCapacity, 5);
  info = station.GetTileInfo();
  EXPECT_FLOAT_EQ(info.speedOriginal, 5);
  EXPECT_FLOAT_EQ(info.speedFrom, 4);
  // The speed fields hold work times, 5 s at the first level and 4 s now. A 0 as the target means
  // that there is no further level, and another upgrade leaves the level at 1.
  EXPECT_FLOAT_EQ(info.speedTo, 0);
  EXPECT_EQ(info.rows[2].to, 0);
  station.Upgrade(false);
  EXPECT_EQ(station.GetCurrentLevel(), 1);
}

TEST_F(WorkerConveyorTest, WithoutALevelTableTheStationLogsAndGathersNothing) {
  WorkerSlot& cook = Slot({2, 0, 0});
  ItemSink& sink = Sink(5);
  Station({cook}, sink, Source(5), nullptr);
  Fill(sink, ItemType::Steak, 1);
  floor.Run(2);
  // Without a table there is no work time or room to go by, so the ingredient has to stay on its
  // tray and no place may be reserved.
  EXPECT_EQ(sink.GetReadyItemCount(), 1);
  EXPECT_FALSE(cook.reserved);
  EXPECT_FALSE(floor.errors.empty());
}

TEST_F(WorkerConveyorTest, APlaceWithoutACookIsNeverGivenABundleEvenWhenThePlayerMayWorkIt) {
  WorkerSlot& unstaffed = Slot({2, 0, 0}, false);
  unstaffed.playerWorkable = true;
  ItemSink& sink = Sink(5);
  WorkerConveyor& station = Station({unstaffed}, sink, Source(5), WorkStats<WorkerConveyorStats>({Row(5, 5, {5, 5})}));
  // IsFree also accepts a place that the player may work, so the station's search needs a stricter
  // test than this one: a bundle requires a cook.
  EXPECT_TRUE(unstaffed.IsFree());
  EXPECT_EQ(station.TryGetFreeWorkerSlot(), nullptr);
  Fill(sink, ItemType::Steak, 1);
  floor.Run(2);
  EXPECT_EQ(sink.GetReadyItemCount(), 1);  // the ingredient waits on its tray instead of vanishing into a bundle
  EXPECT_FALSE(unstaffed.reserved);
}

TEST_F(WorkerConveyorTest, APlaceGivenASecondWorkLogsAndTakesTheNewDuration) {
  WorkerSlot& cook = Slot({2, 0, 0}, false);
  cook.GiveWork(3);
  cook.GiveWork(4);
  ASSERT_EQ(floor.errors.size(), 1u);
  EXPECT_NE(floor.errors.front().find("WorkerSlot is already worked"), std::string::npos);
  EXPECT_FLOAT_EQ(cook.workDuration, 4);
  // The argument is a share of the whole work, not seconds: two halves finish a work of 4 s.
  // Finishing sets progress back to 0, ready for the next work.
  cook.DoWork(0.5f);
  EXPECT_TRUE(cook.IsWorking());
  cook.DoWork(0.5f);
  EXPECT_FALSE(cook.IsWorking());
  EXPECT_FLOAT_EQ(cook.progress, 0);
}

}  // namespace
}  // namespace ps
