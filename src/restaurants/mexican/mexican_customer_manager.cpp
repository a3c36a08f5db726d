/*
 * Holds the single explicit instantiation that the header's extern declaration relies on.
 */
#include "restaurants/mexican/mexican_customer_manager.h"

#include "actors/self_service_customer_manager_impl.h"

namespace ps {

template class SelfServiceCustomerManager<MexicanCustomerManager, MexicanCustomer>;

}  // namespace ps
