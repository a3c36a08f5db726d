#pragma once
// Scene kit: the buffet's customers. The manager with its spawn point, lobby queue and way out, the plate queue
// in front of the plate stack, the food counters' lines in walking order, the drink counter's line and the tip
// jar. Tables and bar tables announce themselves once they are enabled.
#include <vector>

#include "engine/scene/world.h"
#include "scenes/kit/kit.h"

namespace ps {

class BotLocation;
class BuffetCustomerManager;
class LineManager;
class ObjectPooler;
class TipJar;

namespace kit {

struct BuffetCustomersDef {
  Vec3 spawn;                         // outside, where customers appear
  Spot lobby;                         // head of the lobby queue; the queue runs out along the spot's +z
  Vec3 leave;                         // outside, where customers walk away to
  LineManager* platesLine = nullptr;  // a counter's line whose source holds the clean plates
  std::vector<LineManager*> foodLines;
  LineManager* drinkLine = nullptr;
  TipJar* tipJar = nullptr;
  BotLocation* firstTable = nullptr;  // the first customer's table, in view of the player's start
  ObjectPooler* moneyPool = nullptr;
  int32_t lobbyPlaces = 5;
  bool prePopulate = true;  // from the player's third level, a few customers wait at the first counter at start
};
BuffetCustomerManager& BuffetCustomers(World& world, const BuffetCustomersDef& def);

}  // namespace kit
}  // namespace ps
