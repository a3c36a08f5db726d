#pragma once
// The rules a restaurant's floor plan keeps, each checked at one stage of the walk; a failure names the stage,
// the object and the rule.
#include <gtest/gtest.h>

#include "scenes/content/visit.h"

namespace ps::content {

// Staff walks end within twice the stopping distance of their aim, in a straight line and with no time limit,
// and an agent stops its stopping distance short of its path's end: the floor must come that near every aim,
// and the aim must be reached from the open floor.
void EveryPlaceAnAgentWalksToLiesOnTheFloor(const Stage& stage);

// A bot clears a table by walking at its top (a bar table from its free side) until it has touched the dishes off
// it: the walk ends on the floor nearest its aim, or a stopping distance short of it, and from anywhere there the
// bot's body must reach into the top's pick-up trigger.
void EveryTableTopIsTouchedWhereAWalkToItEnds(const Stage& stage);

// A counter is a sink that forwards into a source: only the source has a line, and only bots take from it.
void CountersAreASinkForwardingIntoTheSourceOfTheirLine(const Stage& stage);

// The boards answer the first spawner or station of a kind, whether it shows or not. A line's inputs come from
// the shared board's crates, from the fields when its cooks pick crops (any field of the kind that shows will
// do), or, for the hot-sauce cooker, from the crates on the bar's own board.
void EachProductHasOneStationRevealedWithItsSpawnersAndCounters(const Stage& stage);

// A desk shows only after everything its bots look for, or a bot hired at once walks to what is not there.
void EveryDeskShowsAfterWhatItsBotsLookFor(const Stage& stage);

// Plates and cups are made once, at every start; they go round and must never be more than the places for them.
// A family whose clean kind a crate makes is made afresh instead: the player must be able to take from the crate.
void PlatesAndCupsAreFewerThanTheirPlacesAndSomeAreInReach(const Stage& stage);

// Customers and bots move items by hand unless told otherwise; a bot that stacks by walking into a pile says what
// it takes.
void StackersOfCustomersAndBotsStartManualOnly(Visit& visit, const Stage& stage);

// The delivery spot takes only what is ordered; money pools grow when every piece is out; a bin takes all but
// the plates and cups that go round, which it refuses: one thrown away is not made again before the next start,
// and a player could throw them away until the hall has none.
void DeliveriesTakeOnlyOrdersAndPoolsAndBinsNeverFill(const Stage& stage);

// An order may ask for every kind the van knows at once: the delivery screen and the order sign each need a slot
// for every one of them, or a kind's line shows nowhere.
void EveryKindTheVanOrdersHasASlot(const Stage& stage);

// Persisting trackers recount what every start reports again (open locks, hired staff, upgrade levels), and the
// day's missions take their values over: a kind the start reports needs one, and one that it does not report
// would wipe a day's count at every restart.
void PersistingTrackersAreExactlyTheKindsEveryStartReports(const Visit& visit, const Stage& stage, bool allShown);

// The scene's core (the hub, the data, the saver, the game) starts first, and each named component before
// those that need it.
void TheNamedComponentsStartInTheirOrder(const Stage& stage);

}  // namespace ps::content
