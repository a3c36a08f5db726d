#pragma once
// A pick-up spot whose items grow back, like produce on a plant: the items placed in the scene stand ready
// on its pile, and each one a carrier takes grows again after the level's spawn delay and rejoins the pile.
// The number of items in circulation is the number placed.
#include <memory>
#include <string>
#include <vector>

#include "engine/effects/particle_system.h"
#include "floor/item_source.h"
#include "floor/station_rules.h"
#include "floor/station_stats.h"
#include "floor/upgradeable.h"
#include "framework/hub.h"

namespace ps {

class GrowSource : public Component, public StatUpgradeable<ConveyorSourceStats> {
 public:
  static constexpr float kGrowSeconds = 0.2f;  // from nothing to full size

  Ref<ItemSource> itemSource;
  std::vector<Ref<Item>> items;  // the placed items; hidden at the start, copies take their places
  Template itemTemplate;         // what a copy of a placed or picked item is built from
  // stats (inherited): required: regrowth delay and room per level
  Ref<ParticleSystem> boostEffect;
  float speedBoost = 1;
  bool inited = false;
  TileInfoUpgradeData tileInfoData;

  void Start() override;
  void OnDisable() override { StopAllRoutines(); }

  void Upgrade(bool skipStatUpgrade) override;
  TileInfoUpgradeData GetTileInfo() override;

  virtual void Initialize();
  void SetSource();
  // A copy of the item (built from itemTemplate, with the item's kind and size) under this station, with the
  // local pose the item has under its own parent, shown; nullptr when the template makes no item.
  Item* CrateNewItem(Item& item);
  void OnItemPicked(Item* item);
  void HideAndRespawn(Item& copy);
  // The kind of the first placed item; Any when none is placed.
  ItemType GetItemType() const;

 private:
  void OnBoostChanged(const HubPayload& payload);
  bool HasLevels() const { return stats && !stats->upgradeData.empty(); }
  Routine Regrow(Ref<Item> copy, float delay);
};

}  // namespace ps
