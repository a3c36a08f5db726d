#pragma once
// Scene kit: the buffet's customers, on the self-service road.
#include "engine/scene/world.h"
#include "scenes/kit/self_service_customers.h"

namespace ps {

class BuffetCustomerManager;

namespace kit {

using BuffetCustomersDef = SelfServiceCustomersDef;
BuffetCustomerManager& BuffetCustomers(World& world, const BuffetCustomersDef& def);

}  // namespace kit
}  // namespace ps
