#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class CharacterControllerTest : public ::testing::Test {
 protected:
  void SetUp() override { Block({0, -0.5f, 0}, {60, 1, 60}); }  // the floor's top is y = 0

  BoxCollider& Block(Vec3 at, Vec3 size, Vec3 degrees = {0, 0, 0}) {
    GameObject& g = world.CreateObject("block");
    g.transform().SetPosition(at);
    g.transform().SetLocalEulerAngles(degrees);
    auto& b = g.AddComponent<BoxCollider>();
    b.size = size;
    return b;
  }
  // A capsule of radius 0.5 and height 2 whose feet stand at `feet`.
  CharacterController& Player(Vec3 feet) {
    GameObject& g = world.CreateObject("player");
    g.transform().SetPosition(feet + Vec3{0, 1.001f, 0});
    return g.AddComponent<CharacterController>();
  }
  static Vec3 Feet(const CharacterController& cc) { return cc.transform().position() - Vec3{0, 1, 0}; }

  // Walks at a horizontal velocity for a number of frames, falling as a game would.
  void Walk(CharacterController& cc, Vec3 velocity, int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Frame(kDt);
      fall_ = cc.isGrounded() ? -1.0f : fall_ - 9.81f * kDt;
      cc.Move((velocity + Vec3{0, fall_, 0}) * kDt);
    }
  }
  World world;
  float fall_ = 0;
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndReportsWhereItTouches) {
  CharacterController& cc = Player({0, 0.3f, 0});
  Walk(cc, {0, 0, 0}, 30);
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_NEAR(Feet(cc).y, 0, 5e-3f);
  EXPECT_EQ(cc.Move({0, 0, 0}) & kCollidedBelow, kCollidedBelow);  // resting within the skin counts

  Block({0, 2.7f, 0}, {4, 1, 4});  // a ceiling 0.2 m over the head
  EXPECT_EQ(cc.Move({0, 0.5f, 0}) & kCollidedAbove, kCollidedAbove);
  EXPECT_NEAR(Feet(cc).y, 0.2f, 3e-3f);
  Block({1.0f, 1, 0}, {0.2f, 2, 4});
  EXPECT_EQ(cc.Move({0.5f, 0, 0}) & kCollidedSides, kCollidedSides);
  EXPECT_NEAR(cc.transform().position().x, 0.4f, 3e-3f);
}

