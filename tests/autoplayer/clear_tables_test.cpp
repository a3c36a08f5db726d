// The autoplayer's choice of what to fetch: a table with dirty dishes on it seats nobody, so its dishes outrank the
// kitchen's crates. Before, both ranked alike and the nearer crates always won: a bakery started afresh went
// minutes without a paying guest while its tables waited.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/common_staff_manager.h"
#include "autoplay/autoplay_options.h"
#include "autoplay/autoplayer.h"
#include "autoplayer/scene_player_test.h"
#include "engine/core/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "framework/game_handler.h"
#include "scenes/bakery/bakery_scene.h"

namespace ps {
namespace {

class ClearTablesTest : public ScenePlayerTest<> {
 protected:
  // Opened bought, the bakery has all its tables, washers and crates.
  ClearTablesTest() : ScenePlayerTest(kBakeryScene, BuildBakeryScene) {}
};

TEST_F(ClearTablesTest, DirtyDishesOnATableOutrankTheKitchensCrates) {
  OpenBought();
  CommonStaffManager* board = CommonStaffManager::Instance();
  ASSERT_NE(board, nullptr);
  ItemSource* table = nullptr;
  std::set<std::string> tableKeys;
  for (const Ref<ItemSource>& source : board->tableSources) {
    if (!source) continue;
    tableKeys.insert("source" + std::to_string(source->gameObject().id()));
    if (source->gameObject().activeInHierarchy()) table = source.Get();
  }
  ASSERT_NE(table, nullptr) << "no table stands";
  GameObject& cup = world->CreateObject("DirtyCup");
  Item& item = cup.AddComponent<Item>();
  item.itemType = ItemType::DirtyCup;
  table->AddItem(item, -1, true);
  player->pilot().Frames(2);
  ASSERT_GT(table->GetReadyCount(), 0);

  const std::string tableKey = "source" + std::to_string(table->gameObject().id());
  const Task* clear = nullptr;
  float kitchen = -1;  // the highest rank of a fetch from anywhere but the tables
  const std::vector<Task> tasks = Offers();
  for (const Task& t : tasks) {
    if (t.key == tableKey)
      clear = &t;
    else if (t.key.starts_with("source") && !tableKeys.contains(t.key))
      kitchen = std::max(kitchen, t.priority);
  }
  ASSERT_NE(clear, nullptr) << "the dirty cup is not offered for the washer";
  ASSERT_GE(kitchen, 0) << "no crate in the kitchen offers anything to fetch";
  EXPECT_GT(clear->priority, kitchen);
}

}  // namespace
}  // namespace ps
