// The frames that follow one of the player's taps may close the scene: a scene change already under way, or a
// random one in a hostile run. The screen it tapped is gone then, and nothing more may be read from it (under the
// sanitizers a read of the destroyed machine stops the run).
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "autoplay/autoplay_options.h"
#include "autoplay/autoplayer.h"
#include "autoplayer/scene_player_test.h"
#include "engine/core/ref.h"
#include "engine/scene/world.h"
#include "progression/speed_boost_machine.h"
#include "scenes/buffet/buffet_scene.h"
#include "support/ui_shows.h"

namespace ps {
namespace {

class SceneClosingTest : public ScenePlayerTest<> {
 protected:
  SceneClosingTest() : ScenePlayerTest(kBuffetScene, BuildBuffetScene, AutoplayOptions{.idle = true}) {}
};

TEST_F(SceneClosingTest, TheSpeedMachinesMenuTappedAsTheSceneClosesIsLeftAlone) {
  OpenBought();
  SpeedBoostMachine* machine = world->FindObjectOfType<SpeedBoostMachine>();
  ASSERT_NE(machine, nullptr);
  FingerPilot& pilot = player->pilot();
  const std::function<bool()> screens = std::exchange(pilot.screens, nullptr);
  machine->EnterMenu(true);
  ASSERT_TRUE(pilot.RunUntil([&] { return ShowsOnScreen(machine->speedBoostMenu.Get()); }, 3));
  pilot.screens = screens;

  const Ref<SpeedBoostMachine> before(machine);
  world->LoadScene(kBuffetScene);  // at the end of the tap's first frame
  EXPECT_TRUE(player->CloseScreens()) << "the machine's menu was not tapped";
  EXPECT_FALSE(before) << "the scene did not close under the tap";
  EXPECT_EQ(player->speedMachineUses, 0) << "a use counted on a machine that is gone";
  pilot.Wait(2);
  EXPECT_NE(world->FindObjectOfType<SpeedBoostMachine>(), nullptr) << "the buffet opened again";
}

}  // namespace
}  // namespace ps
