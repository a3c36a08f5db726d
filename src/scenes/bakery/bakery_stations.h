#pragma once
// The bakery's own machines: the ice-cream maker, which turns each cone dropped on its left tray into an ice cream
// on its right tray, and the pie oven, which bakes a pie once its three trays hold an apple, a banana and butter.
#include <memory>
#include <string>
#include <vector>

#include "floor/station_stats.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/stations.h"

namespace ps {

class ConveyorTransformer;
class Cooker;
class ItemSink;
class ItemSource;

namespace bakery {

struct IcecreamMaker {
  ConveyorTransformer& station;
  ItemSink& input;
  ItemSource& output;
};
IcecreamMaker PlaceIcecreamMaker(World& world, const kit::Spot& at, std::shared_ptr<ConveyorTransformerStats> stats,
                                 const std::string& eventId);

struct PieOven {
  Cooker& station;
  std::vector<ItemSink*> inputs;  // in recipe order
  ItemSource& output;
};
// The trays stand in a row in front of the oven (its +z side), the pie's tray at its right.
PieOven PlacePieOven(World& world, const kit::Spot& at, const std::vector<kit::Ingredient>& recipe,
                     std::shared_ptr<ConveyorTransformerStats> stats, const std::string& eventId);

}  // namespace bakery
}  // namespace ps
