#pragma once
// The Mexican restaurant's customer manager: the self-service road's manager over its customers.
#include "actors/self_service_customer_manager.h"
#include "restaurants/mexican/mexican_customer.h"

namespace ps {

class MexicanCustomerManager : public SelfServiceCustomerManager<MexicanCustomerManager, MexicanCustomer> {};

extern template class SelfServiceCustomerManager<MexicanCustomerManager, MexicanCustomer>;

}  // namespace ps
