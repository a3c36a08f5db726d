#pragma once
// The buffet's customer manager: the self-service road's manager over the buffet's customers.
#include "actors/self_service_customer_manager.h"
#include "restaurants/buffet/buffet_customer.h"

namespace ps {

class BuffetCustomerManager : public SelfServiceCustomerManager<BuffetCustomerManager, BuffetCustomer> {};

extern template class SelfServiceCustomerManager<BuffetCustomerManager, BuffetCustomer>;

}  // namespace ps
