#pragma once
// What every production station shares: following the Machines boost, putting a level's capacity on its
// piles, and filling its tile data from its level table.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/effects/particle_system.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/upgradeable.h"
#include "framework/hub.h"

namespace ps {

// A BoostChanged event: for the Machines kind, the boost's factor goes to speedBoost and the effect plays
// while it is above 1. Other kinds leave both alone.
void FollowMachinesBoost(const HubPayload& payload, float& speedBoost, ParticleSystem* boostEffect);

// A duration shortened by a boost factor; a factor that is not a positive number counts as no boost.
float Boosted(float seconds, float speedBoost);

// Sets the room of a pile. When it changed the full marker is hidden; the label is always refreshed.
// Items beyond the new room stay where they are.
void ApplyCapacity(ItemSource& source, int32_t capacity);
void ApplyCapacity(ItemSink& sink, int32_t capacity);

// Entry i of a level's sink capacities, or 0 when the row is shorter.
inline int32_t SinkCapacityAt(const std::vector<int32_t>& capacities, size_t i) {
  return i < capacities.size() ? capacities[i] : 0;
}

// Fills a station's tile data from its level table: the time value of level 0, now and next, and one row
// per value getter with the value now and next. "Next" reads 0 at the last level. The row list is made on
// the first request and reused afterwards.
template <class Row, class Time, class... Values>
TileInfoUpgradeData& FillTileInfo(TileInfoUpgradeData& info, const std::vector<Row>& table, int32_t level, Time time,
                                  Values... values) {
  if (info.rows.size() != sizeof...(Values)) info.rows.resize(sizeof...(Values));
  const int32_t last = std::max(static_cast<int32_t>(table.size()) - 1, 0);
  level = std::clamp(level, 0, last);
  const Row* now = table.empty() ? nullptr : &table[static_cast<size_t>(level)];
  const Row* next = level < static_cast<int32_t>(table.size()) - 1 ? &table[static_cast<size_t>(level) + 1] : nullptr;
  info.currenLevel = level;
  info.maxLevel = last;
  info.speedOriginal = table.empty() ? 0.0f : time(table.front());
  info.speedFrom = now ? time(*now) : 0.0f;
  info.speedTo = next ? time(*next) : 0.0f;
  size_t i = 0;
  ((info.rows[i].from = now ? values(*now) : 0, info.rows[i].to = next ? values(*next) : 0, ++i), ...);
  return info;
}

}  // namespace ps
