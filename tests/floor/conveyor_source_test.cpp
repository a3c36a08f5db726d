/*
 * Checks the belt's position arithmetic and the timed spawning of items into an ItemSource, at
 * frame-by-frame game time. A spawner is wired to a source and a level table, the world is run for
 * a while, and the source's item count shows what was spawned. Levels set the delay and the
 * source's room, while a machine boost shortens the delay. Because waits end on frame boundaries,
 * the time checks allow a frame or two of slack. The last test runs DirtyDishes, whose wait and
 * room check come in the opposite order.
 */
#include "floor/conveyor_source.h"

#include <cmath>
#include <limits>

#include "engine/effects/particle_system.h"
#include "floor/conveyor_belt.h"
#include "floor/dirty_dishes.h"
#include "station_fixture.h"

namespace ps {
namespace {

TEST(ConveyorBeltTest, PositionsFoldIntoOneToTwoAndSlideTheTextureBackwards) {
  struct Case {
    float in, stored;
  };
  // Stored positions lie in the range from 1 up to but not including 2: the fraction is kept and
  // put on top of 1. So 3.2 becomes 1.2, 2 wraps to 1, and -0.3 becomes 1.7, since the fraction is
  // counted upwards from -1. Infinity has no fraction and falls back to 1.
  const Case cases[] = {{3.2f, 1.2f}, {1, 1},       {2, 1},        {0, 1},
                        {2.5f, 1.5f}, {0.5f, 1.5f}, {-0.3f, 1.7f}, {std::numeric_limits<float>::infinity(), 1}};
  for (const Case& c : cases) EXPECT_NEAR(FoldBeltPosition(c.in), c.stored, 1e-5f) << c.in;
  // Floats of this size are whole numbers far more than 1 apart, so no useful fraction remains and
  // just the range is checked.
  const float huge = FoldBeltPosition(1e10f);
  EXPECT_TRUE(huge >= 1 && huge < 2);

  FloorWorld floor;
  GameObject& object = floor.world.CreateObject("belt");
  auto& renderer = object.AddComponent<MeshRenderer>();
  auto& belt = object.AddComponent<ConveyorBelt>();
  belt.instancePositionOffset = {0.25f, 3};
  // 2.5 is stored as 1.5, and the move brings it to 1.75. The texture's y offset is the instance's
  // 3 minus that, 1.25, while x keeps its 0.25.
  belt.SetPosition(2.5f);
  belt.Move(0.25f);
  EXPECT_NEAR(belt.GetPosition(), 1.75f, 1e-5f);
  EXPECT_NEAR(renderer.material.uvOffset.x, 0.25f, 1e-6f);
  EXPECT_NEAR(renderer.material.uvOffset.y, 3 - 1.75f, 1e-5f);
}

class ConveyorSourceTest : public StationTest {
 protected:
  ConveyorSource& Station(ItemSource& source, std::shared_ptr<ConveyorSourceStats> stats) {
    return Make<ConveyorSource>("spawner", [&](ConveyorSource& s) {
      s.itemSource = source;
      s.itemTemplate = floor.ItemTemplate(ItemType::Tomato);
      s.stats = std::move(stats);
    });
  }
  // Game times at which the source's count rose, over `seconds`.
  std::vector<double> SpawnTimes(ItemSource& source, double seconds) {
    std::vector<double> times;
    int count = source.GetAllItemCount();
    const double start = floor.Now();
    // The count is sampled after each frame, so a recorded time is that of the frame's end, and
    // two items in one frame would count as one rise.
    while (floor.Now() - start < seconds) {
      floor.world.Frame(FloorWorld::kFrame);
      if (source.GetAllItemCount() > count) times.push_back(floor.Now() - start);
      count = source.GetAllItemCount();
    }
    return times;
  }
};

TEST_F(ConveyorSourceTest, SpawnsEverySpawnDelayPlusTheRoomStepDividedByTheMachinesBoost) {
  // Delay 3: the first item after 0.5 s, the second a boosted delay later, then boosted delay + 0.1 s apart.
  // Every wait ends in the first frame past its time, so each interval may be up to two frames longer.
  struct Case {
    float boost;
    double second, later;
  };
  // The boost divides the delay but not the room step: at boost 2 the later spacing is 3 / 2 + 0.1
  // = 1.6, not 3.1 / 2.
  for (const Case& c : {Case{1, 3, 3.1}, Case{2, 1.5, 1.6}}) {
    // Room for 50 items keeps capacity from ever holding up a spawn within the ten seconds.
    ItemSource& source = Source(50);
    ConveyorSource& station = Station(source, SourceStats({{3, 50}}));
    station.speedBoost = c.boost;
    const std::vector<double> times = SpawnTimes(source, 10);
    // At boost 1 the spawns fall near 0.5, 3.5, 6.6 and 9.7 s, so four is the number that fits
    // into the run. The loop below needs at least three to compare anything.
    ASSERT_GE(times.size(), 4u) << "boost " << c.boost;
    EXPECT_NEAR(times[0], 0.5, FloorWorld::kFrame + 1e-6);
    EXPECT_NEAR(times[1] - times[0], c.second, FloorWorld::kFrame + 1e-6);
    for (size_t i = 2; i < times.size(); ++i) {
      EXPECT_GE(times[i] - times[i - 1], c.later - 1e-6) << i;
      EXPECT_LE(times[i] - times[i - 1], c.later + 2 * FloorWorld::kFrame + 1e-6) << i;
    }
    // Both objects go before the next case, so that the old spawner does not run alongside the new
    // one.
    floor.world.Destroy(station.gameObject());
    floor.world.Destroy(source.gameObject());
    floor.world.Frame(FloorWorld::kFrame);
  }
}

TEST_F(ConveyorSourceTest, AFullSourceIsCheckedEveryStepButTheFirstItemAfterEnablingComesAnyway) {
  ItemSource& source = Source(1);
  source.AddItem(floor.MakeItem(ItemType::Tomato), -1, true);
  ConveyorSource& station = Station(source, SourceStats({{1, 1}}));
  floor.Run(0.55);
  EXPECT_EQ(source.GetAllItemCount(), 2);  // into a full source
  floor.Run(3);
  EXPECT_EQ(source.GetAllItemCount(), 2);
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  // The delay of 1 s passed long ago during the 3 s run, so the spawner is just polling for room.
  // The item arrives within one 0.1 s step plus frame slack.
  EXPECT_LE(RunUntil([&] { return source.GetAllItemCount() == 1; }, 1), 0.1 + 2 * FloorWorld::kFrame);

  station.gameObject().SetActive(false);
  floor.Run(1);
  station.gameObject().SetActive(true);
  // After switching on, the initial 0.5 s wait starts anew: 0.45 s is still too early, 0.55 s is
  // past it.
  floor.Run(0.45);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  floor.Run(0.1);
  EXPECT_EQ(source.GetAllItemCount(), 2);  // a fresh loop, again regardless of room
}

TEST_F(ConveyorSourceTest, OnlyTheMachinesBoostMovesTheFactorAndItsEffect) {
  // Without this the effect might emit from the start, and the checks that expect it off would say
  // nothing about the boost.
  auto& effect = Make<ParticleSystem>("sparkles", [](ParticleSystem& p) { p.settings.playOnAwake = false; });
  ItemSource& source = Source(5);
  ConveyorSource& station = Station(source, SourceStats({{1, 5}}));
  station.boostEffect = effect;
  BoostManager& boosts = Boosts(2);
  boosts.ActivateBoost(BoostType::PlayerSpeed);
  EXPECT_FLOAT_EQ(station.speedBoost, 1);
  EXPECT_FALSE(effect.isEmitting());
  boosts.ActivateBoost(BoostType::Machines);
  EXPECT_FLOAT_EQ(station.speedBoost, 2);
  EXPECT_TRUE(effect.isEmitting());
  boosts.EndBoost(BoostType::PlayerSpeed);
  EXPECT_FLOAT_EQ(station.speedBoost, 2);
  boosts.EndBoost(BoostType::Machines);
  EXPECT_FLOAT_EQ(station.speedBoost, 1);
  EXPECT_FALSE(effect.isEmitting());
}

TEST_F(ConveyorSourceTest, UpgradesApplyTheNextRowAndTheSkipFlagOnlyReappliesTheCurrentOne) {
  ItemSource& source = Source(1);
  // A row holds the delay first and the source's room second, so level 0 sets maxItems to 4.
  ConveyorSource& station = Station(source, SourceStats({{3, 4}, {2, 6}, {1, 2}}));
  floor.world.Frame(FloorWorld::kFrame);
  EXPECT_EQ(source.maxItems, 4);
  EXPECT_EQ(station.GetCurrentOriginalPrice(), 200);

  station.Upgrade(false);
  EXPECT_EQ(station.GetCurrentLevel(), 1);
  EXPECT_EQ(source.maxItems, 6);
  // A value found in no row, so that the 6 below proves the current row was written again although
  // the level did not move.
  source.maxItems = 99;
  station.Upgrade(true);
  EXPECT_EQ(station.GetCurrentLevel(), 1);
  EXPECT_EQ(source.maxItems, 6);

  for (int i = 0; i < 4; ++i) source.AddItem(floor.MakeItem(ItemType::Tomato), -1, true);
  station.Upgrade(false);
  EXPECT_EQ(station.GetCurrentLevel(), 2);
  EXPECT_EQ(source.GetAllItemCount(), 4);  // a lower room keeps what is there
  EXPECT_FALSE(source.CanReceive());
  // The last level has no next row: the price reads 0, and one more Upgrade() leaves the level
  // alone.
  EXPECT_EQ(station.GetCurrentOriginalPrice(), 0);
  station.Upgrade(false);
  EXPECT_EQ(station.GetCurrentLevel(), 2);
}

TEST_F(ConveyorSourceTest, TileDataShowsTheDelayNowNextAndAtTheStart) {
  ItemSource& source = Source(1);
  ConveyorSource& station = Station(source, SourceStats({{3, 4}, {2, 6}, {1.5f, 8}}));
  floor.world.Frame(FloorWorld::kFrame);
  struct Case {
    int level;
    float from, to;
  };
  // One station climbs through the cases, so their levels must ascend. At the last level there is
  // no next delay and speedTo is 0, while speedOriginal stays at level 0's 3.
  for (const Case& c : {Case{0, 3, 2}, Case{1, 2, 1.5f}, Case{2, 1.5f, 0}}) {
    while (station.GetCurrentLevel() < c.level) station.Upgrade(false);
    const TileInfoUpgradeData info = station.GetTileInfo();
    EXPECT_EQ(info.currenLevel, c.level);
    EXPECT_EQ(info.maxLevel, 2);
    EXPECT_FLOAT_EQ(info.speedOriginal, 3);
    EXPECT_FLOAT_EQ(info.speedFrom, c.from);
    EXPECT_FLOAT_EQ(info.speedTo, c.to);
    EXPECT_TRUE(info.rows.empty());
  }
}

TEST_F(ConveyorSourceTest, WithoutALevelTableTheSpawnerLogsAndStaysIdle) {
  // Two kinds of absence are covered: no table at all, and a table without rows. The errors are
  // cleared on each pass so that each kind has to log its own.
  for (std::shared_ptr<ConveyorSourceStats> stats : {std::shared_ptr<ConveyorSourceStats>(), SourceStats({})}) {
    floor.errors.clear();
    ItemSource& source = Source(5);
    ConveyorSource& station = Station(source, stats);
    floor.Run(2);
    EXPECT_EQ(source.GetAllItemCount(), 0);
    EXPECT_FALSE(floor.errors.empty());
    station.Upgrade(false);
    const TileInfoUpgradeData info = station.GetTileInfo();
    EXPECT_EQ(info.currenLevel, 0);
    EXPECT_FLOAT_EQ(info.speedFrom, 0);
    EXPECT_EQ(station.GetCurrentPrice(), 0);
  }
}

TEST_F(ConveyorSourceTest, SpawningRunsTheBeltAndSwingsTheHatchBack) {
  GameObject& beltObject = floor.world.CreateObject("belt");
  beltObject.AddComponent<MeshRenderer>();
  auto& belt = beltObject.AddComponent<ConveyorBelt>();
  GameObject& hatch = floor.world.CreateObject("hatch");
  ItemSource& source = Source(5);
  ConveyorSource& station = Make<ConveyorSource>("spawner", [&](ConveyorSource& s) {
    s.itemSource = source;
    s.itemTemplate = floor.ItemTemplate(ItemType::Tomato);
    // A delay of 10 s keeps a second spawn, and with it a second swing and belt run, out of the
    // 1.3 s watched here.
    s.stats = SourceStats({{10, 5}});
    s.conveyorBelt = belt;
    s.door = hatch.transform();
  });
  belt.SetPosition(1);
  floor.Run(0.8);  // the first spawn at 0.5 s: the hatch opens in 0.2 s and holds 0.3 s
  // The hatch is fully open from 0.7 to 1.0 s, so 0.8 s falls within the hold.
  EXPECT_NEAR(hatch.transform().localEulerAngles().x, 90, 1);
  floor.Run(0.5);
  EXPECT_NEAR(hatch.transform().localEulerAngles().x, 0, 1e-2);
  // One spawn moves the belt by 3.7: from 1 to 4.7, which is stored as 1.7.
  EXPECT_NEAR(belt.GetPosition(), FoldBeltPosition(1 + 3.7f), 1e-4f);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  EXPECT_FALSE(station.conveoyorTween);  // the run has ended
}

TEST_F(StationTest, DirtyDishesWaitTheirDelayAfterFindingRoom) {
  ItemSource& source = Source(1);
  source.AddItem(floor.MakeItem(ItemType::DirtyPlates), -1, true);
  auto& dishes = Make<DirtyDishes>("dishes", [&](DirtyDishes& d) {
    d.itemSource = source;
    d.itemTemplate = floor.ItemTemplate(ItemType::DirtyPlates);
    d.itemSpawnDelay = 1;
  });
  floor.Run(0.55);
  EXPECT_EQ(source.GetAllItemCount(), 2);  // the first comes regardless of room
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  // The delay starts once room is found, so nothing has come after 0.9 s and one item has after
  // 1.05 s. A ConveyorSource in the same spot would have used up its delay beforehand and filled
  // the gap almost at once.
  floor.Run(0.9);
  EXPECT_EQ(source.GetAllItemCount(), 0);
  floor.Run(0.15);
  EXPECT_EQ(source.GetAllItemCount(), 1);
  dishes.gameObject().SetActive(false);
  dishes.gameObject().SetActive(true);
  ASSERT_NE(source.PickUpItem(true, -1), nullptr);
  floor.Run(3);
  EXPECT_EQ(source.GetAllItemCount(), 0);  // switched off once, the loop stays gone
}

}  // namespace
}  // namespace ps
