// Every restaurant of the road writes its saves under ids of its own.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "floor/locked_room.h"
#include "floor/money_block.h"
#include "floor/tip_jar.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "progression/booster_box_manager.h"
#include "progression/mission_ui.h"
#include "scenes/content/visit.h"
#include "scenes/kit/road.h"

namespace ps::content {
namespace {

// Save ids are unique across the whole game: two restaurants under one id would read each other's saves. The ids
// are those every restaurant writes, opened and finished on its own data folder, and those its piles, jars and
// rooms are given; only the counts that every restaurant shares by design (boxes opened, the missions screen
// seen) are kept under one id.
TEST(ContentSaveIdsTest, NoTwoRestaurantsShareASaveId) {
  std::map<std::string, std::string> firstUser;
  for (const kit::RoadStop* stop : RegisteredStops()) {
    Visit visit(*stop);
    visit.Open();
    std::set<std::string> ids, shared;
    const auto given = [&](World& world) {
      for (const LockedRoom* room : world.FindObjectsOfType<LockedRoom>(true)) ids.insert(room->saveDataID);
      for (const TipJar* jar : world.FindObjectsOfType<TipJar>(true)) ids.insert(jar->saveDataID);
      for (const MoneyBlock* pile : world.FindObjectsOfType<MoneyBlock>(true)) ids.insert(pile->saveDataID);
      for (const BoosterBoxManager* boxes : world.FindObjectsOfType<BoosterBoxManager>(true))
        shared.insert(boxes->saveDataId);
      for (const MissionUI* screen : world.FindObjectsOfType<MissionUI>(true)) shared.insert(screen->saveDataID);
    };
    given(*visit.world);
    visit.Finish();
    given(*visit.world);
    GameHandler::Instance()->SaveData();
    for (const std::string& id : GameSaver::Instance()->keyNames()) ids.insert(id);
    EXPECT_GT(ids.size(), shared.size()) << stop->scene << " saves under ids of its own";
    for (const std::string& id : ids) {
      if (shared.count(id)) continue;
      const auto [first, fresh] = firstUser.emplace(id, stop->scene);
      EXPECT_TRUE(fresh) << "save id \"" << id << "\" of " << stop->scene << " is " << first->second << "'s too";
    }
  }
}

}  // namespace
}  // namespace ps::content
