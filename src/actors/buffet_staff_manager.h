#pragma once
// The buffet's staff settings: how much pizza may be on its way to the guests before the cooks stop feeding the
// pizza line, and where that pizza is counted: on the first of the food lines' sources, on the pizza line's
// output, and half of what waits in the pizza line's second input.
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "framework/singleton.h"

namespace ps {

class ItemSource;
class WorkerConveyor;

class BuffetStaffManager : public SingletonBehavior<BuffetStaffManager> {
 public:
  int32_t maxPizzas = 10;                           // cooks leave the pizza line alone above this many
  std::vector<Ref<ItemSource>> buffetTableSources;  // the food lines' sources; only the first is counted
  Ref<WorkerConveyor> pizzaCooker;

  void Awake() override;
};

}  // namespace ps
