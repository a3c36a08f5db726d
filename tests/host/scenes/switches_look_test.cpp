// The buffet's front corner, where the speed-boost machine stands beside the tip jar, drawn at a phone's 540 x 960
// as shipped and in a build without the machine. Each frame is written as a PNG (into PLATESTACK_SCREENSHOT_DIR
// when set, else the test's temporary folder) for people to look at; the check makes sure the machine's place
// shows something else once it has removed itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../gl/gl_fixture.h"
#include "floor/player_free_base.h"
#include "scenes/buffet/buffet_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/switched_assets.h"
#include "support/temp_dir.h"

namespace ps::test {
namespace {

constexpr Vec3 kMachine = buffet::kSpeedMachine;
constexpr Vec3 kLookout = kMachine + Vec3{-1, 0, -5};  // in the hall, a few steps in front of the machine
constexpr Vec3 kMachineBody{0, 0.8f, 0};               // above the machine's foot, on its body
constexpr int kLeastColourChange = 30;                 // summed over the channels: a different thing, not noise

class SwitchesLookTest : public GlTest {
 protected:
  void Open(const std::string& flipped) {
    world_.reset();
    assets = std::make_unique<SwitchedAssets>(PLATESTACK_SOURCE_DIR "/assets", flipped);
    data = std::make_unique<TempDir>();
    world_ = OpenHeadlessScene({.seed = 5, .dataDir = data->path(), .assetDir = assets->path()}, kBuffetScene,
                               BuildBuffetScene);
  }
  std::unique_ptr<SwitchedAssets> assets;
  std::unique_ptr<TempDir> data;
};

TEST_F(SwitchesLookTest, WithoutTheSpeedBoostMachineItsPlaceShowsTheHall) {
  Rgba body[2];
  for (const bool flipped : {false, true}) {
    SCOPED_TRACE(flipped ? "noSpeedBoost" : "as shipped");
    Open(flipped ? "noSpeedBoost" : "");
    FingerPilot pilot(*world_);
    pilot.screens = [&] { return TapThroughLevelUp(pilot); };
    pilot.followPaths = true;
    pilot.Wait(3);  // the loading cover lifts
    EXPECT_TRUE(pilot.WalkTo(world_->FindObjectOfType<PlayerFreeBase>()->transform(), kLookout, 0.6f, 30));
    pilot.Wait(1.5);  // the camera catches up
    DrawScreen(flipped ? "buffet_no_speed_boost" : "buffet_speed_boost_machine", 540, 960);
    const Vec3 at = Camera::Main(*world_)->WorldToScreenPoint(kMachine + kMachineBody);
    body[flipped ? 1 : 0] = Pixel(static_cast<int>(at.x), height_ - 1 - static_cast<int>(at.y));
  }
  const int change =
      std::abs(body[0].r - body[1].r) + std::abs(body[0].g - body[1].g) + std::abs(body[0].b - body[1].b);
  EXPECT_GE(change, kLeastColourChange) << "the machine's place looks the same without it";
}

}  // namespace
}  // namespace ps::test
