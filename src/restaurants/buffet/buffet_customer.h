#pragma once
// A customer of the buffet, who serves itself: it queues for a plate, walks the food counters in order taking
// food from each one whose line it joins, sits at a free table, eats, pays onto the table, may then queue at the
// drink counter, drink at a bar table and pay again, may leave a tip in the jar, and walks out. The table it ate
// at stays reserved until someone takes the used plate it leaves there.
#include <cstdint>

#include "actors/self_service_customer.h"

namespace ps {

enum class BuffetCustomerState : int32_t {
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

class BuffetCustomerManager;

class BuffetCustomer : public SelfServiceCustomer<BuffetCustomer, BuffetCustomerState, BuffetCustomerManager> {
 public:
  static constexpr int kSecondItemFrom = 21;         // a counter holding this many ready items gives a second one
  static constexpr Vec3 kSitOffset{-0.2f, 0, 0.1f};  // from the table's spot, where the customer walks to
  static constexpr const char* kLogName = "BuffetCustomer";
  static constexpr float kShortMealSeconds = 2;  // a small bill is eaten this fast
  static constexpr float kLongMealExtra = 3;     // a bill of ten reward modifiers or more takes this longer
  static constexpr int64_t kBigBill = 10;        // in truncated reward modifiers

  // How long a bill is eaten: 2 s, or 5 s from ten truncated reward modifiers on.
  static float EatSeconds(int64_t bill, double rewardModifier);
};

extern template class SelfServiceCustomer<BuffetCustomer, BuffetCustomerState, BuffetCustomerManager>;

}  // namespace ps
