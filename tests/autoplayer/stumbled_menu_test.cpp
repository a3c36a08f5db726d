// The autoplayer's own screens: a desk's or the upgrade station's menu that opened while the player stood on its
// pad for something else holds the controls until it is closed. The player closes it, and the floor is its own
// again: before, such a menu stayed up for the rest of the run and the restaurant stood still under it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "actors/hiring_manager.h"
#include "autoplay/autoplay_options.h"
#include "autoplay/autoplayer.h"
#include "autoplayer/scene_player_test.h"
#include "engine/core/screen.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_panel.h"
#include "floor/common_level_stats.h"
#include "floor/enter_zone.h"
#include "floor/experience_manager.h"
#include "floor/locked_room.h"
#include "floor/player_upgrade_manager.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "scenes/buffet/buffet_scene.h"
#include "scenes/kit/upgrade_station.h"
#include "ui/view_handler.h"

namespace ps {
namespace {

// A menu on the floor: where its pad lies and whether it is open.
struct Counter {
  const char* name;
  std::function<EnterZone*(World&)> pad;
  std::function<bool(World&)> open;
};
void PrintTo(const Counter& counter, std::ostream* out) { *out << counter.name; }

class StumbledMenuTest : public ScenePlayerTest<::testing::TestWithParam<Counter>> {
 protected:
  // A player that only looks at screens: nothing else would take it to a desk.
  StumbledMenuTest() : ScenePlayerTest(kBuffetScene, BuildBuffetScene, AutoplayOptions{.idle = true}) {}
};

TEST_P(StumbledMenuTest, IsClosedAndTheControlsComeBack) {
  const Counter& counter = GetParam();
  OpenBought();
  EnterZone* pad = counter.pad(*world);
  ASSERT_NE(pad, nullptr);
  FingerPilot& pilot = player->pilot();
  // Walking over for something else, the player comes to rest on the pad; the screens are not looked at meanwhile.
  const std::function<bool()> screens = std::exchange(pilot.screens, nullptr);
  ASSERT_TRUE(player->WalkTo(pad->transform().position(), 0.3f, 20)) << counter.name;
  ASSERT_TRUE(pilot.RunUntil([&] { return counter.open(*world); }, 5)) << counter.name << " never opened";
  pilot.Wait(1);
  ASSERT_TRUE(counter.open(*world));
  ASSERT_TRUE(ViewHandler::Instance()->AnyViewOpen());
  pilot.screens = screens;

  for (int step = 0; step < 5 && counter.open(*world); ++step) player->Step();
  EXPECT_FALSE(counter.open(*world)) << counter.name << " stays up";
  pilot.Wait(1);
  EXPECT_FALSE(ViewHandler::Instance()->AnyViewOpen());
  EXPECT_TRUE(ViewHandler::Instance()->canMove());
  EXPECT_TRUE(FocusHandler::Instance()->IsDefaultFocus()) << "the menu's focus is still held";
}

bool AnyDeskOpen(World& world) {
  for (HiringManager* desk : world.FindObjectsOfType<HiringManager>())
    if (desk->inUse) return true;
  return false;
}

INSTANTIATE_TEST_SUITE_P(TestPlayer, StumbledMenuTest,
                         ::testing::Values(Counter{"HiringDesk",
                                                   [](World& world) {
                                                     HiringManager* desk = world.FindObjectOfType<HiringManager>();
                                                     return desk ? desk->enterZone.Get() : nullptr;
                                                   },
                                                   AnyDeskOpen},
                                           Counter{"UpgradeStation",
                                                   [](World& world) {
                                                     PlayerUpgradeManager* station =
                                                         world.FindObjectOfType<PlayerUpgradeManager>();
                                                     return station ? kit::UpgradeStationPad(*station) : nullptr;
                                                   },
                                                   [](World& world) {
                                                     PlayerUpgradeManager* station =
                                                         world.FindObjectOfType<PlayerUpgradeManager>();
                                                     return station && station->inUse;
                                                   }}),
                         [](const ::testing::TestParamInfo<Counter>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ps
