#pragma once
// A cooking station worked by hired cooks along a belt: whenever every recipe sink holds its amount, the
// product pile has room and a work place is free, it bundles one set of ingredients, sends the bundle along
// the belt to that place, lets the cook work it once per product, and sends each product on to its pile.
// Several places work at once, each on its own bundle.
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/particle_system.h"
#include "floor/conveyor_belt.h"
#include "floor/item_source.h"
#include "floor/recipe_row.h"
#include "floor/station_rules.h"
#include "floor/station_stats.h"
#include "floor/upgradeable.h"
#include "floor/worker_slot.h"
#include "framework/hub.h"

namespace ps {

class WorkerConveyor : public Component, public StatUpgradeable<WorkerConveyorStats>, public IUnlockListener {
 public:
  static constexpr float kLoopStep = 0.2f;       // seconds between looks for a full recipe
  static constexpr float kRoomCheckStep = 0.1f;  // seconds between looks for room on the pile
  static constexpr float kBeltSpan = 2;          // the belt's travel over a tenth of a work
  static constexpr float kBeltShare = 0.1f;

  Template newItem;
  std::vector<Ref<WorkerSlot>> workerSlots;  // in rotation order
  std::vector<WorkerSinkSetup> sinkSetups;   // recipe rows, in gathering order
  Ref<ItemSource> source;
  Ref<Transform> combineLocation;  // where bundles are made; the station itself when unset
  Ref<Transform> readyLocation;    // end of the belt; the station itself when unset
  // stats (inherited): required
  int32_t batchSize = 1;  // products per bundle
  float beltSpeed = 5;    // world units per second; set from the level
  Ref<ConveyorBelt> conveyorBelt;
  int32_t itemsGoingToSource = 0;  // products riding to the pile
  int32_t workersActive = 0;
  Ref<ParticleSystem> boostEffect;
  float speedBoost = 1;
  bool inited = false;
  float moveUntil = 0;  // game time until which the belt runs
  int32_t nextWorkerSlotIndex = 0;
  TileInfoUpgradeData tileInfoData;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override { StopAllRoutines(); }

  void Upgrade(bool skipStatUpgrade) override;
  TileInfoUpgradeData GetTileInfo() override;
  void OnUnlock() override;

  virtual void Initialize();
  void SetBeltSpeed();
  void SetSourceAndSinks();
  bool CheckIfIncredientsReady();
  bool CanReceiveResources() const { return RecipeHasRoom(sinkSetups); }
  WorkerSlot* TryGetFreeWorkerSlot();
  int CountActiveWorkerSlots();
  void MoveConveyor(float duration);

 private:
  Routine Handle();
  Routine Work(Ref<WorkerSlot> slot, Ref<Transform> bundle);
  Routine MoveToSource(Ref<Item> product);
  // Moves a thing to a place at belt speed and runs the belt as long, ending when it arrives.
  Routine Ride(Ref<Transform> thing, Vec3 to);
  void OnBoostChanged(const HubPayload& payload);
  bool HasLevels() const { return stats && !stats->upgradeData.empty(); }
  void CountWorkers();
};

}  // namespace ps
