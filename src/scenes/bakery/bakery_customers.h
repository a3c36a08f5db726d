#pragma once
// The bakery's guests: the manager with its spawn point, lobby queue and way out, the coffee counter's line every
// guest enters by, the food counters' lines in the order guests try them, the ice-cream counter's line and the tip
// jar. Tables announce themselves once they are enabled.
#include <vector>

#include "engine/scene/world.h"
#include "scenes/kit/kit.h"

namespace ps {

class BakeryCustomerManager;
class LineManager;
class ObjectPooler;
class TipJar;

namespace bakery {

struct CustomersDef {
  Vec3 spawn;                         // outside, where guests appear
  kit::Spot lobby;                    // head of the lobby queue; the queue runs out along the spot's +z
  Vec3 leave;                         // outside, where guests walk away to
  LineManager* coffeeLine = nullptr;  // a counter's line whose source holds the coffee
  std::vector<LineManager*> foodLines;
  LineManager* icecreamLine = nullptr;
  TipJar* tipJar = nullptr;
  ObjectPooler* moneyPool = nullptr;
  int32_t lobbyPlaces = 5;
  bool prePopulate = true;  // from the player's third level, a few guests wait in the coffee line at start
};
BakeryCustomerManager& Customers(World& world, const CustomersDef& def);

}  // namespace bakery
}  // namespace ps
