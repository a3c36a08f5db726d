/*
 * Feeds reports to a MissionManager and checks the currentValue of its trackers afterwards. The
 * fixture puts one manager into a FloorWorld, and the tests fill missionTrackers and
 * persistingTrackers by hand, so no balance file is involved. Reports arrive by direct calls or
 * through a MissionEventEmitter in the same world, and Values() reads the current trackers back in
 * list order. That order matters, because a report goes to the first tracker that matches.
 */
#include "progression/mission_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "progression/mission_event_emitter.h"
#include "support/floor_world.h"

namespace ps {
namespace {

// Leaves the amount and toLevel of the mission at their defaults, so a test that asks about
// completion has to set them itself.
MissionTracker Tracker(MissionType type, MissionTargetType target, ItemType item = ItemType::Any, int64_t value = 0) {
  MissionTracker t;
  t.missionItem.missionType = type;
  t.missionItem.missionTargetType = target;
  t.missionItem.itemType = item;
  t.currentValue = value;
  return t;
}

class MissionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    floor.world.BeginBatch();
    missions = &floor.world.CreateObject("missions").AddComponent<MissionManager>();
    floor.world.EndBatch();
  }
  std::vector<int64_t> Values() const {
    std::vector<int64_t> v;
    for (const auto& t : missions->missionTrackers) v.push_back(t.currentValue);
    return v;
  }
  FloorWorld floor;
  MissionManager* missions = nullptr;
};

TEST_F(MissionManagerTest, EachReportCountsForTheFirstMatchingTrackerOnly) {
  using T = MissionTargetType;
  // The Collect and GetMoney trackers carry a Dishwasher target although their reports name no
  // target, which shows that the target is not compared for these kinds. Hire and Unlock reports
  // do have to match it.
  missions->missionTrackers = {
      Tracker(MissionType::Collect, T::Dishwasher, ItemType::Tomato),  // 0
      Tracker(MissionType::Collect, T::Dishwasher, ItemType::Tomato),  // 1: shadowed by 0
      Tracker(MissionType::Serve, T::Table, ItemType::Cheese),         // 2
      Tracker(MissionType::Hire, T::CookStaff),                        // 3
      Tracker(MissionType::Unlock, T::Cooker, ItemType::Pizza),        // 4
      Tracker(MissionType::GetMoney, T::Dishwasher),                   // 5
  };
  // The values in after add up over the whole table, so a row holds the effect of the rows before
  // it and cannot be moved or removed alone.
  struct Report {
    std::function<void()> call;
    std::vector<int64_t> after;
  };
  // Rows that repeat the previous values are reports without a matching tracker, such as Cheese
  // for Collect or TableStaff for Hire. The last row adds INT64_MAX to 1500, and the sum has to
  // stop at INT64_MAX instead of overflowing.
  const Report reports[] = {
      {[&] { missions->AddSessionEvent(MissionType::Collect, ItemType::Tomato); }, {1, 0, 0, 0, 0, 0}},
      {[&] { missions->AddSessionEvent(MissionType::Collect, ItemType::Cheese); }, {1, 0, 0, 0, 0, 0}},
      {[&] { missions->AddSessionEvent(MissionType::Serve, ItemType::Cheese); }, {1, 0, 1, 0, 0, 0}},
      {[&] { missions->AddEvent(MissionType::Hire, T::CookStaff); }, {1, 0, 1, 1, 0, 0}},
      {[&] { missions->AddEvent(MissionType::Hire, T::TableStaff); }, {1, 0, 1, 1, 0, 0}},
      {[&] { missions->AddEvent(MissionType::Unlock, T::Cooker, ItemType::Steak); }, {1, 0, 1, 1, 0, 0}},
      {[&] { missions->AddEvent(MissionType::Unlock, T::Cooker, ItemType::Pizza); }, {1, 0, 1, 1, 1, 0}},
      {[&] { missions->AddSessionEvent(MissionType::GetMoney, int64_t{1500}); }, {1, 0, 1, 1, 1, 1500}},
      {[&] { missions->AddSessionEvent(MissionType::GetMoney, INT64_MAX); }, {1, 0, 1, 1, 1, INT64_MAX}},
  };
  for (size_t i = 0; i < std::size(reports); ++i) {
    reports[i].call();
    EXPECT_EQ(Values(), reports[i].after) << "report " << i;
  }
}

