#pragma once
// Divides the floor into circular areas and hands the bots of each kind to them in turn: bot 0 of a kind
// works area 0, bot 1 area 1, and so on round the areas, as long as every area gets a full share; the bots
// left over work everywhere. For a bot with an area, the job boards narrow their stations and counters to
// the area's. Optional: without it every bot gets the full lists. It must exist before any bot is enabled.
#include <array>
#include <vector>

#include "actors/staff_type.h"
#include "engine/core/ref.h"
#include "framework/singleton.h"

namespace ps {

class ConveyorSource;
class ItemSink;
class StaffBase;
class Transform;
class WorkerConveyor;

struct StaffAreaPrioritizerArea {
  Ref<Transform> areaCenter;
  float areaRadius = 5;
  // Filled by UpdateAreas; they only grow.
  std::vector<Ref<WorkerConveyor>> cookersInArea;
  std::vector<Ref<ConveyorSource>> sourcesInArea;
  std::vector<Ref<ItemSink>> foodsinksInArea;
};

class StaffAreaPrioritizerManager : public SingletonBehavior<StaffAreaPrioritizerManager> {
 public:
  static constexpr float kSecondUpdate = 1;  // seconds after the start, for places switched on meanwhile

  std::vector<StaffAreaPrioritizerArea> areas;
  std::array<std::vector<Ref<StaffBase>>, kStaffTypeCount> workers;  // enabled bots per kind, in order

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Adds the active places inside each area that are not in it yet.
  void UpdateAreas();
  void AddStaff(StaffBase& staff);
  void RemoveStaff(StaffBase& staffBase);

  // The bot's area's list when it has one with an active entry; the list passed in otherwise.
  const std::vector<Ref<WorkerConveyor>>& GetPrioritizedCookers(const std::vector<Ref<WorkerConveyor>>& allCookers,
                                                                const StaffBase& staff);
  const std::vector<Ref<ItemSink>>& GetPrioritizedFoodSinks(const std::vector<Ref<ItemSink>>& allSinks,
                                                            const StaffBase& staff);
  const std::vector<Ref<ConveyorSource>>& GetPrioritizedConveyorSources(
      const std::vector<Ref<ConveyorSource>>& allSources, const StaffBase& staff);

  // The area the bot works, or null when it works everywhere.
  StaffAreaPrioritizerArea* AreaOf(const StaffBase& staff);

 private:
  bool subscribed_ = false;
};

}  // namespace ps
