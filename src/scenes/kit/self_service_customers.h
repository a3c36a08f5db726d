#pragma once
// Scene kit: the customers of a self-service restaurant. The manager with its spawn point, lobby queue and way
// out, the plate queue in front of the plate stack, the food counters' lines in walking order, the drink
// counter's line and the tip jar. Tables and bar tables announce themselves once they are enabled.
#include <string>
#include <vector>

#include "actors/line_manager.h"
#include "engine/scene/world.h"
#include "floor/bot_location.h"
#include "floor/object_pooler.h"
#include "floor/tip_jar.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/kit.h"

namespace ps::kit {

struct SelfServiceCustomersDef {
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

// `name` names the manager's object; its customers are named after their class.
template <class ManagerT, class CustomerT>
ManagerT& SelfServiceCustomers(World& world, const SelfServiceCustomersDef& def, const std::string& name,
                               const std::string& customerName) {
  world.BeginBatch();
  GameObject& root = world.CreateObject(name);
  GameObject& spawn = Marker(world, "CustomerSpawn", {.position = def.spawn});
  GameObject& leave = Marker(world, "CustomerLeave", {.position = def.leave});
  auto& lobby = Empty(world, "LobbyLine", def.lobby).AddComponent<LineManager>();
  lobby.maxCount = def.lobbyPlaces;

  auto& manager = root.AddComponent<ManagerT>();
  manager.customerTemplate = CustomerTemplate<CustomerT>(customerName);
  manager.spawnLocation = spawn.transform();
  manager.leaveLocation = leave.transform();
  manager.prePopulate = def.prePopulate;
  manager.moneyPooler = def.moneyPool;
  manager.lobbyLineManager = lobby;
  manager.platesLineManager = def.platesLine;
  for (LineManager* line : def.foodLines) manager.foodLines.emplace_back(line);
  manager.drinkLine = def.drinkLine;
  manager.tipJar = def.tipJar;
  manager.firstTable = def.firstTable;
  world.EndBatch();
  return manager;
}

}  // namespace ps::kit
