// Every decoration and staged set piece in one small kit room, played with one finger: the thrown money is
// collected, a counter filled to seven tomatoes sets the stove on fire, the player trips on the wet floor and
// its plates shatter, the swing doors let it out, and the rain cloud drips all the while. The test hands the
// player its loads; everything else the pilot does by dragging.
#include "support/set_pieces_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/effects/particle_system.h"
#include "floor/carry_animation_controller.h"
#include "floor/item.h"
#include "floor/money.h"
#include "floor/stacker.h"
#include "framework/data_handler.h"
#include "restaurants/decor/ads_plate_shatterer.h"
#include "scenes/kit/items.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/temp_dir.h"

namespace ps {
namespace {

using test::SetPieces;
using test::setPieces;

class SetPiecesSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = OpenHeadlessScene({.seed = 11, .dataDir = data.path()}, test::kSetPiecesScene, test::BuildSetPiecesScene);
    pilot = LevelUpTappingPilot(*world);
    // The rain is watched every frame the pilot steps.
    pilot->afterFrame = [this] {
      int falling = 0;
      for (Transform* child : setPieces.cloud->transform().children())
        falling += child->gameObject().name() == "Droplet" ? 1 : 0;
      mostDroplets = std::max(mostDroplets, falling);
      dripped = dripped || falling > 0;
    };
  }
  Transform& Player() { return setPieces.player->player.transform(); }
  Stacker& Carried() { return setPieces.player->stacker; }
  void Hand(ItemType type, int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& copy = world->Instantiate(kit::ItemTemplate(type), Player().position(), Quat{1, 0, 0, 0});
      Carried().AddItemToStack(*copy.GetComponent<Item>());
    }
    pilot->Wait(0.5);
  }
  int Burning() const {
    int n = 0;
    for (const Ref<ParticleSystem>& p : setPieces.fire->fireParticles) n += p && p->isEmitting() ? 1 : 0;
    return n;
  }
  // A door leaf's turn about the vertical, -180..180 degrees.
  static float Yaw(const Transform& leaf) {
    const float y = ToEulerDegrees(leaf.localRotation()).y;
    return y > 180 ? y - 360 : y;
  }
  std::vector<Money*> MoneyOnTheFloor() {
    std::vector<Money*> out;
    for (Money* m : world->FindObjectsOfType<Money>())
      if (m->collectable) out.push_back(m);
    return out;
  }

  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;
  int mostDroplets = 0;
  bool dripped = false;
};

