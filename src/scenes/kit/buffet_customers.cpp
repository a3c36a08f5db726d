#include "scenes/kit/buffet_customers.h"

#include "actors/line_manager.h"
#include "floor/bot_location.h"
#include "floor/object_pooler.h"
#include "floor/tip_jar.h"
#include "restaurants/buffet/buffet_customer_manager.h"
#include "scenes/kit/customers.h"

namespace ps::kit {

BuffetCustomerManager& BuffetCustomers(World& world, const BuffetCustomersDef& def) {
  world.BeginBatch();
  GameObject& root = world.CreateObject("BuffetCustomers");
  GameObject& spawn = Marker(world, "CustomerSpawn", {.position = def.spawn});
  GameObject& leave = Marker(world, "CustomerLeave", {.position = def.leave});
  auto& lobby = Empty(world, "LobbyLine", def.lobby).AddComponent<LineManager>();
  lobby.maxCount = def.lobbyPlaces;

  auto& manager = root.AddComponent<BuffetCustomerManager>();
  manager.customerTemplate = CustomerTemplate<BuffetCustomer>("BuffetCustomer");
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
