// The autoplayer's fetching for a delivery order: at a crate that was emptied just before the player stepped up
// to it, the player waits for the next goods the van wants instead of leaving at once. Before, it left the empty
// crate on the spot; in a fully staffed buffet, where the kitchen helpers empty the tomato and cheese crates as
// fast as they fill, every order that asked for those ran out its clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "autoplayer/scene_player_test.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item.h"
#include "floor/item_source.h"
#include "floor/stacker.h"
#include "framework/hub.h"
#include "progression/delivery_driver.h"
#include "progression/delivery_manager.h"
#include "progression/tutorial_event_manager.h"
#include "scenes/buffet/buffet_scene.h"

namespace ps {
namespace {

constexpr double kOrderArrives = 40;  // seconds for the van's camera shots, its drive and its parking
constexpr double kCrateFills = 10;    // seconds for an emptied crate to put out its first goods again

class OrderGoodsTest : public ScenePlayerTest<> {
 protected:
  OrderGoodsTest() : ScenePlayerTest(kBuffetScene, BuildBuffetScene) {}

  DeliveryManager& Orders() { return *DeliveryManager::Instance(); }
  bool VanWaits() {
    const DeliveryDriver* van = Orders().currentDriver.Get();
    return van && van->stateMachine.GetState() == DeliveryDriverState::WaitForItems;
  }
  bool Wanted(ItemType type) {
    for (const DeliveryItemData& line : Orders().neededItems)
      if (line.itemType == type && line.currentAmount < line.amount) return true;
    return false;
  }
  // A crate of the kitchen whose goods the order wants and that has some ready.
  ItemSource* WantedCrate() {
    for (ItemSource* source : world->FindObjectsOfType<ItemSource>()) {
      const Transform* crate = source->transform().parent();
      const Item* top = source->GetReadyCount() > 0 ? source->PeekItem(-1) : nullptr;
      if (crate && crate->gameObject().name().starts_with("Spawner ingredient_crate") && top && Wanted(top->itemType))
        return source;
    }
    return nullptr;
  }
  // Takes away everything the crate holds, as a kitchen helper does.
  void Empty(ItemSource& crate) {
    while (crate.GetReadyCount() > 0)
      if (Item* item = crate.PickUpItem(/*isBot=*/true, 0)) world->Destroy(item->gameObject());
  }
};

TEST_F(OrderGoodsTest, AtACrateEmptiedAsItArrivesThePlayerWaitsForTheGoodsTheVanWants) {
  OpenBought();
  TutorialEventManager::Instance()->ForceCompleteTutorial();
  Orders().cooldownAfterAppLaunchMinutes = 0;
  Hub::emit(HubEvent::MarkBeforeInterstitial, int32_t{1});
  ASSERT_TRUE(player->pilot().RunUntil(
      [&] {
        player->CloseScreens();  // the order's screen comes up by itself
        return VanWaits();
      },
      kOrderArrives))
      << "the van parks and waits for its goods";
  ItemSource* found = nullptr;
  ASSERT_TRUE(player->pilot().RunUntil([&] { return (found = WantedCrate()) != nullptr; }, kCrateFills))
      << "no crate holds what the order wants";
  const Ref<ItemSource> crate(found);
  const std::string key = "source" + std::to_string(crate->gameObject().id());

  const Task* fetch = nullptr;
  const std::vector<Task> tasks = Offers();
  for (const Task& t : tasks)
    if (t.key == key) fetch = &t;
  ASSERT_NE(fetch, nullptr) << "the crate is not offered";
  Empty(*crate);
  const int before = player->carried()->GetAllItemCount();
  EXPECT_TRUE(fetch->run()) << "the player left the emptied crate";
  EXPECT_GT(player->carried()->GetAllItemCount(), before) << "nothing was taken from the crate's next goods";
}

}  // namespace
}  // namespace ps
