#pragma once
// What an upgrade pad drives, what a lock calls on what it reveals, and what a station reports to the tile
// information panel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/draw.h"

namespace ps {

struct TileInfoUpgradeRow {
  Texture icon;
  int32_t from = 0;  // the value now
  int32_t to = 0;    // after the next upgrade; 0 at the last level
};

struct TileInfoUpgradeData {
  int32_t currenLevel = 0;  // from 0
  int32_t maxLevel = 0;
  float speedFrom = 0;                   // seconds of work or between spawns now
  float speedTo = 0;                     // after the next upgrade; 0 at the last level
  float speedOriginal = 0;               // at level 0
  std::vector<TileInfoUpgradeRow> rows;  // at most three
};

class IUpgradeable {
 public:
  virtual ~IUpgradeable() = default;
  // false: raise the stat's level and apply it; true: only apply the level the shared stat now has.
  virtual void Upgrade(bool skipStatUpgrade) = 0;
  virtual int64_t GetCurrentPrice() = 0;          // the next level's saved price; 0 when maxed
  virtual int64_t GetCurrentOriginalPrice() = 0;  // the next level's resolved price; 0 when maxed
  virtual int32_t GetCurrentLevel() = 0;
  virtual TileInfoUpgradeData GetTileInfo() = 0;
  virtual std::string GetType() = 0;        // the buy-event id
  virtual std::string GetSaveDataId() = 0;  // of the station's stat asset
};

// An upgradeable whose levels and prices live in a stat table: the pad's questions are answered from it, and
// from nothing (0, empty) while the table is missing.
template <class Stats>
class StatUpgradeable : public IUpgradeable {
 public:
  std::shared_ptr<Stats> stats;
  std::string pelwickEventId;  // the buy-event id

  int64_t GetCurrentPrice() override { return stats ? stats->GetCurrentPrice() : 0; }
  int64_t GetCurrentOriginalPrice() override { return stats ? stats->GetCurrentOriginalPrice() : 0; }
  int32_t GetCurrentLevel() override { return stats ? stats->GetCurrentUpgradeLevel() : 0; }
  std::string GetType() override { return pelwickEventId; }
  std::string GetSaveDataId() override { return stats ? stats->GetSaveDataId() : std::string(); }
};

class IUnlockListener {
 public:
  virtual ~IUnlockListener() = default;
  virtual void OnUnlock() = 0;
};

}  // namespace ps
