// The mission balance files: the shipped ones load whole, and a mistake in one is refused with the file and
// the place named.
#include "progression/mission_sets.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/world.h"

namespace ps {
namespace {

TEST(MissionSetsTest, TheBuffetsSetsLoadWithEveryMissionRewardedAndNamed) {
  // Reads the real assets from the source tree, so an edit to the balance file can fail this test
  // without any change in code.
  World world(WorldConfig{.assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  const MissionSets sets = MissionSets::Load(world, "balance/buffet_missions.json");
  ASSERT_FALSE(sets.firstDailyMissions.empty());
  ASSERT_FALSE(sets.randomDailyMissions.empty());
  // Starts below zero so that a first set for level 0 passes the strict comparison. Two sets with
  // the same level fail it.
  int32_t lastFixed = -1;
  for (const MissionItemsSO& set : sets.firstDailyMissions) {
    EXPECT_GT(set.levelNeeded, lastFixed) << "one fixed set per early level, in order";
    lastFixed = set.levelNeeded;
  }
  for (const auto* list : {&sets.firstDailyMissions, &sets.randomDailyMissions})
    for (const MissionItemsSO& set : *list) {
      EXPECT_EQ(set.items.size(), 3u);
      for (const MissionItem& m : set.items) {
        EXPECT_GT(m.rewardValue2.relativeValue, 0);
        EXPECT_NE(m.missionType, MissionType::Promote) << "nothing reports a promotion";
        // Every kind reported again at each start has a persisting tracker, so a new day starts from it.
        if (m.UseTargetType() || m.UseToLevel()) {
          bool persisting = false;
          for (const MissionTracker& t : sets.persistingTrackers) persisting |= t.missionItem.SameKind(m);
          EXPECT_TRUE(persisting) << MissionTypeName(m.missionType) << " "
                                  << MissionTargetTypeName(m.missionTargetType);
        }
      }
    }
}

TEST(MissionSetsTest, AMistakeIsRefusedWithTheFileAndThePlace) {
  // The message is the whole text of the exception, compared exactly, so rewording an error in the
  // parser means changing it here too.
  struct Case {
    const char* text;
    const char* message;
  };
  // Places count from zero, so fixed[0].missions[0] is the first mission of the first set. The
  // mission entries are complete except for one mistake, so that no other check can answer first:
  // the Serve case has its amount and reward and lacks just the item. UpgradeSpeed is asked for a
  // toLevel, not for the amount it also lacks.
  const Case cases[] = {
      {"[]", "m.json: expected a JSON object"},
      {R"({"random": []})", "m.json: needs at least one set in \"fixed\""},
      {R"({"fixed": [{"missions": []}]})", "m.json: fixed[0]: needs a list of \"missions\""},
      {R"({"fixed": [{"missions": [{"type": "Cook", "amount": 1, "reward": 1}]}]})",
       "m.json: fixed[0].missions[0]: \"type\" has no value \"Cook\""},
      {R"({"fixed": [{"missions": [{"type": "Serve", "amount": 1, "reward": 1}]}]})",
       "m.json: fixed[0].missions[0]: needs an \"item\""},
      {R"({"fixed": [{"missions": [{"type": "Hire", "amount": 1, "reward": 1}]}]})",
       "m.json: fixed[0].missions[0]: a Hire mission needs a \"target\""},
      {R"({"fixed": [{"missions": [{"type": "GetMoney", "amount": 0, "reward": 1}]}]})",
       "m.json: fixed[0].missions[0]: \"amount\" must be a whole number from 1"},
      {R"({"fixed": [{"missions": [{"type": "UpgradeSpeed", "reward": 1}]}]})",
       "m.json: fixed[0].missions[0]: needs a \"toLevel\""},
      {R"({"fixed": [{"missions": [{"type": "GetMoney", "amount": 5}]}]})",
       "m.json: fixed[0].missions[0]: needs one of \"reward\", \"incomeReward\" and \"rewardValue\""},
      {R"({"verbs": {"Cook": "Cook"}, "fixed": [{"missions": [{"type": "GetMoney", "amount": 5, "reward": 1}]}]})",
       "m.json: verbs.Cook: no such value"},
  };
  for (const Case& c : cases) {
    // Adds the JSON text to a failure, as the cases share the same assertions.
    SCOPED_TRACE(c.text);
    try {
      // Parse has to throw. If it returns, the next line records the failure and the loop goes on
      // to the next case.
      MissionSets::Parse(c.text, "m.json");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace ps
