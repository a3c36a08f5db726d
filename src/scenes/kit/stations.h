#pragma once
// The production stations a floor plan places: spawners, cooking stations, dish washers, drink fillers,
// fields and bins. Each comes with its model, its piles on the furniture, the spot where staff stand on open
// floor, and its work look and sound; each takes its level table, so that save ids stay the plan's choice.
#include <memory>
#include <string>
#include <vector>

#include "floor/item_type.h"
#include "floor/station_stats.h"
#include "scenes/kit/kit.h"

namespace ps {

class ConveyorSource;
class Cooker;
class DishWasher;
class DrinkFiller;
class GrowSource;
class ItemSink;
class ItemSource;
class ThrashBin;

namespace kit {

// Small default level tables, prices relative to the restaurant's price modifier; `saveId` is the table's
// slot in the typed store and must be unique in the whole game.
std::shared_ptr<ConveyorSourceStats> SpawnerStats(const std::string& saveId);
// Work tables for one-sink machines; `sinks` is the number of input piles (a cooking station's recipe rows).
std::shared_ptr<ConveyorTransformerStats> MachineStats(const std::string& saveId, int sinks = 1);

// A spawner: `model` is a juice press ("juice_press1") or an ingredient crate ("ingredient_crate_tomato").
// Its items pile up on the tray in front of it.
struct Spawner {
  ConveyorSource& station;
  ItemSource& output;
  Transform& staffSpot;
};
Spawner PlaceSpawner(World& world, const Spot& at, const std::string& model, ItemType item,
                     std::shared_ptr<ConveyorSourceStats> stats, const std::string& eventId);

// One ingredient of a recipe: its kind and how many go into one dish.
struct Ingredient {
  ItemType type = ItemType::Any;
  int32_t amount = 1;
};

// A cooking station (model "cooking_station"): one input tray per ingredient (at most two), the dish on the
// tray at its side.
struct CookingStation {
  Cooker& station;
  std::vector<ItemSink*> inputs;
  ItemSource& output;
  Transform& staffSpot;
};
CookingStation PlaceCookingStation(World& world, const Spot& at, const std::vector<Ingredient>& recipe, ItemType dish,
                                   std::shared_ptr<ConveyorTransformerStats> stats, const std::string& eventId);

// A dish washer: dirty plates and cups go in on top, the clean ones come out on the tray beside it.
struct WashStation {
  DishWasher& station;
  ItemSink& input;
  ItemSource& output;
  Transform& staffSpot;
};
WashStation PlaceDishWasher(World& world, const Spot& at, std::shared_ptr<ConveyorTransformerStats> stats,
                            const std::string& eventId);

// A drink filler: clean cups go in, `drink` comes out; it keeps its own cups in circulation. `model` is its
// machine (a beer tap "drink_filler", a "coffee_machine").
struct FillStation {
  DrinkFiller& station;
  ItemSink& input;
  ItemSource& output;
  Transform& staffSpot;
};
FillStation PlaceDrinkFiller(World& world, const Spot& at, ItemType drink,
                             std::shared_ptr<ConveyorTransformerStats> stats, const std::string& eventId,
                             const std::string& model = "drink_filler");

// A field: a plot with `plants` crops of `crop` ("field_plot" with "field_<kind>_sprout" beds) whose produce
// grows back after it is picked.
struct Field {
  GrowSource& station;
  ItemSource& output;
  Transform& staffSpot;
};
Field PlaceField(World& world, const Spot& at, ItemType crop, int plants, std::shared_ptr<ConveyorSourceStats> stats,
                 const std::string& eventId);

// A bin: anything dropped into it is gone from play, with a thud and a wobble of the lid. Bots throw from its spot
// on open floor. It refuses the `refused` kinds: the plates and cups that go round, made only at a start, which a
// player could otherwise throw away until the hall has none.
ThrashBin& PlaceBin(World& world, const Spot& at, std::vector<ItemType> refused = {}, int32_t room = 999);

}  // namespace kit
}  // namespace ps
