#pragma once
// Fills a balance export from the open scene: every station, source, hiring desk, the player's upgrade station
// and the game object's level stats, each table once, in the order the scene built them.
namespace ps {

class DataExport;

// Stations sort by kind: worker conveyors are the cookers, dish washers and drink fillers their own groups,
// and every other transformer (the makers, the player's own ovens) the second drinks group. Conveyor and
// growing sources are the food sources. A row's name is the station's buy-event id, or its table's save id.
// Tables of stations still hidden, never initialised, get their relative prices resolved at the scene's price
// modifier, as those stations will resolve them.
void FindStatAssets(DataExport& dataExport);

}  // namespace ps