TEST_F(SetPiecesSceneTest, EveryPiecePlaysItsPartInAKitRoom) {
  pilot->Wait(2);  // the loading cover lifts; the money is thrown two seconds in
  setPieces.doors = world->FindObjectOfType<DoubleDoor>();
  ASSERT_NE(setPieces.doors, nullptr);

  // The money throw: its whole amount lands (some of it may be picked up at once, close by the player), and
  // walking over the pieces takes the rest.
  const auto thrown = [&] {
    int64_t total = DataHandler::Instance()->GetLong(DataType::Money);
    for (const Money* m : MoneyOnTheFloor()) total += m->value;
    return total;
  };
  ASSERT_TRUE(pilot->RunUntil([&] { return thrown() == SetPieces::kThrownMoney; }, 5)) << thrown();
  const std::vector<Money*> pieces = MoneyOnTheFloor();
  std::vector<Vec3> spots;
  for (const Money* m : pieces) spots.push_back(m->transform().position());
  for (const Vec3& spot : spots) ASSERT_TRUE(pilot->WalkTo(Player(), spot, 0.3f));
  pilot->Wait(2);
  EXPECT_TRUE(MoneyOnTheFloor().empty());
  EXPECT_EQ(DataHandler::Instance()->GetLong(DataType::Money), SetPieces::kThrownMoney);

  // The fire: six tomatoes on the counter leave the stove alone, the seventh sets it alight.
  const Vec3 counter = SetPieces::kCounter + Vec3{0, 0, -1};
  const Vec3 away = counter + Vec3{-2.5f, 0, -2};
  Hand(ItemType::Tomato, 6);
  ASSERT_TRUE(pilot->WalkTo(Player(), counter));
  ASSERT_TRUE(pilot->RunUntil([&] { return setPieces.sink->GetReadyItemCount() == 6; }, 6));
  pilot->Wait(1);
  EXPECT_FALSE(setPieces.fire->started);
  EXPECT_EQ(Burning(), 0);
  ASSERT_TRUE(pilot->WalkTo(Player(), away));
  Hand(ItemType::Tomato, 1);
  ASSERT_TRUE(pilot->WalkTo(Player(), counter));
  ASSERT_TRUE(pilot->RunUntil([&] { return setPieces.sink->GetReadyItemCount() == 7; }, 6));
  pilot->Wait(1);
  EXPECT_TRUE(setPieces.fire->started);
  EXPECT_EQ(Burning(), static_cast<int>(setPieces.fire->fireParticles.size()));

  // The wet floor: the player slips, its plates fly off and shatter, and its finger moves it nowhere until it
  // is up again.
  // In from the front, so that the plates fly on into the room and not onto a wall.
  ASSERT_TRUE(pilot->WalkTo(Player(), SetPieces::kWetFloor + Vec3{0, 0, -2.6f}));
  Hand(ItemType::CleanPlates, 3);
  ASSERT_EQ(Carried().GetAllItemCount(), 3);
  // The walk ends where the player goes down.
  pilot->halt = [] { return setPieces.player->animation.disableControl; };
  pilot->WalkTo(Player(), SetPieces::kWetFloor, 0.2f);
  pilot->halt = {};
  const double tripped = world->time().time;
  EXPECT_EQ(Carried().GetAllItemCount(), 0);
  EXPECT_TRUE(setPieces.player->animation.disableControl);
  const Vec3 down = Player().position();
  pilot->Drag({1, 0}, 2);
  EXPECT_LT(glm::distance(Player().position(), down), 0.3f) << "walked while down";
  pilot->Wait(2);
  int shattered = 0;
  for (const auto& object : world->objects())
    shattered += object->IsAlive() && object->CompareTag(AdsPlateShatterer::kShardTag) ? 1 : 0;
  EXPECT_EQ(shattered, 3 * 5) << "three plates of five shards each";
  EXPECT_TRUE(world->FindObjectsOfType<AdsPlateShatterer>().empty()) << "a plate did not shatter";
  pilot->RunUntil([&] { return world->time().time > tripped + AdsPlatesFalling::kRecoverSeconds + 0.2; }, 6);
  EXPECT_FALSE(setPieces.player->animation.disableControl);
  ASSERT_TRUE(pilot->WalkTo(Player(), {SetPieces::kDoorX, 0, -3}));

  // The swing doors: open while the player goes through, shut behind it.
  const Transform& leaf = *setPieces.doors->doorLeft;
  ASSERT_TRUE(pilot->WalkTo(Player(), {SetPieces::kDoorX, 0, SetPieces::kRoom.zMin}, 0.3f));
  pilot->Wait(0.6);
  EXPECT_EQ(setPieces.doors->charactersIn, 1);
  EXPECT_NEAR(Yaw(leaf), -90, 1);
  ASSERT_TRUE(pilot->WalkTo(Player(), {SetPieces::kDoorX + 2, 0, SetPieces::kRoom.zMin - 3}));
  pilot->Wait(0.6);
  EXPECT_EQ(setPieces.doors->charactersIn, 0);
  EXPECT_NEAR(Yaw(leaf), 0, 1);

  // The cloud dripped all along, never more droplets in the air than its pace and their fall allow.
  EXPECT_TRUE(dripped);
  const RainCloud& cloud = *setPieces.cloud;
  EXPECT_LE(mostDroplets, static_cast<int>(std::ceil(cloud.FallSeconds() * cloud.spawnRate)));
}

}  // namespace
}  // namespace ps
