/*
 * Holds the buffet's meal timing and the one explicit instantiation of its self-service customer.
 */
#include "restaurants/buffet/buffet_customer.h"

#include <algorithm>
#include <cmath>

#include "actors/self_service_customer_impl.h"
#include "restaurants/buffet/buffet_customer_manager.h"

namespace ps {

template class SelfServiceCustomer<BuffetCustomer, BuffetCustomerState, BuffetCustomerManager>;

float BuffetCustomer::EatSeconds(int64_t bill, double rewardModifier) {
  const int64_t unit = SaturateToInt64(std::trunc(rewardModifier)) * kBigBill;
  // With a modifier of 1.9 the unit is 10, so a bill of 9 takes 2 s and one of 25 takes 5.
  const int64_t q = unit == 0 ? 0 : bill / unit;
  if (q < 0) return kShortMealSeconds;
  return kShortMealSeconds + kLongMealExtra * static_cast<float>(std::min<int64_t>(q, 1));
}

}  // namespace ps
