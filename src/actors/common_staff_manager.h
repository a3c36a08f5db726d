#pragma once
// The shared job board of the staff: plate sources and sinks, dirty-plate sinks, the tables' sources, the
// ingredient spawners, the cooking stations that cooker fillers keep stocked (each held by one bot while it
// stocks it), the check points of three kinds of bot, and the avoidance priorities of their agents.
//
// Round-robin cursors hand successive places to bots asking in turn and skip places that are not active
// (a room still locked keeps its places switched off). Cursors only grow; each is taken modulo its list.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "floor/item_type.h"
#include "framework/singleton.h"

namespace ps {

class ConveyorSource;
class ItemSink;
class ItemSource;
class StaffBase;
class Transform;
class WorkerConveyor;

class CommonStaffManager : public SingletonBehavior<CommonStaffManager> {
 public:
  static constexpr int kPriorityMin = 10;
  static constexpr int kPriorityMax = 89;
  static constexpr size_t kPriorityRecords = 75;  // beyond this many, priorities may repeat

  Ref<Transform> tableSourceRoot;
  std::vector<Ref<ItemSource>> tableSources;  // collected below tableSourceRoot at start, inactive ones too
  int tableSourcesIndex = 0;
  std::vector<Ref<ConveyorSource>> incredientsSources;
  std::vector<Ref<ItemSink>> cleanPlateSink;
  std::vector<Ref<ItemSink>> dirtyPlatesSinks;
  int cleanPlatesSinkIndex = 0;
  int dirtyPlatesSinkIndex = 0;
  std::vector<Ref<ItemSource>> cleanPlateSources;
  int cleanPlateSourceIndex = 0;
  Ref<Transform> plateFillerCheckPoint;
  Ref<Transform> tableCleanerCheckPoint;
  Ref<Transform> cookerFillerCheckPoint;
  std::vector<Ref<WorkerConveyor>> allCookers;
  std::vector<Ref<WorkerConveyor>> freeCookers;
  std::vector<Ref<WorkerConveyor>> occupiedCookers;
  int cookerIndex = 0;
  std::vector<Ref<WorkerConveyor>> nonSaturatedCookers;
  std::vector<Ref<WorkerConveyor>> saturatedCookers;
  std::vector<Ref<WorkerConveyor>> activeCookers;
  std::vector<int> agentPriories;

  void Awake() override;
  void Start() override;

  // The next active entry of each list; an empty list, or one with nothing active, answers none after one
  // lap instead of searching for ever.
  ItemSource* GetNextPlateSource();
  ItemSink* GetNextDirtyPlatesSink();
  ItemSink* GetNextCleanPlatesSink();
  // The next active table source that holds an item, within one lap and one draw; none otherwise.
  ItemSource* GetNextTableSourceWithPlate();
  // The first spawner of the kind, active or not.
  ConveyorSource* GetIncredientSourceWithType(ItemType itemType);
  // A station for a cooker filler, usually reserved for it: stations whose two inputs are both more than half
  // stocked steer bots to those that are not; with every station held, a random active one is shared.
  WorkerConveyor* GetNextFreeCooker(StaffBase& staff);
  void ReleaseCooker(WorkerConveyor& cooker);
  // A priority from 10 to 89 that no earlier bot got, while fewer than 76 were handed out.
  int GetPriority();

 private:
  ItemType KindOf(const ConveyorSource& source);
};

}  // namespace ps
