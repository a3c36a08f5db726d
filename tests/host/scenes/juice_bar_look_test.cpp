// The juice bar's first frame with its HUD and the swipe hint, drawn at a phone's 540 x 960 and in a wide
// window, and the bar two minutes later, played with one finger. Each frame is written as a PNG (into
// PLATESTACK_SCREENSHOT_DIR when set, else the test's temporary folder) for people to look at; the checks make sure the
// street reaches past every edge of the view.
#include <gtest/gtest.h>

#include <cstdlib>

#include "../gl/gl_fixture.h"
#include "engine/core/log.h"
#include "floor/conveyor_source.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/player_free_base.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"
#include "restaurants/tutorial/tutorial_customer.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

class JuiceBarLookTest : public GlTest {
 protected:
  void Open(int width, int height) {
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data.path(), .width = width, .height = height}, kJuiceBarScene,
                               BuildJuiceBarScene);
  }
  TempDir data;
};

TEST_F(JuiceBarLookTest, TheStreetReachesPastEveryEdgeOfAPhoneAndAWideWindow) {
  struct Size {
    const char* name;
    int width, height;
  };
  for (const Size& size : {Size{"juice_bar_540x960", 540, 960}, Size{"juice_bar_wide", 1280, 720}}) {
    SCOPED_TRACE(size.name);
    Open(size.width, size.height);
    Frames(160);  // past the loading cover, with the swipe hint up
    DrawScreen(size.name);
    EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200) << "the view shows the void behind the world";
  }
}

// Two minutes of play with one finger: juice from the press to the counter, the money from the floor, the
// second press's room as soon as it can be paid. The picture is for people to look at.
TEST_F(JuiceBarLookTest, TwoMinutesOfPlayFillTheBarWithCustomers) {
  Open(540, 960);
  FingerPilot pilot(*world_);
  pilot.screens = [&] { return TapThroughLevelUp(pilot); };
  pilot.Wait(3);
  Transform& player = world_->FindObjectOfType<PlayerFreeBase>()->transform();
  Stacker& carried = *player.gameObject().GetComponent<Stacker>();
  int64_t collected = 0;
  while (world_->time().time < 120) {
    for (ConveyorSource* press : world_->FindObjectsOfType<ConveyorSource>()) {
      if (!press->gameObject().activeInHierarchy()) continue;
      ItemSource& tray = *press->itemSource;
      pilot.WalkTo(player, tray.transform().position() + Vec3{0, 0, -0.95f}, 0.25f, 10);
      pilot.Drag({0, 1}, 0.2);
      pilot.RunUntil([&] { return carried.GetAllItemCount() >= 3 || tray.GetReadyCount() == 0; }, 6);
      for (ItemSink* sink : world_->FindObjectsOfType<ItemSink>()) {
        const auto carrying = [&] { return carried.GetITemStack().CountType(sink->itemType, true); };
        if (sink->gameObject().name() != "CounterSink" || !sink->gameObject().activeInHierarchy() || !carrying())
          continue;
        pilot.WalkTo(player, sink->transform().position(), 0.5f, 10);
        pilot.RunUntil([&] { return carrying() == 0; }, 5);
      }
    }
    for (Money* piece : world_->FindObjectsOfType<Money>())
      if (piece->collectable && piece->gameObject().activeInHierarchy()) {
        pilot.WalkTo(player, piece->transform().position(), 0.3f, 5);
        collected += piece->value;
      }
    for (LockedRoom* room : world_->FindObjectsOfType<LockedRoom>())
      if (room->gameObject().activeInHierarchy() && !room->isUnlocked &&
          DataHandler::Instance()->GetLong(DataType::Money) >= room->GetCurrentPrice()) {
        pilot.WalkTo(player, room->transform().position(), 0.35f, 10);
        pilot.RunUntil([&] { return room->isUnlocked; }, 8);
      }
  }
  pilot.WalkTo(player, {17, 0, -9}, 0.5f, 10);
  pilot.Wait(1.5);
  DrawScreen("juice_bar_in_play");
  int customers = 0;
  for (TutorialCustomer* c : world_->FindObjectsOfType<TutorialCustomer>())
    if (c->gameObject().activeInHierarchy()) ++customers;
  EXPECT_GE(customers, 4) << "customers fill the bar";
  EXPECT_GT(collected, 0) << "the player took money from the floor";
  EXPECT_LT(VoidPixels(), width_ * height_ / 4 / 200);
}

}  // namespace
}  // namespace ps::test
