// The buffet drawn as a player who has just arrived sees it, and fully bought: at a phone's 540 x 960 and in a
// wide window. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary
// folder) for people to look at; the checks make sure the street reaches past every edge of the view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../gl/gl_fixture.h"
#include "actors/hiring_manager.h"
#include "engine/core/log.h"
#include "floor/common_level_stats.h"
#include "floor/experience_manager.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/player_free_base.h"
#include "framework/game_handler.h"
#include "progression/speed_boost_machine.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class BuffetLookTest : public GlTest {
 protected:
  static constexpr int kStockedDishes = 5;
  static constexpr int kMidwayLevel = 6;  // burgers, the beer bar, poultry and the first desks bought
  static constexpr int kTutorialSteps = 12;
  void Open(int width, int height) {
    world_.reset();
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path(), .width = width, .height = height}, kBuffetScene,
                               BuildBuffetScene);
  }
  // The last level reached, the tutorial done, every room paid and one of each kind of staff hired, then opened
  // again from the save.
  void OpenUnlocked(int width, int height) { OpenAtLevel(width, height, -1); }
  // `level` reached (below 0: the last) and every room on offer by then paid, then opened again from the save.
  void OpenAtLevel(int width, int height, int level) {
    Open(width, height);
    ReachLevel(level);
    if (level < 0)
      GameHandler::Instance()->commonLevelStats->SetTutorialStepIndex(kTutorialSteps);  // long past the first minutes
    Open(width, height);
    Frames(30);
    // Only the pads on show: those of later levels stay hidden until their level.
    for (LockedRoom* room : world_->FindObjectsOfType<LockedRoom>(level < 0)) room->Pay(room->GetCurrentPrice());
    Frames(30);
    Open(width, height);
    if (level >= 0) return;
    // Fully bought, one of each kind of staff works.
    Frames(30);
    for (HiringManager* desk : world_->FindObjectsOfType<HiringManager>()) desk->hiringStats->SetStaffHired(1);
    Frames(5);
    Open(width, height);
  }
  // Tops every counter up to a few dishes, as a busy kitchen keeps them; the count is the counter's own pile,
  // which its sink hands everything on to.
  void StockCounters() {
    for (ItemSink* sink : world_->FindObjectsOfType<ItemSink>())
      if (ItemSource* pile = sink->targetSource.Get();
          sink->gameObject().name() == "CounterSink" && pile && pile->GetAllItemCount() < kStockedDishes) {
        GameObject& item = world_->Instantiate(kit::ItemTemplate(sink->itemType),
                                               sink->transform().position() + Vec3{0, 1, 0}, Quat{1, 0, 0, 0});
        sink->AddItem(/*isBot=*/true, *item.GetComponent<Item>(), true);
      }
  }
  TempDir data;
};

TEST_F(BuffetLookTest, AtTheStartAndFullyBoughtTheStreetReachesPastEveryEdge) {
  struct Size {
    const char* name;
    int width, height;
  };
  const Size sizes[] = {{"buffet_540x960", 540, 960}, {"buffet_wide", 1280, 720}};
  for (const Size& size : sizes) {  // both starts first: the bought views share the data folder
    SCOPED_TRACE(size.name);
    Open(size.width, size.height);
    Frames(160);  // past the loading cover, with the swipe hint up
    DrawScreen(size.name);
    EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
  }
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.name);
    OpenUnlocked(size.width, size.height);
    // Customers come in, fill their plates at counters stocked by hand and sit down to eat.
    for (int i = 0; i < 400; ++i) {
      StockCounters();
      Frames(6);
    }
    DrawScreen(std::string(size.name) + "_bought");
    EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
    // Down into the dining hall, where the guests eat: to an aisle between the tables that no booster box lands on.
    FingerPilot pilot(*world_);
    pilot.screens = [&] { return TapThroughLevelUp(pilot); };
    pilot.followPaths = true;
    EXPECT_TRUE(pilot.WalkTo(world_->FindObjectOfType<PlayerFreeBase>()->transform(), {10.5f, 0, -20.5f}, 0.6f, 20));
    pilot.Wait(1.5);
    DrawScreen(std::string(size.name) + "_hall");
    EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
  }
}

TEST_F(BuffetLookTest, MidwayWithHalfTheRoomsBoughtTheBuffetIsBusyAndItsSpeedMachineShowsWhole) {
  OpenAtLevel(540, 960, kMidwayLevel);
  // A few minutes of guests at counters kept stocked, the staff of the desks bought so far at work.
  for (int i = 0; i < 1200; ++i) {
    StockCounters();
    Frames(6);
  }
  DrawScreen("buffet_540x960_midway");
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
  FingerPilot pilot(*world_);
  pilot.screens = [&] { return TapThroughLevelUp(pilot); };
  pilot.followPaths = true;
  EXPECT_TRUE(pilot.WalkTo(world_->FindObjectOfType<PlayerFreeBase>()->transform(), {14, 0, -22}, 0.6f, 20));
  pilot.Wait(1.5);
  DrawScreen("buffet_540x960_midway_hall");
  // The speed-boost machine's own view, as the player steps onto its pad.
  SpeedBoostMachine* machine = world_->FindObjectOfType<SpeedBoostMachine>();
  ASSERT_NE(machine, nullptr);
  machine->OnEnter();
  pilot.Wait(1.5);  // the camera settles on the machine
  DrawScreen("buffet_540x960_speed_machine");
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the machine's view shows the void behind the world";
}

}  // namespace
}  // namespace ps::test
