#pragma once
// A customer of the Mexican restaurant. It walks the buffet's self-service road: a plate, the food counters in
// order, a table, the bill on the table, perhaps a hot sauce at a bar table and a tip. Here a counter gives a
// second item sooner, the customer walks to the back of its table, and a bigger bill takes longer to eat.
#include <cstdint>

#include "actors/self_service_customer.h"

namespace ps {

enum class MexicanCustomerState : int32_t {
  Begin = 0,
  GoToLineManager = 1,
  WaitInLine = 2,
  GetPlate = 3,
  GoToTable = 4,
  ChooseFoodLine = 5,
  GetFood = 6,
  Eat = 7,
  ChooseDrinkLine = 8,
  GetDrink = 9,
  Drink = 10,
  Pay = 11,
  LeaveTip = 12,
};

class MexicanCustomerManager;

class MexicanCustomer : public SelfServiceCustomer<MexicanCustomer, MexicanCustomerState, MexicanCustomerManager> {
 public:
  static constexpr int kSecondItemFrom = 13;     // a counter holding this many ready items gives a second one
  static constexpr Vec3 kSitOffset{0, 0, 0.3f};  // from the table's spot, where the customer walks to
  static constexpr const char* kLogName = "MexicanCustomer";
  static constexpr float kShortMealSeconds = 2;    // an empty plate would be left this fast
  static constexpr float kMealSecondsPerBill = 3;  // per ten truncated reward modifiers of the bill
  static constexpr double kBillUnit = 10;          // in truncated reward modifiers

  // 2 s and 0.3 s for every truncated reward modifier on the bill, without bound. A modifier below 1 counts as
  // 1, so that a small economy does not divide by zero.
  static float EatSeconds(int64_t bill, double rewardModifier);
};

extern template class SelfServiceCustomer<MexicanCustomer, MexicanCustomerState, MexicanCustomerManager>;

}  // namespace ps
