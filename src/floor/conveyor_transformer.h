#pragma once
// A machine that turns one input into one product: it takes the bottom input from its sink, runs it along
// its belt to the operation point, works it for its level's duration (shortened by the Machines boost),
// replaces it by a new product and puts the product on its source.
#include <memory>
#include <string>

#include "engine/effects/particle_system.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "floor/conveyor_belt.h"
#include "floor/item_copy.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/station_rules.h"
#include "floor/station_stats.h"
#include "floor/upgradeable.h"
#include "framework/hub.h"

namespace ps {

class ConveyorTransformer : public Component, public StatUpgradeable<ConveyorTransformerStats> {
 public:
  static constexpr float kBeltRun = 2.5f;   // belt travel at each end of a work
  static constexpr float kRideShare = 5;    // the ride to the operation point takes duration / 5
  static constexpr float kLoopStep = 0.2f;  // seconds between looks for work

  Template newItem;                  // the product of every worked input
  Ref<Transform> operationLocation;  // where the input is worked
  // stats (inherited): optional: without it the editor values stay
  float baseDuration = 5;  // seconds of work without boost
  Ref<ItemSink> sink;      // inputs
  Ref<ItemSource> source;  // products
  Ref<ConveyorBelt> conveyorBelt;
  TweenRef conveoyorTween;
  bool inProgress = false;  // from taking an input until its product is on the source
  bool inited = false;
  float activateDelay = 2;  // seconds from enabling to the first look for work
  Ref<ParticleSystem> boostEffect;
  float speedBoost = 1;
  TileInfoUpgradeData tileInfoData;

  void OnEnable() override;
  void Start() override { OnStartStep(); }
  void OnDisable() override;

  void Upgrade(bool skipStatUpgrade) override;
  int64_t GetCurrentPrice() override { return HasLevels() ? stats->GetCurrentPrice() : 0; }
  int64_t GetCurrentOriginalPrice() override { return HasLevels() ? stats->GetCurrentOriginalPrice() : 0; }
  int32_t GetCurrentLevel() override { return HasLevels() ? stats->GetCurrentUpgradeLevel() : 0; }
  TileInfoUpgradeData GetTileInfo() override;

  virtual void Initialize();
  virtual bool CheckIfCanStart();
  virtual void SetSourceAndSinks();

 protected:
  // What every machine does when it starts: initialise, then follow the Machines boost.
  virtual void OnStartStep();
  virtual void OnImprovingStart(Item& /*input*/) {}
  virtual void OnImprovingEnd(Item& /*product*/) {}
  // Works one input into one product; ends early, dropping the work, when the input or product is destroyed.
  Routine StartWork(Ref<Item> input);
  // Works a gathered bundle as one input.
  Routine StartWork(Ref<Transform> bundle);
  bool HasLevels() const { return stats && !stats->upgradeData.empty(); }
  // A level table that is set but empty leaves the machine idle.
  bool BrokenLevels() const { return stats && stats->upgradeData.empty(); }

 private:
  Routine HandleItems();
  void OnBoostChanged(const HubPayload& payload);
};

}  // namespace ps
