#pragma once
// The two counts a restaurant's customer manager offers to the free-table sign.
#include <cstdint>

namespace ps {

class ICustomerCountProvider {
 public:
  virtual ~ICustomerCountProvider() = default;
  // Admitted customers that hold no table yet.
  virtual int32_t GetUnreservedCustomersInRestaurant() = 0;
};

class ITableCountProvider {
 public:
  virtual ~ITableCountProvider() = default;
  // Free tables or seats.
  virtual int32_t GetSpaceInRestaurant() = 0;
};

}  // namespace ps
