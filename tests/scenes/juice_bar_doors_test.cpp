// The juice bar's swing doors, played with one finger: they open as the player walks out through the doorway
// and fall shut behind it, and they open for every customer who walks in from the lobby.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/base_customer.h"
#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "floor/player_free_base.h"
#include "restaurants/decor/double_door.h"
#include "scenes/juice_bar/juice_bar_scene.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"
#include "ui/ui.h"

namespace ps {
namespace {

using juice_bar::kBuilding;
using juice_bar::kDoorX;

class JuiceBarDoorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = OpenHeadlessScene({.seed = 5, .dataDir = data.path()}, kJuiceBarScene, BuildJuiceBarScene);
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(3);  // the loading cover lifts
    doors = world->FindObjectOfType<DoubleDoor>();
  }
  // How far the left leaf stands turned from shut, in degrees.
  float Opening() const {
    const Quat turn = glm::inverse(YawDegrees(0)) * doors->doorLeft->localRotation();
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(turn.w))));
  }
  bool InDoorway(const Transform& t) const {
    const Vec3 p = doors->transform().InverseTransformPoint(t.position());
    return std::abs(p.x) < 0.7f && std::abs(p.z) < 1.3f;
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
  DoubleDoor* doors = nullptr;
};

TEST_F(JuiceBarDoorsTest, OpenForThePlayerAndForCustomersAndFallShutWhenNobodyIsInTheDoorway) {
  ASSERT_NE(doors, nullptr);
  ASSERT_EQ(world->FindObjectsOfType<DoubleDoor>().size(), 1u) << "one doorway";
  const Transform& player = world->FindObjectOfType<PlayerFreeBase>()->transform();
  EXPECT_LT(Opening(), 1);

  // Into the middle of the doorway: the leaves stand open while the player is there.
  ASSERT_TRUE(pilot->WalkTo(player, {kDoorX, 0, kBuilding.zMin + 2}));
  ASSERT_TRUE(pilot->WalkTo(player, {kDoorX, 0, kBuilding.zMin}, 0.3f));
  pilot->Wait(0.5);
  ASSERT_TRUE(InDoorway(player));
  EXPECT_GE(doors->charactersIn, 1);
  EXPECT_GT(Opening(), 80) << "open while the player stands in the doorway";

  // Out on the pavement, clear of the lobby. Customers come and go through the doorway meanwhile: the doors
  // are open whenever one of them is in it, and shut once the last one has been gone a moment.
  ASSERT_TRUE(pilot->WalkTo(player, {kDoorX + 3, 0, kBuilding.zMin - 4}));
  const auto customerInDoorway = [&] {
    for (const BaseCustomer* c : world->FindObjectsOfType<BaseCustomer>())
      if (InDoorway(c->transform())) return true;
    return false;
  };
  int customerFrames = 0, shutFrames = 0, openFrames = 0;
  double emptySince = -1, busySince = -1;
  const double end = world->time().time + 60;
  while (world->time().time < end) {
    pilot->Frames(1);
    const double now = world->time().time;
    if (customerInDoorway()) {
      ++customerFrames;
      EXPECT_GE(doors->charactersIn, 1) << "a customer in the doorway is not counted, at " << now;
    }
    if (doors->charactersIn > 0) {
      emptySince = -1;
      if (busySince < 0) busySince = now;
      if (now - busySince > DoubleDoor::kOpenSeconds + 0.1) {
        ++openFrames;
        EXPECT_GT(Opening(), 80) << "shut with someone in the doorway, at " << now;
      }
      continue;
    }
    busySince = -1;
    if (emptySince < 0) emptySince = now;
    if (now - emptySince > DoubleDoor::kCloseSeconds + 0.1) {
      ++shutFrames;
      EXPECT_LT(Opening(), 1) << "open with nobody in the doorway, at " << now;
    }
  }
  EXPECT_GT(customerFrames, 0) << "no customer walked in";
  EXPECT_GT(openFrames, 0);
  EXPECT_GT(shutFrames, 0) << "the doorway was never empty";
}

}  // namespace
}  // namespace ps
