/*
 * Builds the sources, sinks, level tables and boosts that production station tests put together in
 * one FloorWorld. Make wraps the batch that Source and Sink rely on, the table builders fill in
 * rising prices, and RunUntil steps frames while measuring simulated time.
 */
#pragma once
// Piles, level tables and boosts for the production stations' tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/scene/game_object.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/station_stats.h"
#include "progression/boost_manager.h"
#include "support/floor_world.h"

namespace ps {

class StationTest : public ::testing::Test {
 protected:
  // Built in a batch, so that the fields set here are seen when it wakes.
  template <class T, class Setup>
  T& Make(const char* name, Setup setup, Transform* parent = nullptr) {
    floor.world.BeginBatch();
    GameObject& object = floor.world.CreateObject(name, parent);
    T& t = object.AddComponent<T>();
    // The setup runs between adding the component and EndBatch. A field changed after Make returns
    // comes too late for the code that runs on waking.
    setup(t);
    floor.world.EndBatch();
    return t;
  }
  ItemSource& Source(int maxItems) {
    return Make<ItemSource>("source", [&](ItemSource& s) {
      s.maxItems = maxItems;
      // With spawning off, what lies in the source was put there by the station or the test.
      s.spawnAutomatically = false;
    });
  }
  ItemSink& Sink(int capacity, ItemType type = ItemType::Any) {
    return Make<ItemSink>("sink", [&](ItemSink& s) {
      s.maxCapacity = capacity;
      s.itemType = type;
      s.itemStackTransformType = ItemStackTransformType::None;
    });
  }
  // Fills a sink with landed items of a kind.
  void Fill(ItemSink& sink, ItemType type, int count) {
    for (int i = 0; i < count; ++i) sink.AddItem(true, floor.MakeItem(type), true);
  }
  GameObject& Place(Vec3 at) {
    GameObject& o = floor.world.CreateObject("place");
    o.transform().SetPosition(at);
    return o;
  }
  // One level of a source table; its place in the list is the level.
  struct SourceRow {
    float delay;
    int32_t capacity;
  };
  static std::shared_ptr<ConveyorSourceStats> SourceStats(std::vector<SourceRow> rows) {
    auto stats = std::make_shared<ConveyorSourceStats>();
    // The save id is fixed, so two tables from this helper go by the same name; a test that needs
    // separate records must change one.
    stats->saveDataId = "source stats";
    int64_t price = 0;
    for (const SourceRow& r : rows) {
      ConveyorSourceUpgradeData row;
      // The price is raised before it is used: three rows cost 100, 200 and 300.
      row.price2 = Price::Absolute(price += 100);
      row.itemSpawnDelay = r.delay;
      row.sourceCapacity = r.capacity;
      stats->upgradeData.push_back(row);
    }
    return stats;
  }
  template <class Stats = ConveyorTransformerStats>
  static std::shared_ptr<Stats> WorkStats(std::vector<TransformerUpgradeData> rows) {
    auto stats = std::make_shared<Stats>();
    stats->saveDataId = "work stats";
    int64_t price = 0;
    // Prices are written over whatever the caller put in the rows, so a test gives just the
    // working figures.
    for (TransformerUpgradeData& r : rows) r.price2 = Price::Absolute(price += 100);
    stats->upgradeData = std::move(rows);
    return stats;
  }
  BoostManager& Boosts(float machines) {
    floor.world.BeginBatch();
    auto& boosts = floor.world.CreateObject("boosts").AddComponent<BoostManager>();
    // Nothing is active yet; a test calls ActivateBoost. The PlayerSpeed entry offers a boost that
    // is not meant for machines.
    boosts.boostData = {{BoostType::Machines, machines, 300}, {BoostType::PlayerSpeed, 3, 300}};
    floor.world.EndBatch();
    floor.world.Frame(FloorWorld::kFrame);
    return boosts;
  }
  // Runs frames until the condition holds or `limit` seconds have passed; the seconds it took.
  template <class Condition>
  double RunUntil(Condition condition, double limit) {
    // The condition is tested before the first frame, so one that already holds gives 0. A result
    // at the limit can also mean that it came true in the last frame, so callers should test it
    // again.
    const double start = floor.Now();
    while (!condition() && floor.Now() - start < limit) floor.world.Frame(FloorWorld::kFrame);
    return floor.Now() - start;
  }

  FloorWorld floor;
};

}  // namespace ps
