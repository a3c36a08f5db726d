#pragma once
// The road through the game: every restaurant in the order the player meets them, with the names of its scene,
// its tables and its save ids. The street, the portals and the time away's income all read it, so a restaurant
// is added to the game here and in the scene registry.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/restaurant_type.h"

namespace ps {

class CommonLevelStats;
class World;

namespace kit {

struct RoadStop {
  const char* scene;  // the scene's registered name
  RestaurantType type;
  const char* name;          // as the street's sheet shows it
  const char* palette;       // assets/models/palettes/<palette>.json
  const char* levelStats;    // asset path of the level-stats table
  const char* levelStatsId;  // save id of the restaurant's progress; unique across the game
  const char* experience;    // asset path of the experience table
  const char* missions;      // asset path of the daily mission sets
  const char* music;         // sound id of the restaurant's loop
};

inline constexpr std::array<RoadStop, 5> kRoad{{
    {"JuiceBar", RestaurantType::Tutorial, "Juice Bar", "juice_bar", "balance/juice_bar_levels.json", "JuiceBarLevels",
     "balance/juice_bar_experience.json", "", "music_juice_bar"},
    {"Buffet", RestaurantType::Buffet, "Buffet", "buffet", "balance/buffet_levels.json", "BuffetLevels",
     "balance/buffet_experience.json", "balance/buffet_missions.json", "music_buffet"},
    {"Sushi", RestaurantType::Sushi, "Sushi Bar", "sushi", "balance/sushi_levels.json", "SushiLevels",
     "balance/sushi_experience.json", "balance/sushi_missions.json", "music_sushi"},
    {"Bakery", RestaurantType::Bakery, "Bakery", "bakery", "balance/bakery_levels.json", "BakeryLevels",
     "balance/bakery_experience.json", "balance/bakery_missions.json", "music_bakery"},
    {"Mexican", RestaurantType::Mexican, "Mexican Restaurant", "mexican", "balance/mexican_levels.json",
     "MexicanLevels", "balance/mexican_experience.json", "balance/mexican_missions.json", "music_mexican"},
}};

// The stop of a scene; null for a scene that is no restaurant (the loading scene, the street).
const RoadStop* StopOf(std::string_view scene);
// The stop before `stop` on the road; null for the first.
const RoadStop* PreviousStop(const RoadStop& stop);

// A restaurant's level stats read from their table, under their save id, not yet initialized.
std::shared_ptr<CommonLevelStats> LevelStats(const World& world, const std::string& table, const std::string& saveId);

// The level stats of every restaurant but `scene` that this game has, ready to be initialized from the saves:
// the time away's income counts them all.
std::vector<std::shared_ptr<CommonLevelStats>> OtherRestaurantsLevelStats(const World& world, std::string_view scene);

}  // namespace kit
}  // namespace ps
