// The bakery drawn as a player who has just arrived sees it, and fully bought in full swing, at a phone's 540 x 960.
// Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for
// people to look at; the checks make sure the street reaches past every edge of the view.
#include <gtest/gtest.h>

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
#include "scenes/bakery/bakery_scene.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class BakeryLookTest : public GlTest {
 protected:
  static constexpr int kStocked = 5;
  static constexpr int kTutorialSteps = 14;
  void Open() {
    world_.reset();
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path()}, kBakeryScene, BuildBakeryScene);
  }
  // The last level reached, every room paid and one of each kind of staff hired, then opened again from the save.
  void OpenUnlocked() {
    Open();
    ReachLevel();
    GameHandler::Instance()->commonLevelStats->SetTutorialStepIndex(kTutorialSteps);  // long past the first minutes
    Open();
    Frames(30);
    PayEveryRoom(*world_);
    Frames(30);
    Open();
    Frames(30);
    for (HiringManager* desk : world_->FindObjectsOfType<HiringManager>()) desk->hiringStats->SetStaffHired(1);
    Frames(5);
    Open();
  }
  // Tops every counter up, as a busy kitchen keeps them.
  void Stock() {
    for (ItemSink* sink : world_->FindObjectsOfType<ItemSink>()) {
      ItemSource* pile = sink->targetSource.Get();
      const bool counter = sink->gameObject().name() == "CounterSink" && pile && pile->GetAllItemCount() < kStocked;
      if (!counter) continue;
      GameObject& item = world_->Instantiate(kit::ItemTemplate(sink->itemType),
                                             sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
      sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
    }
  }
  TempDir data;
};

TEST_F(BakeryLookTest, AtArrivalAndInFullSwingTheStreetReachesPastEveryEdge) {
  Open();
  Frames(160);  // past the loading cover, with the swipe hint up
  DrawScreen("bakery_540x960", 540, 960);
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";

  OpenUnlocked();
  // Guests come in, queue for coffee at counters stocked by hand, sit down to eat; the hired staff work.
  for (int i = 0; i < 500; ++i) {
    Stock();
    Frames(6);
  }
  DrawScreen("bakery_540x960_bought", 540, 960);
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
  FingerPilot pilot(*world_);
  pilot.screens = [&] { return TapThroughLevelUp(pilot); };
  pilot.followPaths = true;
  EXPECT_TRUE(pilot.WalkTo(world_->FindObjectOfType<PlayerFreeBase>()->transform(), {16, 0, -20}, 0.6f, 20));
  pilot.Wait(1.5);
  DrawScreen("bakery_540x960_hall", 540, 960);
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
}

}  // namespace
}  // namespace ps::test
