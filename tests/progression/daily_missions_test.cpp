// The day of the daily missions: which set a player gets, when a day ends (local midnight, also while the game
// is closed), what the reports count, and what a reopened game still knows.
#include <gtest/gtest.h>

#include <set>

#include "missions_fixture.h"

namespace ps::test {
namespace {

// Fixed sets at levels 0, 2 and 5; a pool at levels 3, 6 and 9. Rewards are absolute, so amounts are exact.
constexpr const char* kSets = R"({
  "firstLevelForMissions": 3,
  "persisting": [{"type": "Unlock", "target": "Table"}, {"type": "UpgradeSpeed"}],
  "fixed": [
    {"levelNeeded": 0, "missions": [
      {"type": "Collect", "item": "Tomato", "amount": 5, "rewardValue": 100},
      {"type": "Serve", "item": "Pizza", "amount": 3, "rewardValue": 200},
      {"type": "GetMoney", "amount": 500, "rewardValue": 300}]},
    {"levelNeeded": 2, "missions": [
      {"type": "Unlock", "target": "Table", "amount": 2, "rewardValue": 400},
      {"type": "SpendMoney", "amount": 1000, "rewardValue": 500},
      {"type": "UpgradeSpeed", "toLevel": 3, "rewardValue": 600}]},
    {"levelNeeded": 5, "missions": [{"type": "Hire", "target": "CookStaff", "amount": 1, "rewardValue": 700}]}
  ],
  "random": [
    {"levelNeeded": 3, "missions": [{"type": "Collect", "item": "Cheese", "amount": 10, "rewardValue": 800}]},
    {"levelNeeded": 6, "missions": [{"type": "Serve", "item": "Hamburger", "amount": 10, "rewardValue": 900}]},
    {"levelNeeded": 9, "missions": [{"type": "Collect", "item": "Steak", "amount": 10, "rewardValue": 1000}]}
  ]
})";

// Each call parses the text afresh, so the test that erases pool sets changes only its own world's
// copy.
MissionSets Sets(const char* text = kSets) { return MissionSets::Parse(text, "test_missions.json"); }

// Compared as whole vectors with what Types() returns, so the types stand here in the order in
// which kSets lists them.
const std::vector<MissionType> kLevel0 = {MissionType::Collect, MissionType::Serve, MissionType::GetMoney};
const std::vector<MissionType> kLevel2 = {MissionType::Unlock, MissionType::SpendMoney, MissionType::UpgradeSpeed};

// Reports exactly what the level 0 set asks for: 5 tomatoes, 3 pizzas and 500 money. If those
// amounts change in kSets, this has to change with them, or the level-up test no longer starts
// from a completed set.
void CompleteLevel0(MissionManager& m) {
  for (int i = 0; i < 5; ++i) m.AddSessionEvent(MissionType::Collect, ItemType::Tomato);
  for (int i = 0; i < 3; ++i) m.AddSessionEvent(MissionType::Serve, ItemType::Pizza);
  // The sum goes in as one report, unlike the items above, which count one for each call. The
  // braces make the argument a 64-bit value.
  m.AddSessionEvent(MissionType::GetMoney, int64_t{500});
}

