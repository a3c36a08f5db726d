/*
 * Fills a DataExport with the stat tables that the objects of its world use. One pass over the
 * stations collects each distinct table under a row name, then a second pass resolves prices that
 * are still unset. The second pass needs the level stats found at the end of the first. The tables
 * are shared with the stations rather than copied, so prices resolved here change in the stations'
 * tables too.
 */
#include "tools/stat_finder.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/hiring_manager.h"
#include "engine/scene/world.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/dish_washer.h"
#include "floor/drink_filler.h"
#include "floor/grow_source.h"
#include "floor/player_upgrade_manager.h"
#include "floor/worker_conveyor.h"
#include "framework/game_handler.h"
#include "tools/data_export.h"

namespace ps {
namespace {

// Tables shared by several stations are listed once.
class Seen {
 public:
  // A null table is never first, so stations without stats add no row and the collected pointers
  // are not null.
  bool First(const void* table) { return table && seen_.insert(table).second; }

 private:
  std::set<const void*> seen_;
};

// Falls back to the save id when the station's type is empty. With a shared table, the station
// found first gives the row its name.
template <class Station>
std::string RowName(Station& station) {
  const std::string id = station.GetType();
  return id.empty() ? station.GetSaveDataId() : id;
}

// A table of a station still hidden in a locked part was never initialised; its relative prices are resolved
// here as the station would resolve them when it starts, so that they do not print as 0.
template <class Row>
void ResolveRows(std::vector<Row>& rows, double modifier) {
  // Only a relative price still at 0 is resolved: relative 2 with resolved 0 gets Init, while
  // relative 2 with resolved 300 is kept, as is a row whose relative value is 0.
  for (Row& row : rows)
    if (row.price2.relativeValue != 0 && row.price2.resolvedValue == 0) row.price2.Init(modifier);
}

template <class Item>
void ResolveUnresolved(std::vector<Item>& items, double modifier) {
  for (Item& item : items)
    if (item.stats) ResolveRows(item.stats->upgradeData, modifier);
}

template <class Item, class Station>
void Add(std::vector<Item>& rows, Seen& seen, Station& station) {
  if (seen.First(station.stats.get())) rows.push_back({RowName(station), station.stats});
}

}  // namespace

// Appends to the lists without clearing them, and Seen starts empty on each call, so the lists
// should be empty beforehand.
void FindStatAssets(DataExport& dataExport) {
  const World& world = dataExport.world();
  Seen seen;
  for (HiringManager* desk : world.FindObjectsOfType<HiringManager>(true))
    if (seen.First(desk->hiringStats.get()))
      dataExport.hiringStats.push_back({desk->hiringStats->GetSaveDataId(), desk->hiringStats});
  for (WorkerConveyor* cooker : world.FindObjectsOfType<WorkerConveyor>(true))
    Add(dataExport.cookerStats, seen, *cooker);
  for (ConveyorTransformer* machine : world.FindObjectsOfType<ConveyorTransformer>(true)) {
    // The concrete type picks the list; a transformer that is neither a dish washer nor a drink
    // filler lands in drinkStats2.
    if (dynamic_cast<DishWasher*>(machine))
      Add(dataExport.dishwasherStats, seen, *machine);
    else if (dynamic_cast<DrinkFiller*>(machine))
      Add(dataExport.drinkStats, seen, *machine);
    else
      Add(dataExport.drinkStats2, seen, *machine);
  }
  for (ConveyorSource* source : world.FindObjectsOfType<ConveyorSource>(true))
    Add(dataExport.foodSourceStats, seen, *source);
  for (GrowSource* field : world.FindObjectsOfType<GrowSource>(true)) Add(dataExport.foodSourceStats, seen, *field);
  if (const PlayerUpgradeManager* station = world.FindObjectOfType<PlayerUpgradeManager>(true))
    dataExport.playerUpgradeStats = station->stats;
  if (const GameHandler* game = world.FindObjectOfType<GameHandler>(true))
    dataExport.commonLevelStats = game->commonLevelStats;

  // Without level stats the modifier is 1.0, so the relative prices are resolved unscaled.
  const double modifier = dataExport.commonLevelStats ? dataExport.commonLevelStats->GetPriceModifier() : 1.0;
  // Each desk has three separate tables, and its stats need no null check because Seen refused
  // null ones above.
  for (ExportDataItemHiring& desk : dataExport.hiringStats)
    for (auto* rows : {&desk.stats->hiringData, &desk.stats->capacityData, &desk.stats->speedData})
      ResolveRows(*rows, modifier);
  ResolveUnresolved(dataExport.cookerStats, modifier);
  ResolveUnresolved(dataExport.dishwasherStats, modifier);
  ResolveUnresolved(dataExport.drinkStats, modifier);
  ResolveUnresolved(dataExport.drinkStats2, modifier);
  ResolveUnresolved(dataExport.foodSourceStats, modifier);
  if (PlayerUpgradeStats* upgrades = dataExport.playerUpgradeStats.get())
    for (auto* rows :
         {&upgrades->speedUpgradesData, &upgrades->stackSizeUpgradesData, &upgrades->stackingSpeedUpgradesData})
      ResolveRows(*rows, modifier);
}

}  // namespace ps
