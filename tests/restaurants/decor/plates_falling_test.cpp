/*
 * Plays out the player's slip on a wet floor and the end of the plates it carries. A trigger
 * placed round the player drops its stack, throws the plates ahead with bodies of their own and
 * takes the controls away for a fixed time; each plate then swaps itself for a broken copy when it
 * hits the ground. The fixture counts the control events and collects the broken copies, and a
 * separate test drops single plates onto differently tagged slabs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "floor/carry_animation_controller.h"
#include "floor/item.h"
#include "floor/player_test_scene.h"
#include "floor/stacker.h"
#include "framework/hub.h"
#include "restaurants/decor/ads_plate_shatterer.h"
#include "restaurants/decor/ads_plates_falling.h"
#include "support/floor_world.h"

namespace ps {
namespace {

// A broken plate of two shards with bodies; every copy is kept for the test to look at.
Template Shards(std::vector<Ref<GameObject>>& copies) {
  // The callback writes to the caller's vector by reference each time a copy is built, so that
  // vector has to outlive the template. Its size then tells how many plates broke.
  return Template{"BrokenPlate", [&copies](GameObject& object) {
                    copies.emplace_back(object);
                    for (int i = 0; i < 2; ++i) {
                      GameObject& shard = object.world().CreateObject("Shard", &object.transform());
                      shard.SetTag(AdsPlateShatterer::kShardTag);
                      shard.AddComponent<Rigidbody>();
                      shard.AddComponent<BoxCollider>().size = {0.2f, 0.04f, 0.2f};
                    }
                  }};
}

class PlatesFallingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.Build();
    // Plates break only on tagged things; without this tag they would bounce off the floor and no
    // shards would appear.
    scene.world.Find("Ground")->SetTag(AdsPlateShatterer::kGroundTag);
    Hub::on(HubEvent::DisableControls, HubListener(nullptr, 1, [this](const HubPayload&) { ++disabled; }));
    Hub::on(HubEvent::EnableControls, HubListener(nullptr, 2, [this](const HubPayload&) { ++enabled; }));
  }
  Item& Plate() {
    GameObject& object = scene.world.CreateObject("Plate");
    Item& item = object.AddComponent<Item>();
    item.itemType = ItemType::CleanPlates;
    item.size = {0.9f, 0.1f, 0.9f};
    return item;
  }
  // The trip's trigger, switched on round the player where it stands.
  AdsPlatesFalling& Trip() {
    GameObject& object = scene.world.CreateObject("WetFloor");
    auto& trigger = object.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = {1.5f, 1.5f, 1.5f};
    trigger.center = {0, 0.75f, 0};
    AdsPlatesFalling& trip = object.AddComponent<AdsPlatesFalling>();
    trip.brokenPlateTemplate = Shards(shards);
    return trip;
  }
  Animator& animator() { return *scene.player().animation.animator; }

  PlayerScene scene;
  std::vector<Ref<GameObject>> shards;
  int disabled = 0;
  int enabled = 0;
};

TEST_F(PlatesFallingTest, ThePlayerTripsItsPlatesFlyAheadAndShatterOnTheGround) {
  Stacker& stacker = scene.player().stacker;
  std::vector<Ref<Item>> plates;
  // The limit of 20 ends the loop even if the stacker never reports full; the assertion on IsFull
  // below then fails instead of the test hanging.
  while (!stacker.IsFull() && plates.size() < 20) {
    Item& plate = Plate();
    stacker.AddItemToStack(plate);
    plates.emplace_back(plate);
  }
  scene.Run(1);
  ASSERT_TRUE(stacker.IsFull());
  ASSERT_TRUE(stacker.maxStackSign && stacker.maxStackSign->gameObject().activeSelf()) << "shows it is full";
  // Taken before the trip, because the fall plays with root motion and may move or turn the body
  // that these are measured from.
  const Vec3 ahead = scene.player().body.forward();
  const Vec3 start = scene.Position();

  Trip();
  scene.Frames(2);
  EXPECT_EQ(stacker.GetAllItemCount(), 0);
  EXPECT_FALSE(stacker.maxStackSign->gameObject().activeSelf()) << "still shows a full pile";
  EXPECT_EQ(disabled, 1);
  EXPECT_TRUE(scene.player().animation.disableControl);
  EXPECT_TRUE(animator().IsInState(AdsPlatesFalling::kFallState));
  EXPECT_TRUE(animator().applyRootMotion);
  // The plates are followed by Ref because they are destroyed later in the test, when a plain
  // pointer would dangle.
  for (const Ref<Item>& plate : plates) {
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->transform().parent(), nullptr);
    const auto* body = plate->gameObject().GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FALSE(body->isKinematic);
    const auto* box = plate->gameObject().GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isTrigger);
    EXPECT_EQ(box->size, AdsPlatesFalling::kPlateCollider);
    // Up at least 1.3 x 5 less the scatter of 0.6 x 5, and on ahead more than the scatter takes back.
    EXPECT_GT(body->velocity.y, 1.3f * 5 - 0.6f * 5 - 1.0f);
    // Worked out, the bounds are 2.5 upward (6.5 - 3 - 1) and -0.6 ahead (2.5 - 3 - 0.1). The last
    // term of each is slack, and a plate with strong scatter may even start slightly backwards.
    EXPECT_GT(glm::dot(body->velocity, ahead), 0.5f * 5 - 0.6f * 5 - 0.1f);
    EXPECT_NE(plate->gameObject().GetComponent<AdsPlateShatterer>(), nullptr);
  }

  scene.Run(3);
  for (const Ref<Item>& plate : plates) EXPECT_FALSE(plate) << "a plate did not shatter";
  // One copy per plate: a plate that shattered twice, on two contacts, would make this number
  // larger.
  ASSERT_EQ(shards.size(), plates.size());
  for (const Ref<GameObject>& copy : shards) {
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(copy->transform().parent(), nullptr);
    EXPECT_GT(glm::dot(copy->transform().position() - start, ahead), 0.5f) << "landed ahead of the player";
  }
  EXPECT_EQ(enabled, 0) << "still on the floor";

  // Three seconds of the recovery have already run, so only the rest is added; the two frames
  // stepped after the trip carry the clock just past the end.
  scene.Run(AdsPlatesFalling::kRecoverSeconds - 3);
  EXPECT_EQ(enabled, 1);
  EXPECT_FALSE(scene.player().animation.disableControl);
  EXPECT_FALSE(animator().IsInState(AdsPlatesFalling::kFallState));
  EXPECT_TRUE(animator().applyRootMotion) << "root motion stays on";
}

TEST_F(PlatesFallingTest, AnEmptyHandedPlayerTripsEachTimeAndASecondTripWaitsItsOwnFullTime) {
  Transform& player = scene.player().player.transform();
  Trip();
  scene.Frames(2);
  EXPECT_EQ(disabled, 1);
  EXPECT_TRUE(shards.empty());
  // Pushed out and back in while still down: the controls come back 5 s after the second trip, once.
  scene.Run(2);
  // The trigger has to see the player leave before it can report a new entry, hence the frames
  // between the two moves.
  player.SetPosition({4, 0, 0});
  scene.Frames(2);
  player.SetPosition({0, 0, 0});
  scene.Frames(2);
  EXPECT_EQ(disabled, 2);
  // About 4 s after the second trip but 6 s after the first. A timer left over from the first trip
  // would have given the controls back by now.
  scene.Run(AdsPlatesFalling::kRecoverSeconds - 1);
  EXPECT_EQ(enabled, 0);
  EXPECT_TRUE(scene.player().animation.disableControl);
  scene.Run(1.2);
  EXPECT_EQ(enabled, 1);
  EXPECT_FALSE(scene.player().animation.disableControl);
  // Long enough for another recovery to run out, so a second, late return of the controls would be
  // caught here.
  scene.Run(6);
  EXPECT_EQ(enabled, 1);
}

// A plate thrown down onto one thing: what it shatters on, and what it only bounces off.
TEST(AdsPlateShatterer, BreaksOnceOnTheGroundOrAShardAndBouncesOffAnythingElse) {
  struct Case {
    const char* tag;
    bool breaks;
  };
  const Case cases[] = {{"Ground", true}, {"PlateShard", true}, {"", false}, {"Player", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    FloorWorld floor;
    GameObject& below = floor.world.CreateObject("Below");
    below.SetTag(c.tag);
    auto& slab = below.AddComponent<BoxCollider>();
    slab.size = {6, 1, 6};
    // Half the slab's height below the origin puts its top face at y = 0, the level the shard
    // heights are measured against.
    slab.center = {0, -0.5f, 0};
    GameObject& plate = floor.world.CreateObject("Plate");
    plate.transform().SetPosition({0, 1.5f, 0});
    auto& body = plate.AddComponent<Rigidbody>();
    plate.AddComponent<BoxCollider>().size = AdsPlatesFalling::kPlateCollider;
    body.velocity = {2, 0, 0};
    std::vector<Ref<GameObject>> copies;
    auto& shatterer = plate.AddComponent<AdsPlateShatterer>();
    shatterer.brokenPlateTemplate = Shards(copies);
    Ref<GameObject> alive(plate);
    floor.Run(1.5);
    EXPECT_EQ(static_cast<bool>(alive), !c.breaks);
    ASSERT_EQ(copies.size(), c.breaks ? 1u : 0u);
    // Nothing broke in these cases, so copies is empty and copies[0] below would be out of range.
    if (!c.breaks) continue;
    // The shards keep some of the plate's way and fly up off the ground.
    for (Rigidbody* shard : copies[0]->GetComponentsInChildren<Rigidbody>()) {
      const Vec3 p = shard->transform().position();
      EXPECT_GT(p.x, 0.3f);
      EXPECT_GT(p.y, -0.1f);
    }
  }
}

}  // namespace
}  // namespace ps