TEST_F(MissionManagerTest, LevelReportsKeepTheHighestLevelSeen) {
  missions->missionTrackers = {Tracker(MissionType::Upgrade, MissionTargetType::Dishwasher),
                               Tracker(MissionType::UpgradeSpeed, MissionTargetType::Dishwasher)};
  missions->missionTrackers[0].missionItem.toLevel = 3;
  // Level 4 and then level 2 must leave 4: adding them would give 6, and taking the latest would
  // give 2.
  missions->AddEventWithLevel(MissionType::Upgrade, MissionTargetType::Dishwasher, 4);
  missions->AddEventWithLevel(MissionType::Upgrade, MissionTargetType::Dishwasher, 2);
  // This overload names no target, yet it still reaches the tracker whose target is Dishwasher.
  missions->AddEventWithLevel(MissionType::UpgradeSpeed, 2);
  EXPECT_EQ(Values(), (std::vector<int64_t>{4, 2}));
  EXPECT_TRUE(missions->missionTrackers[0].IsCompleted());
  missions->AddEvent(MissionType::Upgrade, MissionTargetType::Dishwasher);
  EXPECT_EQ(Values()[0], 5);  // a complete mission keeps counting
}

TEST_F(MissionManagerTest, PersistingTrackersHearEveryReportBesideTheCurrentOnes) {
  missions->persistingTrackers = {Tracker(MissionType::Unlock, MissionTargetType::CookerWorker)};
  // No current tracker exists yet, so this report counts for the persisting one alone. The second
  // report reaches both lists, which gives 2 and 1.
  missions->AddEvent(MissionType::Unlock, MissionTargetType::CookerWorker);
  missions->missionTrackers = {Tracker(MissionType::Unlock, MissionTargetType::CookerWorker)};
  missions->AddEvent(MissionType::Unlock, MissionTargetType::CookerWorker);
  EXPECT_EQ(missions->persistingTrackers[0].currentValue, 2);
  EXPECT_EQ(Values(), std::vector<int64_t>{1});
}

TEST_F(MissionManagerTest, AnEmitterReportsItsKindAndRefusesKindsWithoutATarget) {
  missions->missionTrackers = {Tracker(MissionType::Upgrade, MissionTargetType::FoodSource, ItemType::Tomato),
                               Tracker(MissionType::Unlock, MissionTargetType::Table)};
  auto& pad = floor.world.CreateObject("pad").AddComponent<MissionEventEmitter>();
  pad.missionItem = {MissionType::Upgrade, MissionTargetType::FoodSource, ItemType::Tomato};
  pad.EmitWithLevel(3);
  auto& lock = floor.world.CreateObject("lock").AddComponent<MissionEventEmitter>();
  lock.missionItem = {MissionType::Unlock, MissionTargetType::Table, ItemType::Pizza};  // the item plays no part
  lock.Emit();
  EXPECT_EQ(Values(), (std::vector<int64_t>{3, 1}));
  auto& wrong = floor.world.CreateObject("wrong").AddComponent<MissionEventEmitter>();
  wrong.missionItem = {MissionType::Collect, MissionTargetType::Table, ItemType::Tomato};
  wrong.Emit();
  // The size is asserted first because errors[0] needs an entry. Exactly one error also means that
  // the two valid emitters logged none.
  ASSERT_EQ(floor.errors.size(), 1u);
  EXPECT_EQ(floor.errors[0], "MissionEventEmitter: Wrong mission type selected for emitter");
}

}  // namespace
}  // namespace ps
