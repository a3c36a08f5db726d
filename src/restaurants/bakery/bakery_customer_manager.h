#pragma once
// The bakery's customer manager. Every guest enters through the coffee line: the lobby lets the next one in while
// tables are free for those already inside and the coffee line has room for those still without coffee. It paces
// arrivals by the number of tables, hands out tables and the food counters in their order, offers the ice-cream
// line while it is open, and from the player's third level on puts a few guests straight into the coffee line
// shortly after the scene opens.
#include <cstdint>
#include <vector>

#include "actors/common_customer_manager.h"
#include "actors/count_providers.h"
#include "restaurants/bakery/bakery_customer.h"

namespace ps {

class BotLocation;
class ItemSource;
class TipJar;

class BakeryCustomerManager : public CommonCustomerManager<BakeryCustomerManager, BakeryCustomer>,
                              public ITableCountProvider {
 public:
  static constexpr float kRatePerTable = 4;        // customers per minute
  static constexpr float kPrepopulateSeconds = 1;  // after the start
  static constexpr int32_t kPrepopulateFromLevel = 2;
  static constexpr int32_t kTablesPerExtraCustomer = 5;
  static constexpr int32_t kPrepopulateBase = 2;

  Ref<LineManager> coffeeLineManager;        // every guest's first line; its target object holds the coffee
  std::vector<Ref<ItemSource>> foodSources;  // one per food line, from the line's parent; filled at start
  std::vector<Ref<LineManager>> foodLines;   // in the order guests try them
  std::vector<Ref<BotLocation>> tables;      // registered, type Table
  Ref<LineManager> icecreamLine;
  Ref<TipJar> tipJar;

  void Start() override;
  void SetCustomer(BakeryCustomer& customer) override { customer.coffeeLineManager = coffeeLineManager; }
  bool CanTakeCustomer() override;
  float GetTargetCustomersPerMinute() override { return kRatePerTable * static_cast<float>(tables.size()); }
  // Unreserved tables.
  int32_t GetSpaceInRestaurant() override;

  // A random unreserved table; none logs "No free tables".
  BotLocation* GetFreeTable();
  // From `foodLineIndex` on, the first open food line with room and with more food than guests heading for it;
  // none when no line from there qualifies.
  LineManager* GetFoodLineManager(int32_t foodLineIndex);
  LineManager* GetIcecreamLineManager();
  // Places a few guests at the end of the coffee line; only from the player's third level.
  void Prepopulate();

 private:
  void OnRegister(const HubPayload& payload);
  void OnUnregister(const HubPayload& payload);
};

}  // namespace ps
