#pragma once
// The Mexican restaurant's own job board: the spawners that feed the hot-sauce cooker, the cooker itself, the
// counter its sauce is served on, and the bin the used cups go into.
#include <vector>

#include "engine/core/ref.h"
#include "floor/item_type.h"
#include "framework/singleton.h"

namespace ps {

class ConveyorSource;
class ItemSink;
class ThrashBin;
class WorkerConveyor;

class MexicanStaffManager : public SingletonBehavior<MexicanStaffManager> {
 public:
  std::vector<Ref<ConveyorSource>> incredientsSources;  // each gives the kind of its item template
  Ref<WorkerConveyor> baklavaCooker;
  Ref<ItemSink> baklavaSink;  // where the finished sauce is delivered
  Ref<ThrashBin> thrashBin;   // used cups go into its sink, from its drop zone

  void Awake() override { RegisterInstance(); }

  // The first spawner whose item template is of the kind, active or not; none (logged) when there is none.
  ConveyorSource* GetIncredientSourceWithType(ItemType itemType);

 private:
  std::vector<ItemType> kinds_;  // of incredientsSources, read once: a template's kind is read from a copy
};

}  // namespace ps
