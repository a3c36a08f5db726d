// The sushi bar drawn as a player who has just arrived sees it, and fully bought in full swing: both belts stocked
// by hand, guests at the seats taking their dishes and the staff at work, at a phone's 540 x 960. Each frame is
// written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look
// at; the checks make sure the street reaches past every edge of the view.
#include <gtest/gtest.h>

#include "../gl/gl_fixture.h"
#include "floor/bot_location.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/player_free_base.h"
#include "floor/sushi_conveyor.h"
#include "framework/game_handler.h"
#include "scenes/kit/items.h"
#include "scenes/sushi/sushi_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class SushiLookTest : public GlTest {
 protected:
  static constexpr int kStockedDishes = 4;
  static constexpr int32_t kPastTheTutorial = 99;
  static constexpr ItemType kDishes[] = {ItemType::SushiMaki1, ItemType::SushiNigiri1, ItemType::SushiUramaki1,
                                         ItemType::SushiType4};
  void Open() {
    world_.reset();
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path()}, kSushiScene, BuildSushiScene);
  }
  // The last level reached and every room paid, then opened again from the save.
  void OpenUnlocked() {
    Open();
    ReachLevel();
    GameHandler::Instance()->commonLevelStats->SetTutorialStepIndex(kPastTheTutorial);
    Open();
    Frames(30);
    // Rooms inside rooms show their pads once the outer one is bought: pay in rounds.
    for (int round = 0; round < 3; ++round) {
      PayEveryRoom(*world_);
      Frames(120);
    }
    Open();
  }
  // Tops every belt's food sink up with a few dishes, as a busy kitchen keeps it.
  void StockBelts() {
    int next = 0;
    for (SushiConveyor* belt : world_->FindObjectsOfType<SushiConveyor>()) {
      ItemSink* sink = belt->foodSink.Get();
      if (!sink || sink->GetItemStack().GetAllItemCount() >= kStockedDishes) continue;
      const ItemType dish = kDishes[static_cast<size_t>(next++) % std::size(kDishes)];
      GameObject& item =
          world_->Instantiate(kit::ItemTemplate(dish), sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
      sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
    }
  }
  TempDir data;
};

TEST_F(SushiLookTest, AtArrivalAndInFullSwingTheStreetReachesPastEveryEdge) {
  Open();
  Frames(160);  // past the loading cover, with the swipe hint up
  DrawScreen("sushi_540x960", 540, 960);
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";

  OpenUnlocked();
  for (int i = 0; i < 700; ++i) {
    StockBelts();
    Frames(6);
  }
  // Every guest who ate leaves the used plate on the ledge in front of the seat.
  int plates = 0;
  for (const BotLocation* seat : world_->FindObjectsOfType<BotLocation>())
    if (ItemSource* ledge = seat->gameObject().GetComponent<ItemSource>()) plates += ledge->GetAllItemCount();
  FingerPilot pilot(*world_);
  pilot.screens = [&] { return TapThroughLevelUp(pilot); };
  pilot.followPaths = true;
  EXPECT_TRUE(pilot.WalkTo(world_->FindObjectOfType<PlayerFreeBase>()->transform(), {12.6f, 0, -14}, 0.6f,
                           20));  // beside the first belt
  pilot.Wait(1.5);
  DrawScreen("sushi_540x960_bought", 540, 960);
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
  EXPECT_GT(plates, 0) << "no guest has eaten a dish from the belt";
}

}  // namespace
}  // namespace ps::test
