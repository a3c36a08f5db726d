#include "restaurants/decor/double_door.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "support/floor_world.h"

namespace ps {
namespace {

constexpr Vec3 kOutside{0, 0, -6};
constexpr Vec3 kInDoorway{0, 0, 0};

// A doorway as the kit builds it: a trigger with a body of its own, the left leaf hinged at -x and the right
// one at +x turned round to face it. Walkers are plain colliders moved by hand, as agents move customers.
class DoubleDoorTest : public ::testing::Test {
 protected:
  DoubleDoorTest() {
    GameObject& root = floor.world.CreateObject("SwingDoors");
    auto& trigger = root.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {1.4f, 2, 2.6f};
    trigger.center = {0, 1, 0};
    auto& body = root.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    left = &floor.world.CreateObject("DoorLeft", &root.transform()).transform();
    left->SetLocalPosition({-0.7f, 0, 0});
    right = &floor.world.CreateObject("DoorRight", &root.transform()).transform();
    right->SetLocalPosition({0.7f, 0, 0});
    right->SetLocalRotation(YawDegrees(180));
    doors = &root.AddComponent<DoubleDoor>();
    doors->doorLeft = left;
    doors->doorRight = right;
  }
  Transform& Walker(const std::string& tag) {
    GameObject& w = floor.world.CreateObject(tag.empty() ? "Box" : tag);
    if (!tag.empty()) w.SetTag(tag);
    auto& capsule = w.AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    w.transform().SetPosition(kOutside);
    return w.transform();
  }
  // A leaf's turn from where it stood at the start, in degrees about the vertical, -180..180.
  static float Turn(const Transform& door, float restYaw) {
    const Quat offset = glm::inverse(YawDegrees(restYaw)) * door.localRotation();
    const float y = ToEulerDegrees(offset).y;
    return y > 180 ? y - 360 : y;
  }
  bool Open() const { return std::abs(Turn(*left, 0) + 90) < 0.5f && std::abs(Turn(*right, 180) - 90) < 0.5f; }
  bool Shut() const { return std::abs(Turn(*left, 0)) < 0.5f && std::abs(Turn(*right, 180)) < 0.5f; }

  FloorWorld floor;
  Transform* left = nullptr;
  Transform* right = nullptr;
  DoubleDoor* doors = nullptr;
};

TEST_F(DoubleDoorTest, OpensOnceForThePlayerAndACustomerAndClosesWhenTheLastHasLeft) {
  Transform& player = Walker("Player");
  Transform& customer = Walker("Customer");
  floor.Run(0.1);
  ASSERT_TRUE(Shut());

  player.SetPosition(kInDoorway);
  floor.Run(DoubleDoor::kOpenSeconds + 0.05);
  EXPECT_EQ(doors->charactersIn, 1);
  EXPECT_TRUE(Open()) << "left " << Turn(*left, 0) << ", right " << Turn(*right, 180);

  // The second one in does not swing the leaves again: they hold still, wide open.
  customer.SetPosition(kInDoorway + Vec3{0.2f, 0, 0.5f});
  floor.Run(0.04);
  EXPECT_EQ(doors->charactersIn, 2);
  EXPECT_EQ(floor.world.Get<Tweens>().CountOf(*left), 0);
  EXPECT_TRUE(Open());

  player.SetPosition(kOutside);
  floor.Run(DoubleDoor::kCloseSeconds + 0.1);
  EXPECT_EQ(doors->charactersIn, 1);
  EXPECT_TRUE(Open()) << "the customer still stands in the doorway";

  customer.SetPosition(kOutside);
  floor.Run(0.04);
  EXPECT_FALSE(Shut()) << "the leaves fall back over a moment, not at once";
  floor.Run(DoubleDoor::kCloseSeconds);
  EXPECT_EQ(doors->charactersIn, 0);
  EXPECT_TRUE(Shut()) << "left " << Turn(*left, 0) << ", right " << Turn(*right, 180);
}

TEST_F(DoubleDoorTest, ABoxOrABotWithoutTheTagsLeavesTheDoorsShut) {
  Transform& box = Walker("");
  Transform& bot = Walker("Staff");
  floor.Run(0.1);
  box.SetPosition(kInDoorway);
  bot.SetPosition(kInDoorway + Vec3{0, 0, 0.4f});
  floor.Run(DoubleDoor::kOpenSeconds + 0.1);
  EXPECT_EQ(doors->charactersIn, 0);
  EXPECT_TRUE(Shut());
}

TEST_F(DoubleDoorTest, ALeavingNobodyEnteredNeverKeepsTheDoorsShutForTheNextOne) {
  Transform& player = Walker("Player");
  floor.Run(0.1);
  // The doors were switched off while the player walked in, so they heard it leave but never come.
  doors->SetEnabled(false);
  player.SetPosition(kInDoorway);
  floor.Run(0.1);
  doors->SetEnabled(true);
  player.SetPosition(kOutside);
  floor.Run(0.1);
  EXPECT_EQ(doors->charactersIn, 0);

  player.SetPosition(kInDoorway);
  floor.Run(DoubleDoor::kOpenSeconds + 0.05);
  EXPECT_EQ(doors->charactersIn, 1);
  EXPECT_TRUE(Open());
}

}  // namespace
}  // namespace ps
