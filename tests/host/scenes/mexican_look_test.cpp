// The Mexican restaurant drawn as a player who has just arrived sees it, and in full swing: every room bought, one
// of each kind of staff at work, customers at counters kept stocked and at their tables. At a phone's 540 x 960;
// each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for
// people to look at; the checks make sure the street reaches past every edge of the view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../gl/gl_fixture.h"
#include "actors/hiring_manager.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/player_free_base.h"
#include "framework/game_handler.h"
#include "scenes/kit/items.h"
#include "scenes/mexican/mexican_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class MexicanLookTest : public GlTest {
 protected:
  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  static constexpr int kStockedDishes = 5;
  static constexpr int32_t kTutorialDone = 12;  // past the last of its twelve steps: no arrow in a busy restaurant
  void Open() {
    world_.reset();
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path(), .width = kWidth, .height = kHeight}, kMexicanScene,
                               BuildMexicanScene);
  }
  // The last level reached, every room paid and one employee hired at every desk, then opened again.
  void OpenInFullSwing() {
    Open();
    ReachLevel();
    Open();
    Frames(30);
    PayEveryRoom(*world_);
    Frames(30);
    Open();
    Frames(30);  // the bought rooms open, and their desks with them
    for (HiringManager* desk : world_->FindObjectsOfType<HiringManager>()) desk->hiringStats->SetStaffHired(1);
    GameHandler::Instance()->commonLevelStats->SetTutorialStepIndex(kTutorialDone);
    Frames(30);
    Open();
  }
  // Tops the food counters up to a few dishes, as a busy kitchen keeps them.
  void StockCounters() {
    for (ItemSink* sink : world_->FindObjectsOfType<ItemSink>())
      if (ItemSource* pile = sink->targetSource.Get();
          sink->gameObject().name() == "CounterSink" && pile && pile->GetAllItemCount() < kStockedDishes) {
        GameObject& item = world_->Instantiate(kit::ItemTemplate(sink->itemType),
                                               sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
        sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
      }
  }
  void Draw(const std::string& name) {
    DrawScreen(name, kWidth, kHeight);
    EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << name << " shows the void behind the world";
  }
  TempDir data;
};

TEST_F(MexicanLookTest, AtArrivalAndInFullSwingTheRestaurantFillsTheViewToTheEdges) {
  Open();
  Frames(160);  // past the loading cover, with the swipe hint up
  Draw("mexican_540x960");

  OpenInFullSwing();
  // Customers come in, fill their plates at the counters and sit down to eat; the staff fetch and carry.
  for (int i = 0; i < 500; ++i) {
    StockCounters();
    Frames(6);
  }
  FingerPilot pilot(*world_);
  pilot.screens = [&] { return TapThroughLevelUp(pilot); };
  pilot.followPaths = true;
  Transform& player = world_->FindObjectOfType<PlayerFreeBase>()->transform();
  // In front of the counters: the kitchen and its staff above, the guests at their tables below.
  EXPECT_TRUE(pilot.WalkTo(player, {20, 0, -14.5f}, 0.6f, 20));
  pilot.Wait(1.5);
  Draw("mexican_540x960_full_swing");
  EXPECT_TRUE(pilot.WalkTo(player, {18, 0, -21}, 0.6f, 20));
  pilot.Wait(1.5);
  Draw("mexican_540x960_hall");
  EXPECT_TRUE(pilot.WalkTo(player, {8, 0, -8.8f}, 0.6f, 20));
  pilot.Wait(1.5);
  Draw("mexican_540x960_garden");
  EXPECT_TRUE(pilot.WalkTo(player, {32.5f, 0, -14.5f}, 0.6f, 20));
  pilot.Wait(1.5);
  Draw("mexican_540x960_bar");
}

}  // namespace
}  // namespace ps::test