TEST_F(CharacterControllerTest, LeavesFreelyASurfaceItBarelyTouches) {
  Block({1.0f, 1, 0}, {0.2f, 2, 20});  // its face is x = 0.9
  for (const Vec3 move : {Vec3{-0.3f, 0, 0}, Vec3{0, 0, 0.3f}, Vec3{-0.2f, 0, -0.2f}}) {
    SCOPED_TRACE(move.z);
    CharacterController& cc = Player({0.4f - 5e-5f, 0, 0});  // 50 microns from the wall
    const Vec3 start = cc.transform().position();
    cc.Move(move);
    EXPECT_LT(glm::length(cc.transform().position() - start - move), 1e-4f);
    world.Destroy(cc.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtFortyFiveDegreesAndStopsInTheCorner) {
  Block({0, 1, 3.5f}, {20, 2, 1});  // its face is z = 3
  Block({5.5f, 1, 0}, {1, 2, 20});  // its face is x = 5
  CharacterController& cc = Player({0, 0, 0});
  const Vec3 velocity = glm::normalize(Vec3{1, 0, 1}) * 4.0f;
  Walk(cc, velocity, 60);  // reaches the first wall after 2.5 / 2.83 s, 53 frames
  const float xBefore = cc.transform().position().x;
  float zLow = 10, zHigh = -10, yLow = 10, yHigh = -10;
  for (int i = 0; i < 30; ++i) {
    Walk(cc, velocity, 1);
    const Vec3 p = cc.transform().position();
    zLow = std::min(zLow, p.z), zHigh = std::max(zHigh, p.z), yLow = std::min(yLow, p.y), yHigh = std::max(yHigh, p.y);
  }
  // Along the wall it keeps the share of the speed that does not press into it, steadily.
  EXPECT_NEAR((cc.transform().position().x - xBefore) / (30 * kDt), 4.0f * std::sqrt(0.5f), 0.1f);
  EXPECT_NEAR(cc.transform().position().z, 2.5f, 3e-3f);
  EXPECT_LT(zHigh - zLow, 1e-4f);
  EXPECT_LT(yHigh - yLow, 1e-4f);

  Walk(cc, velocity, 120);
  const Vec3 corner = cc.transform().position();
  EXPECT_NEAR(corner.x, 4.5f, 3e-3f);
  EXPECT_NEAR(corner.z, 2.5f, 3e-3f);
  for (int i = 0; i < 30; ++i) {
    Walk(cc, velocity, 1);
    EXPECT_LT(glm::length(cc.transform().position() - corner), 1e-4f) << "frame " << i;
    EXPECT_EQ(cc.collisionFlags() & kCollidedSides, kCollidedSides);
  }
}

TEST_F(CharacterControllerTest, StandsStillInCornersOfAnyAngle) {
  for (const float opening : {30.0f, 60.0f, 100.0f, 150.0f}) {
    SCOPED_TRACE(opening);
    // Two walls meeting at (6, 0, 0), opening towards -x by `opening` degrees.
    const Vec3 apex{6, 1, 0};
    std::vector<BoxCollider*> walls;
    for (const float side : {1.0f, -1.0f}) {
      const Vec3 degrees{0, side * opening / 2, 0};
      const Vec3 along = EulerDegrees(degrees) * Vec3{1, 0, 0};
      walls.push_back(&Block(apex - along * 5.0f, {10, 2, 0.2f}, degrees));
    }
    CharacterController& cc = Player({0, 0, 0.05f});  // a little off the middle, so it slides first
    Walk(cc, {4, 0, 0}, 180);
    const Vec3 rest = cc.transform().position();
    for (int i = 0; i < 30; ++i) {
      Walk(cc, {4, 0, 0}, 1);
      EXPECT_LT(glm::length(cc.transform().position() - rest), 1e-4f) << "frame " << i;
    }
    for (BoxCollider* w : walls) {
      EXPECT_LT(Penetrate(cc.ComputeShape(), w->ComputeShape()).depth, 2e-3f);
      world.Destroy(w->gameObject());
    }
    world.Destroy(cc.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(CharacterControllerTest, SlidesAlongATurnedWallWithoutPassingIt) {
  // A wall turned 30 degrees from the walking direction.
  Block({3, 1, 0}, {0.3f, 2, 20}, {0, 30, 0});
  CharacterController& cc = Player({0, 0, 0});
  Walk(cc, {5, 0, 0}, 120);
  const Vec3 p = cc.transform().position();
  EXPECT_GT(std::fabs(p.z), 2.0f);  // it slid sideways
  // Its centre keeps a radius from the wall's near face.
  const Vec3 normal = EulerDegrees(0, 30, 0) * Vec3{-1, 0, 0};
  EXPECT_NEAR(glm::dot(p - Vec3{3, 1, 0}, normal), 0.15f + 0.5f, 3e-3f);
}

TEST_F(CharacterControllerTest, StepsOntoLedgesNoTallerThanTheStepOffset) {
  struct Case {
    float height;
    bool climbs;
  };
  for (const Case c : {Case{0.1f, true}, Case{0.29f, true}, Case{0.34f, false}, Case{0.6f, false}}) {
    SCOPED_TRACE(c.height);
    BoxCollider& ledge = Block({3.5f, c.height / 2, 0}, {3, c.height, 4});  // near face at x = 2
    CharacterController& cc = Player({0, 0, 0});
    cc.stepOffset = 0.3f;
    fall_ = 0;
    Walk(cc, {3, 0, 0}, 90);
    const Vec3 feet = Feet(cc);
    if (c.climbs) {
      EXPECT_GT(feet.x, 3.0f);
      EXPECT_NEAR(feet.y, c.height, 5e-3f);
    } else {
      // Held at the edge: the rounded bottom keeps it up to a few centimetres short of the face.
      EXPECT_GT(feet.x, 1.49f);
      EXPECT_LT(feet.x, 1.55f);
      EXPECT_NEAR(feet.y, 0, 5e-3f);
    }
    world.Destroy(ledge.gameObject());
    world.Destroy(cc.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(CharacterControllerTest, ClimbsRampsNoSteeperThanTheSlopeLimit) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20, true}, Case{40, true}, Case{50, false}, Case{70, false}}) {
    SCOPED_TRACE(c.degrees);
    // A long plank whose top face leaves the floor at x = 2, rising towards +x.
    const float a = c.degrees * kDegToRad;
    const Vec3 foot{2, 0, 0};
    const Vec3 centre = foot - Vec3{-4 * std::cos(a) - 0.25f * std::sin(a), -4 * std::sin(a) + 0.25f * std::cos(a), 0};
    BoxCollider& ramp = Block(centre, {10, 0.5f, 4}, {0, 0, c.degrees});
    CharacterController& cc = Player({0, 0, 0});
    cc.slopeLimit = 45;
    fall_ = 0;
    Walk(cc, {3, 0, 0}, 120);
    if (c.climbs) {
      EXPECT_GT(Feet(cc).y, 1.0f);
      // On the slope, not floating above it nor sunk in it.
      EXPECT_LT(Penetrate(cc.ComputeShape(), ramp.ComputeShape()).depth, 2e-3f);
      EXPECT_TRUE(cc.isGrounded());
    } else {
      EXPECT_LT(Feet(cc).y, 0.35f);
      EXPECT_LT(Feet(cc).x, 2.0f);
    }
    world.Destroy(ramp.gameObject());
    world.Destroy(cc.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(CharacterControllerTest, NeverTunnelsThroughAThinWall) {
  Block({5.025f, 1, 0}, {0.05f, 2, 500});  // 5 cm thick, near face at x = 5
  for (const Vec3 perFrame : {Vec3{20.0f / 60, 0, 0}, Vec3{20, 0, 0}, Vec3{20, 0, 7}}) {
    SCOPED_TRACE(perFrame.z);
    CharacterController& cc = Player({0, 0, 0});
    for (int i = 0; i < 30; ++i) {
      world.Frame(kDt);
      cc.Move({perFrame.x, -0.05f, perFrame.z});
      ASSERT_LE(cc.transform().position().x, 4.5f + 1e-3f) << "frame " << i;
    }
    world.Destroy(cc.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(CharacterControllerTest, ADisabledControllerNeitherMovesNorCollides) {
  CharacterController& cc = Player({0, 0, 0});
  const Vec3 start = cc.transform().position();
  cc.SetEnabled(false);
  EXPECT_EQ(cc.Move({3, 0, 0}), kCollidedNone);
  EXPECT_EQ(cc.transform().position(), start);
  Physics& physics = world.Get<Physics>();
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({-5, 1, 0}, {1, 0, 0}, 10, Layers::kAll, &hit));
  // Another walker passes where it stands.
  CharacterController& other = Player({-3, 0, 0});
  other.Move({6, 0, 0});
  EXPECT_NEAR(other.transform().position().x, 3, 1e-3f);
  cc.SetEnabled(true);
  ASSERT_TRUE(physics.Raycast({-5, 1, 0}, {1, 0, 0}, 10, Layers::kAll, &hit));
  EXPECT_EQ(hit.collider, &cc);
}

}  // namespace
}  // namespace ps

namespace ps {
namespace {

// A long walk among turned furniture, steered at random: at no frame may the capsule end up inside a block.
TEST_F(CharacterControllerTest, AWalkAmongTurnedFurnitureNeverEndsInsideIt) {
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);  // 0..1
  };
  std::vector<BoxCollider*> blocks;
  for (int i = 0; i < 40; ++i) {
    const Vec3 at{next() * 16 - 8, 0, next() * 16 - 8};
    const Vec3 size{0.2f + next() * 2, 0.4f + next() * 1.5f, 0.2f + next() * 2};
    if (glm::length(Vec3{at.x, 0, at.z}) < 2.5f) continue;  // keep the start clear
    blocks.push_back(&Block(at + Vec3{0, size.y / 2, 0}, size, {0, next() * 360, 0}));
  }
  // Walls around the room, so the walk stays among the blocks.
  for (const Vec3 wall : {Vec3{10, 1, 0}, Vec3{-10, 1, 0}}) blocks.push_back(&Block(wall, {0.3f, 2, 20.3f}));
  for (const Vec3 wall : {Vec3{0, 1, 10}, Vec3{0, 1, -10}}) blocks.push_back(&Block(wall, {20.3f, 2, 0.3f}));
  CharacterController& cc = Player({0, 0, 0});
  Vec3 heading{1, 0, 0};
  float travelled = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    const Vec3 before = cc.transform().position();
    if (frame % 40 == 0) heading = glm::normalize(Vec3{next() - 0.5f, 0, next() - 0.5f} + Vec3{1e-3f, 0, 0});
    const float speed = frame % 300 < 20 ? 40.0f : 5.0f;  // now and then a dash far faster than a frame's reach
    Walk(cc, heading * speed, 1);
    const WorldShape capsule = cc.ComputeShape();
    for (BoxCollider* b : blocks) ASSERT_LT(Penetrate(capsule, b->ComputeShape()).depth, 2e-3f) << "frame " << frame;
    ASSERT_GT(Feet(cc).y, -2e-3f) << "frame " << frame;
    travelled += glm::length(cc.transform().position() - before);
  }
  EXPECT_GT(travelled, 50.0f);  // it walked about, rather than standing stuck
}

}  // namespace
}  // namespace ps
