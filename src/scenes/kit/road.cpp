/*
 * Looks up stops in the kRoad table and builds the level stats that go with them. LevelStats reads
 * one restaurant's table; OtherRestaurantsLevelStats calls it once for each stop it keeps.
 */
#include "scenes/kit/road.h"

#include "engine/files/assets.h"
#include "engine/scene/world.h"
#include "floor/common_level_stats.h"

namespace ps::kit {

const RoadStop* StopOf(std::string_view scene) {
  for (const RoadStop& stop : kRoad)
    if (scene == stop.scene) return &stop;
  return nullptr;
}

const RoadStop* PreviousStop(const RoadStop& stop) {
  // Compares addresses, so `stop` must be the element of kRoad itself, as StopOf returns it; a
  // copy gives null.
  for (size_t i = 1; i < kRoad.size(); ++i)
    if (&kRoad[i] == &stop) return &kRoad[i - 1];
  return nullptr;
}

std::shared_ptr<CommonLevelStats> LevelStats(const World& world, const std::string& table, const std::string& saveId) {
  auto stats = std::make_shared<CommonLevelStats>();
  const std::string text = RequireAssetText(world, table);
  stats->statsData = CommonLevelStats::ParseData(text, table);
  stats->ParseFakeData(text, table);
  stats->saveDataId = saveId;
  return stats;
}

std::vector<std::shared_ptr<CommonLevelStats>> OtherRestaurantsLevelStats(const World& world, std::string_view scene) {
  std::vector<std::shared_ptr<CommonLevelStats>> others;
  for (const RoadStop& stop : kRoad) {
    // A stop whose scene this world lacks is skipped before its table is asked for.
    if (scene == stop.scene || !world.HasScene(stop.scene)) continue;
    others.push_back(LevelStats(world, stop.levelStats, stop.levelStatsId));
  }
  return others;
}

}  // namespace ps::kit
