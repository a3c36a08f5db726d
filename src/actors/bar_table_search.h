#pragma once
// The bar hands' search for a bar table with used cups on it, shared by the buffet's bar server and the
// Mexican bar hand.
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace ps {

class ItemSource;
class StaffBase;

// True when `table` is there and holds something to pick up.
bool HasCups(const Ref<ItemSource>& table);

// Draws tables from the bar's round robin into `table` until one has cups: once at once, then up to `tries`
// more draws `interval` seconds of game time apart. The last draw only moves the round robin on, so that every
// table is looked at once. `found` says whether the search ended at a table with cups.
Routine FindBarTableWithCups(Ref<ItemSource>& table, bool& found, int tries, float interval);

// Walks to the spot `approach` metres in front of the table, its stacker taking the cups there by itself, until
// the table holds none or its hands are full; then the stacker takes only what it is handed again.
Routine CollectCupsAtBarTable(StaffBase& bot, Ref<ItemSource> table, float approach);

}  // namespace ps
