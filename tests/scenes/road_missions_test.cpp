// Each restaurant's money missions ask for sums of its own economy. Their amounts are written as plain money,
// so a restaurant whose price and reward modifier grows must have them grown with it: an "earn" mission the
// size of one dish, or of a whole day's income, is a fault of the table.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.h"
#include "floor/common_level_stats.h"
#include "progression/mission_sets.h"
#include "scenes/kit/road.h"

namespace ps {
namespace {

TEST(RoadMissionsTest, MoneyMissionsAskForSumsInTheirRestaurantsOwnUnits) {
  constexpr double kFewest = 1, kMost = 1000;  // units of the restaurant's reward modifier
  World world(WorldConfig{.assetDir = PLATESTACK_SOURCE_DIR "/assets"});
  int checked = 0;
  for (const kit::RoadStop& stop : kit::kRoad) {
    if (*stop.missions == '\0') continue;
    SCOPED_TRACE(stop.scene);
    const double modifier = kit::LevelStats(world, stop.levelStats, stop.levelStatsId)->GetRewardModifier();
    const MissionSets sets = MissionSets::Load(world, stop.missions);
    for (const auto* list : {&sets.firstDailyMissions, &sets.randomDailyMissions})
      for (const MissionItemsSO& set : *list)
        for (const MissionItem& m : set.items) {
          if (!m.IsMoneyMission()) continue;
          const double units = static_cast<double>(m.amount) / modifier;
          EXPECT_GE(units, kFewest) << MissionTypeName(m.missionType) << " " << m.amount;
          EXPECT_LE(units, kMost) << MissionTypeName(m.missionType) << " " << m.amount;
          ++checked;
        }
  }
  EXPECT_GT(checked, 0) << "the restaurants have money missions";
}

}  // namespace
}  // namespace ps
