// The autoplayer's fetching for a delivery order: at a crate that was emptied just before the player stepped up
// to it, the player waits for the next goods the van wants instead of leaving at once. Before, it left the empty
// crate on the spot; in a fully staffed buffet, where the kitchen helpers empty the tomato and cheese crates as
// fast as they fill, every order that asked for those ran out its clock.
//
// Only the goods the van wants count on such a fetch. Before, any item that landed in the hands did: walking to
// the Mexican bar's chili crate past its cup crate, the player stopped at the cups, and as the cup crate put out
// a cup every few seconds it stood there for minutes, taking cups nobody wanted while the hall went unserved.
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
#include "scenes/mexican/mexican_scene.h"

namespace ps {
namespace {

constexpr double kOrderArrives = 40;  // seconds for the van's camera shots, its drive and its parking
constexpr double kCrateFills = 10;    // seconds for an emptied crate to put out its first goods again

class OrderGoods : public ScenePlayerTest<> {
 protected:
  using ScenePlayerTest::ScenePlayerTest;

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
  // Has the van drive up to the finished restaurant and wait for its order.
  void OrderArrives() {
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
  }
  // The player's fetching task at the source, or nullptr when none is offered.
  const Task* FetchAt(const std::vector<Task>& tasks, const ItemSource& source) {
    const std::string key = "source" + std::to_string(source.gameObject().id());
    for (const Task& t : tasks)
      if (t.key == key) return &t;
    return nullptr;
  }
  // The pile of the crate whose object is named so.
  ItemSource* CrateNamed(const std::string& name) {
    for (ItemSource* source : world->FindObjectsOfType<ItemSource>())
      if (const Transform* crate = source->transform().parent(); crate && crate->gameObject().name() == name)
        return source;
    return nullptr;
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

class OrderGoodsTest : public OrderGoods {
 protected:
  OrderGoodsTest() : OrderGoods(kBuffetScene, BuildBuffetScene) {}
};

TEST_F(OrderGoodsTest, AtACrateEmptiedAsItArrivesThePlayerWaitsForTheGoodsTheVanWants) {
  OpenBought();
  ASSERT_NO_FATAL_FAILURE(OrderArrives());
  ItemSource* found = nullptr;
  ASSERT_TRUE(player->pilot().RunUntil([&] { return (found = WantedCrate()) != nullptr; }, kCrateFills))
      << "no crate holds what the order wants";
  const Ref<ItemSource> crate(found);
  const std::vector<Task> tasks = Offers();
  const Task* fetch = FetchAt(tasks, *crate);
  ASSERT_NE(fetch, nullptr) << "the crate is not offered";
  Empty(*crate);
  const int before = player->carried()->GetAllItemCount();
  EXPECT_TRUE(fetch->run()) << "the player left the emptied crate";
  EXPECT_GT(player->carried()->GetAllItemCount(), before) << "nothing was taken from the crate's next goods";
}

class MexicanOrderGoodsTest : public OrderGoods {
 protected:
  MexicanOrderGoodsTest() : OrderGoods(kMexicanScene, BuildMexicanScene) {}
};

TEST_F(MexicanOrderGoodsTest, WalkingPastTheCupCrateThePlayerStillFetchesTheChiliTheVanWants) {
  OpenBought();
  // The van asks for chilis only; the bar's chili crate beside the cup crate is where the player fetches them.
  std::erase_if(Orders().options, [](const DeliveryOption& o) { return o.itemType != ItemType::Chili; });
  ASSERT_FALSE(Orders().options.empty()) << "the restaurant orders no chilis";
  ASSERT_NO_FATAL_FAILURE(OrderArrives());
  ASSERT_TRUE(Wanted(ItemType::Chili));
  const Ref<ItemSource> chilis(CrateNamed("Spawner ingredient_crate_chili"));
  const Ref<ItemSource> cups(CrateNamed("Spawner ingredient_crate_clean_cup"));
  ASSERT_TRUE(chilis && cups);
  ASSERT_LT(cups->transform().position().x, chilis->transform().position().x) << "the cups no longer stand first";
  // The player comes from the kitchen, on the hall's side of the crates, and passes the cups first.
  const Vec3 cupFront = cups->transform().position() + Vec3{0, 0, -1};
  ASSERT_TRUE(player->WalkTo(cupFront + Vec3{-3, 0, 0}, 0.3f, 15));
  player->pilot().Wait(0.5);
  const int cupsBefore = player->carried()->GetITemStack().CountType(ItemType::CleanCup, true);
  ASSERT_TRUE(
      player->pilot().RunUntil([&] { return chilis->GetReadyCount() > 0 && cups->GetReadyCount() > 0; }, kCrateFills))
      << "the crates put out nothing";

  const std::vector<Task> tasks = Offers();
  const Task* fetch = FetchAt(tasks, *chilis);
  ASSERT_NE(fetch, nullptr) << "the chili crate is not offered";
  EXPECT_TRUE(fetch->run());
  Stacker& hands = *player->carried();
  EXPECT_GT(hands.GetITemStack().CountType(ItemType::Chili, true), 0) << "no chili was taken";
  // The walk went past the cups: the test shows the fault only if some landed in the hands on the way.
  EXPECT_GT(hands.GetITemStack().CountType(ItemType::CleanCup, true), cupsBefore) << "the way missed the cups";
}

}  // namespace
}  // namespace ps
