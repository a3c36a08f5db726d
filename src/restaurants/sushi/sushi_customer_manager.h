#pragma once
// The sushi bar's customer manager. It pairs every seat that announces itself with the belt it stands at, keeps
// the tea tables, lets the lobby in while a seat is free, paces arrivals by the number of seats, and hands out
// seats, tea tables and the bubble-tea line.
#include <cstdint>
#include <vector>

#include "actors/common_customer_manager.h"
#include "actors/count_providers.h"
#include "restaurants/sushi/sushi_customer.h"

namespace ps {

class BotLocation;
class LineManager;
class SushiConveyor;
class TipJar;

struct SushiSeat {
  Ref<BotLocation> seat;
  Ref<SushiConveyor> belt;
};

class SushiCustomerManager : public CommonCustomerManager<SushiCustomerManager, SushiCustomer>,
                             public ITableCountProvider {
 public:
  static constexpr float kRatePerSeat = 4;  // customers per minute

  std::vector<SushiSeat> tables;            // registered seats with their belts
  std::vector<Ref<BotLocation>> teaTables;  // registered, type BarTable
  Ref<LineManager> bubbleTeaLine;           // its target object holds the drinks' ItemSource
  Ref<TipJar> tipJar;

  void Start() override;
  void SetCustomer(SushiCustomer& /*customer*/) override {}
  bool CanTakeCustomer() override { return GetSpaceInRestaurant() > 0; }
  float GetTargetCustomersPerMinute() override { return kRatePerSeat * static_cast<float>(tables.size()); }
  // Seats not reserved.
  int32_t GetSpaceInRestaurant() override;

  // A random free seat with its belt; an empty pair (logged) when none is free.
  SushiSeat GetFreeTable();
  int32_t GetFreeTeaTableAmount();
  BotLocation* GetFreeTeaTable();
  // The bubble-tea line while it is open and has room; none otherwise.
  LineManager* GetFortuneLineManager();

 private:
  void OnRegister(const HubPayload& payload);
  void OnUnregister(const HubPayload& payload);
};

}  // namespace ps
