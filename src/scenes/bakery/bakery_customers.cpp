/*
 * Builds the guests' side of the bakery in one batch: the spawn and leave points and the lobby
 * queue are created here, while the counters' lines, tip jar and money pool come ready-made from
 * the definition and are only linked to the manager.
 */
#include "scenes/bakery/bakery_customers.h"

#include "actors/line_manager.h"
#include "floor/object_pooler.h"
#include "floor/tip_jar.h"
#include "restaurants/bakery/bakery_customer_manager.h"
#include "scenes/kit/customers.h"

namespace ps::bakery {

BakeryCustomerManager& Customers(World& world, const CustomersDef& def) {
  world.BeginBatch();
  GameObject& root = world.CreateObject("BakeryCustomers");
  GameObject& spawn = kit::Empty(world, "CustomerSpawn", {.position = def.spawn});
  GameObject& leave = kit::Empty(world, "CustomerLeave", {.position = def.leave});
  auto& lobby = kit::Empty(world, "LobbyLine", def.lobby).AddComponent<LineManager>();
  lobby.maxCount = def.lobbyPlaces;

  auto& manager = root.AddComponent<BakeryCustomerManager>();
  manager.customerTemplate = kit::CustomerTemplate<BakeryCustomer>("BakeryCustomer");
  manager.spawnLocation = spawn.transform();
  manager.leaveLocation = leave.transform();
  manager.prePopulate = def.prePopulate;
  manager.moneyPooler = def.moneyPool;
  manager.lobbyLineManager = lobby;
  manager.coffeeLineManager = def.coffeeLine;
  // Copied in the given order, which is the order in which guests try the counters.
  for (LineManager* line : def.foodLines) manager.foodLines.emplace_back(line);
  manager.icecreamLine = def.icecreamLine;
  manager.tipJar = def.tipJar;
  // New wiring belongs before this call, inside the batch.
  world.EndBatch();
  return manager;
}

}  // namespace ps::bakery
