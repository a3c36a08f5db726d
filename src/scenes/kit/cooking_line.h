#pragma once
// Scene kit: a cooking line of the large restaurants. Hired staff stock its ingredient trays, it bundles one set
// of ingredients at a time onto its belt, a cook behind it works each bundle into a dish, and the dishes ride on
// to the tray at its side, where the food fillers fetch them.
#include <memory>
#include <string>
#include <vector>

#include "floor/item_type.h"
#include "floor/station_stats.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/stations.h"

namespace ps {

class ItemSink;
class ItemSource;
class WorkerConveyor;

namespace kit {

// Level rows for a cooking line with `sinks` ingredient trays; prices relative to the restaurant's modifier.
std::shared_ptr<WorkerConveyorStats> CookingLineStats(const std::string& saveId, int sinks = 1);

struct CookingLine {
  WorkerConveyor& station;
  std::vector<ItemSink*> inputs;  // one tray per recipe row, in recipe order
  ItemSource& output;
  Transform& staffSpot;  // where staff stand to stock it, on open floor in front
};
// At most two ingredients; `cooks` work places, each with its cook.
CookingLine PlaceCookingLine(World& world, const Spot& at, const std::vector<Ingredient>& recipe, ItemType dish,
                             std::shared_ptr<WorkerConveyorStats> stats, int cooks = 1);

}  // namespace kit
}  // namespace ps
