/*
 * Builds the buffet's customers by passing the buffet's own manager and customer types to the
 * shared self-service builder.
 */
#include "scenes/kit/buffet_customers.h"

#include "restaurants/buffet/buffet_customer_manager.h"

namespace ps::kit {

BuffetCustomerManager& BuffetCustomers(World& world, const BuffetCustomersDef& def) {
  return SelfServiceCustomers<BuffetCustomerManager, BuffetCustomer>(world, def, "BuffetCustomers", "BuffetCustomer");
}

}  // namespace ps::kit
