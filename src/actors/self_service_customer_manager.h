#pragma once
// The customer manager of a restaurant whose customers serve themselves (the buffet, the Mexican restaurant).
// It lets the lobby in while tables are free and the plate queue has room, paces arrivals by the number of
// tables, hands out tables, bar tables, food lines and the drink line, and from the player's third level on
// fills the restaurant with a few customers shortly after the scene opens.
//
// Self is the restaurant's manager, CustomerT its SelfServiceCustomer. The bodies are in
// self_service_customer_manager_impl.h and are instantiated once, beside Self.
#include <cstdint>
#include <vector>

#include "actors/common_customer_manager.h"
#include "actors/count_providers.h"

namespace ps {

class BotLocation;
class ItemSource;
class TipJar;

template <class Self, class CustomerT>
class SelfServiceCustomerManager : public CommonCustomerManager<Self, CustomerT>, public ITableCountProvider {
 public:
  static constexpr float kRatePerTable = 4;        // customers per minute
  static constexpr float kPrepopulateSeconds = 1;  // after the start
  static constexpr int32_t kPrepopulateFromLevel = 2;
  static constexpr int32_t kTablesPerExtraCustomer = 5;
  static constexpr int32_t kPrepopulateBase = 2;

  Ref<LineManager> platesLineManager;        // its target object holds the plates' ItemSource
  std::vector<Ref<ItemSource>> foodSources;  // one per food line, from the line's parent; filled at start
  std::vector<Ref<LineManager>> foodLines;   // in walking order
  std::vector<Ref<BotLocation>> tables;      // registered, type Table
  std::vector<Ref<BotLocation>> barTables;   // registered, type BarTable
  Ref<LineManager> drinkLine;
  Ref<TipJar> tipJar;
  bool firstCustomer = true;  // the first table has not been handed out yet
  Ref<BotLocation> firstTable;
  Ref<BotLocation> firstBarTable;
  bool firstBarCustomer = true;

  void Start() override;
  void SetCustomer(CustomerT& customer) override { customer.platesLineManager = platesLineManager; }
  bool CanTakeCustomer() override;
  float GetTargetCustomersPerMinute() override { return kRatePerTable * static_cast<float>(tables.size()); }
  // Unreserved tables; bar tables do not count.
  int32_t GetSpaceInRestaurant() override;

  BotLocation* GetFreeTable();
  BotLocation* GetFreeBarTable();
  int32_t GetFreeBarTableAmount();
  // From `index` on, the first open food line with room and with more food than customers heading for it; from
  // index 0 with none such, any open line with room.
  LineManager* GetFoodLineManager(int32_t index);
  LineManager* GetDrinkLineManager();
  // Places a few customers with plates in the first food line; only from the player's third level.
  void Prepopulate();

 private:
  void OnRegister(const HubPayload& payload);
  void OnUnregister(const HubPayload& payload);
  BotLocation* PickFree(std::vector<Ref<BotLocation>>& seats, bool& first, const Ref<BotLocation>& designated);
};

}  // namespace ps
