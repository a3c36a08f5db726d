/*
 * Compiles the self-service customer template for this restaurant in one place and supplies its
 * meal length.
 */
#include "restaurants/mexican/mexican_customer.h"

#include <algorithm>
#include <cmath>

#include "actors/self_service_customer_impl.h"
#include "restaurants/mexican/mexican_customer_manager.h"

namespace ps {

template class SelfServiceCustomer<MexicanCustomer, MexicanCustomerState, MexicanCustomerManager>;

float MexicanCustomer::EatSeconds(int64_t bill, double rewardModifier) {
  // A bill of 50 at modifier 2.7 gives 2 + 3 * 50 / (2 * 10) = 9.5 s.
  const double modifier = std::max(1.0, std::trunc(rewardModifier));
  const double seconds = kShortMealSeconds + kMealSecondsPerBill * static_cast<double>(bill) / (modifier * kBillUnit);
  return static_cast<float>(seconds);
}

}  // namespace ps
