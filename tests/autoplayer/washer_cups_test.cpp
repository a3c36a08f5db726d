// The autoplayer's places for what it carries: the buffet's dish washer takes used cups beside its used plates.
// Before, only a place whose own kind was the cup counted, so cups picked up at the bar had nowhere to go; once the
// bin refused them they stayed in the hands and, with more picked up at every pass, filled them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplayer.h"
#include "autoplayer/scene_player_test.h"
#include "engine/core/screen.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/dish_washer.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/locked_room.h"
#include "floor/stacker.h"
#include "floor/thrash_bin.h"
#include "framework/game_handler.h"
#include "scenes/buffet/buffet_scene.h"

namespace ps {
namespace {

class WasherCupsTest : public ScenePlayerTest<> {
 protected:
  WasherCupsTest() : ScenePlayerTest(kBuffetScene, BuildBuffetScene) {}
  std::vector<std::string> OfferedKeys() {
    std::vector<std::string> keys;
    for (const Task& t : Offers()) keys.push_back(t.key);
    return keys;
  }
  static bool Has(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  }
};

TEST_F(WasherCupsTest, ACarriedUsedCupIsTakenToAWasherAndNeverOfferedToTheBin) {
  OpenBought();
  std::vector<std::string> washers;
  for (DishWasher* washer : world->FindObjectsOfType<DishWasher>())
    if (ItemSink* input = washer->sink.Get(); input && input->CanReceiveAmount() > 0)
      washers.push_back("sink" + std::to_string(input->gameObject().id()));
  ASSERT_FALSE(washers.empty()) << "no dish washer with room";
  Stacker* hands = player->carried();
  ASSERT_NE(hands, nullptr);
  GameObject& cup = world->CreateObject("DirtyCup");
  Item& item = cup.AddComponent<Item>();
  item.itemType = ItemType::DirtyCup;
  hands->AddItemToStack(item);
  player->pilot().Wait(1);  // the cup lands in the hands
  ASSERT_EQ(hands->GetAllItemCount(), 1);

  const std::vector<std::string> keys = OfferedKeys();
  EXPECT_TRUE(std::any_of(washers.begin(), washers.end(), [&](const std::string& w) { return Has(keys, w); }))
      << "the cup is offered to no dish washer";
  // Long after, with nowhere else for it, the bin is still not offered: it refuses the cups that go round.
  player->uselessLoadSince = world->time().realTime - 3600;
  for (ThrashBin* bin : world->FindObjectsOfType<ThrashBin>())
    EXPECT_FALSE(Has(OfferedKeys(), "bin" + std::to_string(bin->gameObject().id())));
}

}  // namespace
}  // namespace ps
