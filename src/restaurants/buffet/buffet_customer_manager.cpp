/*
 * Instantiates the shared self-service manager once for the buffet's customers.
 */
#include "restaurants/buffet/buffet_customer_manager.h"

#include "actors/self_service_customer_manager_impl.h"

namespace ps {

template class SelfServiceCustomerManager<BuffetCustomerManager, BuffetCustomer>;

}  // namespace ps
