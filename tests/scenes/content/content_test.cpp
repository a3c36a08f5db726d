// Every restaurant the game registers, held to what its components take for granted of a floor plan: each rule
// here, when a scene misses it, stalls the game without a message. A scene is walked on an empty data folder at
// its start, and again fully unlocked: every lock opened in the order a player meets them (as the developer menu
// finishes a restaurant), the top level, one hire at every desk, then a restart. A restaurant added to the road
// and to the scene registry is checked with no edit here.
#include <gtest/gtest.h>

#include <string>

#include "floor/locked_room.h"
#include "scenes/content/floor_rules.h"
#include "scenes/content/visit.h"
#include "scenes/kit/road.h"

namespace ps::content {
namespace {

TEST_P(ContentTest, TheRulesHoldAtTheStartAndFullyUnlocked) {
  Visit visit(*GetParam());
  visit.Open();
  {
    const Stage stage = StageOf(visit, "at its start");
    EveryPlaceAnAgentWalksToLiesOnTheFloor(stage);
    EveryTableTopIsTouchedWhereAWalkToItEnds(stage);
    CountersAreASinkForwardingIntoTheSourceOfTheirLine(stage);
    EachProductHasOneStationRevealedWithItsSpawnersAndCounters(stage);
    EveryDeskShowsAfterWhatItsBotsLookFor(stage);
    PlatesAndCupsAreFewerThanTheirPlacesAndSomeAreInReach(stage);
    DeliveriesTakeOnlyOrdersAndPoolsAndBinsNeverFill(stage);
    EveryKindTheVanOrdersHasASlot(stage);
    PersistingTrackersAreExactlyTheKindsEveryStartReports(visit, stage, false);
    TheNamedComponentsStartInTheirOrder(stage);
    StackersOfCustomersAndBotsStartManualOnly(visit, stage);
  }
  visit.Finish();
  {
    const Stage stage = StageOf(visit, "fully unlocked");
    EXPECT_TRUE(stage.Active<LockedRoom>().empty()) << stage.Fail("rooms", "are all bought");
    EveryPlaceAnAgentWalksToLiesOnTheFloor(stage);
    EveryTableTopIsTouchedWhereAWalkToItEnds(stage);
    CountersAreASinkForwardingIntoTheSourceOfTheirLine(stage);
    PlatesAndCupsAreFewerThanTheirPlacesAndSomeAreInReach(stage);
    DeliveriesTakeOnlyOrdersAndPoolsAndBinsNeverFill(stage);
    EveryKindTheVanOrdersHasASlot(stage);
    PersistingTrackersAreExactlyTheKindsEveryStartReports(visit, stage, true);
    TheNamedComponentsStartInTheirOrder(stage);
    StackersOfCustomersAndBotsStartManualOnly(visit, stage);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRestaurant, ContentTest, ::testing::ValuesIn(RegisteredStops()),
                         [](const ::testing::TestParamInfo<const kit::RoadStop*>& info) {
                           return std::string(info.param->scene);
                         });

}  // namespace
}  // namespace ps::content
