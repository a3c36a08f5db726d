#pragma once
// An ingredient spawner: it drops a copy of its item onto its pile every spawn delay while the pile has
// room, running its belt and swinging its hatch for each one. Its level sets the delay and the pile's room.
#include <memory>
#include <string>

#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "floor/conveyor_belt.h"
#include "floor/item_copy.h"
#include "floor/item_source.h"
#include "floor/station_rules.h"
#include "floor/station_stats.h"
#include "floor/upgradeable.h"
#include "framework/hub.h"

namespace ps {

class ConveyorSource : public Component, public StatUpgradeable<ConveyorSourceStats> {
 public:
  static constexpr float kFirstSpawnDelay = 0.5f;  // seconds from enabling to the first item
  static constexpr float kRoomCheckStep = 0.1f;    // seconds between looks for room
  static constexpr float kBeltRun = 3.7f;          // belt travel per spawned item
  static constexpr float kBeltRunSeconds = 0.5f;

  Ref<Transform> door;         // the hatch that swings open for each item
  Vec3 origDoorRotation{0};    // the hatch's local Euler degrees when the station starts
  Ref<ItemSource> itemSource;  // where spawned items go
  Ref<ConveyorBelt> conveyorBelt;
  TweenRef conveoyorTween;       // the running belt tween
  Template itemTemplate;         // copied by every spawn; its object carries an Item
  Ref<Transform> spawnLocation;  // where a copy appears; the station's own transform when unset
  // stats (inherited): required: spawn delay and room per level
  Ref<ParticleSystem> boostEffect;  // optional; plays while the Machines boost runs
  float speedBoost = 1;
  bool inited = false;
  TileInfoUpgradeData tileInfoData;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override { StopAllRoutines(); }

  void Upgrade(bool skipStatUpgrade) override;
  TileInfoUpgradeData GetTileInfo() override;

  virtual void Initialize();
  void SetSource();
  void SpawnItem();

 private:
  Routine CreateNewItems();
  void OnBoostChanged(const HubPayload& payload);
  bool HasLevels() const { return stats && !stats->upgradeData.empty(); }
  float SpawnDelay() const { return Boosted(stats ? stats->GetSpawnDelay() : 1.0f, speedBoost); }
};

}  // namespace ps