TEST(DailyMissionsTest, ANewPlayersFirstDayEndsAtLocalMidnightAndTheNextDayBringsFreshMissions) {
  // The offset tells local midnight from midnight in UTC: 22:00 here is 21:00 UTC, so a day cut in
  // UTC would have three hours left, not two.
  MissionsWorld w(/*utcOffsetSeconds=*/3600);
  w.SetLocalTime(22 * 3600);
  w.Open(Sets());
  EXPECT_TRUE(w.manager().missionTrackers.empty()) << "nothing before the saved missions are read";
  // Missions appear only after the restore delay, so the wait goes just past it. Running frames
  // does not move the wall clock, only Advance does, which is why exactly two hours are left
  // below.
  w.Seconds(MissionManager::kRestoreDelay + 0.1);
  ASSERT_EQ(w.Types(), kLevel0);
  EXPECT_EQ(w.SecondsLeft(), 2 * 3600) << "two hours to local midnight";
  EXPECT_EQ(w.screen().timerLabel->text(), "02:00:00");

  CompleteLevel0(w.manager());
  w.screen().CollectReward(w.screen().missionObjects[0], 1, false);
  w.Seconds(2);  // the reward lands in the wallet, and counts as money earned
  // Stops at 23:59:59 local time. The frames that follow give the label time to change without
  // using up the last second.
  w.Advance(2 * 3600 - 1);
  w.Seconds(1.1);
  // 600 is the 500 reported by CompleteLevel0 plus the 100 paid for the first mission, which the
  // money mission counts like any other earnings.
  EXPECT_EQ(w.Values(), (std::vector<int64_t>{5, 3, 600})) << "one second before midnight the day goes on";
  EXPECT_EQ(w.screen().timerLabel->text(), "00:00:01");

  w.Advance(1);
  w.Seconds(1.1);
  EXPECT_EQ(w.Types(), kLevel0);
  EXPECT_EQ(w.Values(), (std::vector<int64_t>{0, 0, 0})) << "the old day's missions are gone, collected or not";
  EXPECT_FALSE(w.manager().missionTrackers[0].collected);
  // The clock stands exactly at midnight when the new day starts, so this one has its full length;
  // the reopening test covers a day that starts late.
  EXPECT_EQ(w.SecondsLeft(), MissionManager::kDaySeconds);
  EXPECT_EQ(w.screen().missionObjects.size(), 3u) << "the screen shows the new day";
}

TEST(DailyMissionsTest, AReopenedGameKeepsTheDaysProgressAndStartsANewDayAfterMidnight) {
  MissionsWorld w;
  w.SetLocalTime(9 * 3600);
  w.OpenAndRestore(Sets());
  // The first mission is completed and the second left at 1 of 3, so the reopened game has to
  // bring back a collected, an open and a money mission.
  for (int i = 0; i < 5; ++i) w.manager().AddSessionEvent(MissionType::Collect, ItemType::Tomato);
  w.manager().AddSessionEvent(MissionType::Serve, ItemType::Pizza);
  w.screen().CollectReward(w.screen().missionObjects[0], 1, false);
  // In the store at once, not only at the next save: a game killed now cannot pay the reward twice.
  const std::string* stored = GameSaver::Instance()->GetData(w.manager().SaveId());
  // An assertion rather than an expectation, because the next line dereferences the pointer.
  ASSERT_TRUE(stored);
  EXPECT_NE(stored->find(R"("collected":true)"), std::string::npos) << *stored;
  w.Close();

  w.Advance(3600);
  w.OpenAndRestore(Sets());
  // No money was reported directly in this test: the 100 is the first mission's reward, counted by
  // the third mission before the game closed.
  EXPECT_EQ(w.Values(), (std::vector<int64_t>{5, 1, 100})) << "the paid reward was earned money";
  EXPECT_TRUE(w.manager().missionTrackers[0].collected);
  EXPECT_EQ(w.manager().missionTrackers[1].missionItem.rewardValue2.resolvedValue, 200)
      << "the reward is resolved again";
  // Opened at 9:00 and closed for an hour, so it is 10:00 and 14 hours remain.
  EXPECT_EQ(w.SecondsLeft(), 14 * 3600) << "the day went on while closed";
  const int64_t money = DataHandler::Instance()->GetLong(DataType::Money);
  w.screen().CollectReward(w.screen().missionObjects[0], 1, false);
  // Long enough for a reward to reach the wallet, as in the test above; comparing the money at
  // once would miss a second payment still on its way.
  w.Seconds(2);
  EXPECT_TRUE(w.Logged(w.warnings, "Already collected"));
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), money) << "a reward is paid once";
  w.Close();

  // From 10:00, twenty hours lead to 6:00 the next morning, so the day that starts now has 18
  // hours and not 24.
  w.Advance(20 * 3600);  // closed over midnight, into the next morning
  w.OpenAndRestore(Sets());
  EXPECT_EQ(w.Values(), (std::vector<int64_t>{0, 0, 0}));
  EXPECT_FALSE(w.manager().missionTrackers[0].collected);
  EXPECT_EQ(w.SecondsLeft(), 24 * 3600 - 6 * 3600) << "this day ends at midnight";
}

