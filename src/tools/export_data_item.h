#pragma once
// The rows of the balance export: a name as the spreadsheet shows it and the stat asset whose table it prints.
#include <memory>
#include <string>

#include "actors/hiring_manager.h"
#include "floor/station_stats.h"

namespace ps {

struct ExportDataItemHiring {
  std::string name;
  std::shared_ptr<HiringStats> stats;
};

struct ExportDataItemCooker {
  std::string name;
  std::shared_ptr<WorkerConveyorStats> stats;
};

struct ExportDataItemMachine {
  std::string name;
  std::shared_ptr<ConveyorTransformerStats> stats;
};

struct ExportDataItemSource {
  std::string name;
  std::shared_ptr<ConveyorSourceStats> stats;
};

}  // namespace ps