TEST(DailyMissionsTest, ADamagedSavedRecordGivesTheDaysSetAgainInsteadOfBrokenMissions) {
  // Three depths of damage: text that is no JSON, JSON whose record lacks most of its fields, and
  // a record with its fields in place but a mission type of 40.
  const char* damaged[] = {
      "not json",
      R"({"values": [{"collected": true}]})",
      R"({"values": [{"collected": false, "currentValue": 3, "missionItem": {"missionType": 40, "missionTargetType": 0,
          "itemType": 0, "amount": 1, "toLevel": 0, "rewardValue2": {}}}]})",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    // A new world for each text, so that a warning logged for one cannot satisfy the check for the
    // next.
    MissionsWorld w;
    w.Open(Sets());
    // Has to come between Open and the end of the restore delay: the record is read only then, so
    // the damaged text is what the manager finds.
    GameSaver::Instance()->SetData(w.manager().SaveId(), text);
    w.Seconds(MissionManager::kRestoreDelay + 0.1);
    EXPECT_EQ(w.Types(), kLevel0);
    EXPECT_EQ(w.Values(), (std::vector<int64_t>{0, 0, 0}));
    EXPECT_TRUE(w.Logged(w.warnings, "MissionManager: the saved missions are unreadable"));
  }
}

TEST(DailyMissionsTest, TheFixedSetOfTheLevelReachedComesFirstThenTheRandomPool) {
  MissionsWorld w;
  w.OpenAndRestore(Sets());
  const auto& fixed = w.manager().firstDailyMissions;
  const auto& pool = w.manager().randomDailyMissions;
  // Holds addresses inside the manager's own lists, so a match means the very same set and not one
  // with equal content. The erase further down shifts the pool, after which these pointers must
  // not be used.
  struct Case {
    int32_t level;
    std::set<const MissionItemsSO*> allowed;
  };
  // Up to the last fixed level, 5, the highest fixed set reached wins: level 3 still gets the set
  // of level 2, although a pool set is open by then. Past it, any pool set whose level is reached
  // may come, so level 6 allows those of 3 and 6 but not 9.
  const Case cases[] = {
      {0, {&fixed[0]}},
      {1, {&fixed[0]}},
      {2, {&fixed[1]}},
      {3, {&fixed[1]}},
      {5, {&fixed[2]}},
      {6, {&pool[0], &pool[1]}},
      {13, {&pool[0], &pool[1], &pool[2]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    w.stats->SetExperience(c.level * MissionsWorld::kExperiencePerLevel, c.level, "");
    std::set<const MissionItemsSO*> seen;
    // Sixty draws make the comparison with the full allowed set dependable: with three sets drawn
    // evenly, the chance of never seeing one of them is below one in a billion.
    for (int draw = 0; draw < 60; ++draw) seen.insert(w.manager().ChooseMissionSO());
    EXPECT_EQ(seen, c.allowed);
  }
  // Checked before the failing case, since the log gathers over the whole test and an earlier
  // entry would blur the check at the end.
  EXPECT_FALSE(w.Logged(w.errors, "No mission found"));

  // Past the fixed sets with no pool set reached yet: the first fixed set, and an error.
  w.manager().randomDailyMissions.erase(w.manager().randomDailyMissions.begin(),
                                        w.manager().randomDailyMissions.begin() + 2);
  w.stats->SetExperience(6 * MissionsWorld::kExperiencePerLevel, 6, "");
  EXPECT_EQ(w.manager().ChooseMissionSO(), &w.manager().firstDailyMissions[0]);
  EXPECT_TRUE(w.Logged(w.errors, "No mission found for level 6"));
}

TEST(DailyMissionsTest, ReportsCountForTheDaysMissionsAndStartUpReportsArriveThroughPersistingTrackers) {
  MissionsWorld w;
  w.Open(Sets(), 2);
  // The scene's start-up: one table lock restored as open, the player's speed at level 1.
  w.manager().AddEvent(MissionType::Unlock, MissionTargetType::Table);
  // Both reports arrive before any mission exists. Table unlocks and speed are the two entries
  // under "persisting" in kSets, so their counts are kept until the day's missions are there to
  // take them.
  w.manager().AddEventWithLevel(MissionType::UpgradeSpeed, 1);
  w.Seconds(MissionManager::kRestoreDelay + 0.1);
  ASSERT_EQ(w.Types(), kLevel2);
  EXPECT_EQ(w.Values(), (std::vector<int64_t>{1, 0, 1})) << "the day starts from what the restaurant has";

  Hub::emit(HubEvent::MoneyChange, int64_t{500});  // a rise: no earning mission today
  Hub::emit(HubEvent::MoneyChange, int64_t{200});
  Hub::emit(HubEvent::MoneyChange, int64_t{200});
  // Only the drop from 500 to 200 counts, as 300 spent.
  EXPECT_EQ(w.Values()[1], 300) << "the fall is spent money; an unchanged total adds nothing";
  w.manager().AddEvent(MissionType::Unlock, MissionTargetType::Table);
  w.manager().AddEvent(MissionType::Unlock, MissionTargetType::Table);
  w.manager().AddEventWithLevel(MissionType::UpgradeSpeed, 4);
  w.manager().AddEventWithLevel(MissionType::UpgradeSpeed, 2);
  // Unlocks add up, 1 + 2 = 3 with 2 needed, while the speed keeps the highest level reported, 4,
  // whatever comes after it.
  EXPECT_EQ(w.Values(), (std::vector<int64_t>{3, 300, 4})) << "complete missions keep counting; levels keep the top";
  EXPECT_TRUE(w.manager().AllCurrentMissionsCompleted() == false);
  w.Close();

  // Next start: only two table locks are open now (say one pad was never bought on this device). The mission
  // follows what the start-up reports say; spent money has no persisting tracker and keeps its saved count.
  w.Open(Sets(), 2);
  w.manager().AddEvent(MissionType::Unlock, MissionTargetType::Table);
  w.manager().AddEvent(MissionType::Unlock, MissionTargetType::Table);
  w.manager().AddEventWithLevel(MissionType::UpgradeSpeed, 4);
  w.Seconds(MissionManager::kRestoreDelay + 0.1);
  EXPECT_EQ(w.Values(), (std::vector<int64_t>{2, 300, 4}));
}

TEST(DailyMissionsTest, ALevelUpWithEveryMissionCompleteGivesTheNewLevelsFixedSetAtOnce) {
  // One level-up from level 1; "after" lists the mission types expected once the event has been
  // handled.
  struct Case {
    const char* what;
    bool completeAll;
    int32_t newLevel;
    std::vector<MissionType> after;
  };
  // In the last case level 3 has no fixed set of its own. A daily draw at that level would fall
  // back to the set of level 2, but a level-up replaces missions only for a set that starts at
  // exactly the new level.
  const Case cases[] = {
      {"all complete, a fixed set at the new level", true, 2, kLevel2},
      {"one mission open", false, 2, kLevel0},
      {"all complete, no fixed set at the new level", true, 3, kLevel0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissionsWorld w;
    w.SetLocalTime(10 * 3600);
    w.OpenAndRestore(Sets(), 1);
    ASSERT_EQ(w.Types(), kLevel0);
    CompleteLevel0(w.manager());
    // Reopens the money mission by hand, leaving the other two complete.
    if (!c.completeAll) w.manager().missionTrackers[2].currentValue = 0;
    // The stats move to the new level before the event goes out, so the stored level and the one
    // in the event agree when the manager handles it.
    w.stats->SetExperience(c.newLevel * MissionsWorld::kExperiencePerLevel, c.newLevel, "");
    Hub::emit(HubEvent::LevelUpStart, c.newLevel);
    EXPECT_EQ(w.Types(), c.after);
    if (c.after == kLevel2) {
      EXPECT_EQ(w.Values(), (std::vector<int64_t>{0, 0, 0})) << "the old rewards are left unpaid";
      // Started at 10:00, so 14 hours are left: the replacement set does not stretch the day to a
      // full 24 hours.
      EXPECT_EQ(w.SecondsLeft(), 14 * 3600) << "the new day ends at midnight";
    }
  }
}

}  // namespace
}  // namespace ps::test
