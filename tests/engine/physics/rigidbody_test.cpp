/*
 * Drops, throws and pushes rigid bodies in a world advanced frame by frame, then checks where they
 * settle, when they sleep and wake, and which collisions are reported. The fixture builds the
 * floor, balls and plates, and a listener component writes collisions into a log owned by the
 * fixture. Resting heights follow from the shapes: a body's centre ends half its thickness above
 * the floor's top at y = 0, give or take a centimetre.
 */
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

// One frame must amount to one physics step of the same length, as the force test's expected
// velocities are worked out for a single step of 1/60 s.
constexpr double kDt = 1.0 / 60.0;

// Appends each collision its object is told of to a log shared between objects, so a contact heard
// by both sides adds two entries.
class Landings final : public Component {
 public:
  explicit Landings(std::vector<Collision>& log) : log_(log) {}
  void OnCollisionEnter(const Collision& c) override { log_.push_back(c); }

 private:
  // Held by reference, so the vector must outlive the component.
  std::vector<Collision>& log_;
};

class RigidbodyTest : public ::testing::Test {
 protected:
  // A floor whose top is y = 0, `thickness` deep.
  GameObject& Floor(float thickness = 1) {
    GameObject& g = world.CreateObject("floor");
    g.transform().SetPosition({0, -thickness / 2, 0});
    g.AddComponent<BoxCollider>().size = {40, thickness, 40};
    return g;
  }
  Rigidbody& Ball(Vec3 at, float radius = 0.1f) {
    GameObject& g = world.CreateObject("ball");
    g.transform().SetPosition(at);
    g.AddComponent<SphereCollider>().radius = radius;
    return g.AddComponent<Rigidbody>();
  }
  Rigidbody& Plate(Vec3 at) {
    GameObject& g = world.CreateObject("plate");
    g.transform().SetPosition(at);
    g.AddComponent<BoxCollider>().size = {0.3f, 0.02f, 0.3f};
    return g.AddComponent<Rigidbody>();
  }
  std::vector<Collision> log;  // before the world, which may still report while it shuts down
  World world;
};

TEST_F(RigidbodyTest, ABodyThrownAtTheFloorComesToRestOnIt) {
  Floor();
  Rigidbody& ball = Ball({0, 3, 0});
  ball.velocity = {2, -5, 1};
  float lowest = 3;
  for (int i = 0; i < 240; ++i) {
    world.Frame(kDt);
    lowest = std::min(lowest, ball.transform().position().y);
  }
  // Checked over the whole run, since a body that sinks in and is pushed back out would still pass
  // the resting check below.
  EXPECT_GE(lowest, 0.1f - 0.01f);  // never sank into the floor
  EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.01f);
  EXPECT_LT(glm::length(ball.velocity), 0.05f);
  EXPECT_TRUE(ball.IsSleeping());
  const Vec3 rest = ball.transform().position();
  world.Frame(kDt);
  // Compared exactly: a sleeping body is not moved at all, not even by gravity.
  EXPECT_EQ(ball.transform().position(), rest);

  // A push wakes it.
  ball.AddForce({0, 3, 0}, ForceMode::VelocityChange);
  world.Frame(kDt);
  EXPECT_FALSE(ball.IsSleeping());
  EXPECT_GT(ball.transform().position().y, rest.y);
}

TEST_F(RigidbodyTest, ASleepingBodyWakesWhenItsFloorGoesOrTheGameMovesIt) {
  Floor();
  GameObject& shelf = world.CreateObject("shelf");
  shelf.transform().SetPosition({0, 1, 0});
  shelf.AddComponent<BoxCollider>().size = {2, 0.1f, 2};
  // Dropped from just above its rest on the shelf, whose top is at 1.05, which puts the ball's
  // centre at 1.15. The other ball is 5 m away, clear of the shelf, which ends at x = 1.
  Rigidbody& ball = Ball({0, 1.2f, 0});
  Rigidbody& other = Ball({5, 0.5f, 0});
  for (int i = 0; i < 120; ++i) world.Frame(kDt);
  ASSERT_TRUE(ball.IsSleeping());
  ASSERT_TRUE(other.IsSleeping());

  shelf.SetActive(false);
  // Checked before the next frame, so losing the support has to wake the ball at once.
  EXPECT_FALSE(ball.IsSleeping());
  EXPECT_TRUE(other.IsSleeping());  // far off, it sleeps on
  for (int i = 0; i < 120; ++i) world.Frame(kDt);
  EXPECT_NEAR(ball.transform().position().y, 0.1f, 0.01f);  // fell to the floor

  // Nothing but the transform is changed here; the body must notice that it was moved and fall
  // again.
  other.transform().SetPosition({5, 2, 0});
  for (int i = 0; i < 120; ++i) world.Frame(kDt);
  EXPECT_NEAR(other.transform().position().y, 0.1f, 0.01f);
  // Writing the field directly has to take effect just as a push does. One frame at 4 m/s rises
  // about 0.067 m, less 0.003 for gravity, well over the 0.03 asked for.
  other.velocity = {0, 4, 0};
  world.Frame(kDt);
  EXPECT_GT(other.transform().position().y, 0.1f + 0.03f);
}

TEST_F(RigidbodyTest, BodiesLandingTiltedComeToLieFlat) {
  Floor();
  Rigidbody& plate = Plate({0, 1, 0});
  plate.transform().SetLocalEulerAngles({25, 0, 30});
  GameObject& bottle = world.CreateObject("bottle");
  bottle.transform().SetPosition({3, 1, 0});
  bottle.transform().SetLocalEulerAngles({0, 0, 20});  // nearly upright
  auto& shape = bottle.AddComponent<CapsuleCollider>();
  shape.radius = 0.1f, shape.height = 0.6f;
  Rigidbody& tipped = bottle.AddComponent<Rigidbody>();
  for (int i = 0; i < 300; ++i) world.Frame(kDt);

  const Vec3 plateUp = plate.transform().up();
  // The absolute value accepts either face of the plate. For the bottle the test is reversed:
  // lying on its side, its long axis must be within 2 degrees of horizontal.
  EXPECT_GT(std::fabs(plateUp.y), std::cos(2 * kDegToRad));  // on a face, not an edge
  EXPECT_NEAR(plate.transform().position().y, 0.01f, 0.01f);
  EXPECT_LT(std::fabs(bottle.transform().up().y), std::sin(2 * kDegToRad));  // on its side
  EXPECT_NEAR(bottle.transform().position().y, 0.1f, 0.01f);
  EXPECT_TRUE(plate.IsSleeping());
  EXPECT_TRUE(tipped.IsSleeping());
}

TEST_F(RigidbodyTest, FastSmallPiecesDoNotPassThroughAThinFloor) {
  struct Case {
    std::string name;
    // Called when its case starts, so the two pieces, which share a starting point, are never in
    // the world together.
    std::function<Rigidbody&()> make;
    float restHeight;  // of the body's centre
  };
  const std::vector<Case> cases = {
      {"ball",
       [&]() -> Rigidbody& {
         return Ball({0, 4, 0}, 0.05f);
       },
       0.05f},
      {"plate",
       [&]() -> Rigidbody& {
         return Plate({0, 4, 0});
       },
       0.01f},
  };
  // Only 2 cm thick, while a piece falls 80 / 60 = 1.33 m per frame. Looking for contact just at
  // the end of each step would miss the floor altogether.
  Floor(0.02f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody& body = c.make();
    body.velocity = {3, -80, 0};  // over a metre and a third per frame
    // Without bounce the piece can settle within the 120 frames; a rebound at this speed could
    // still be in the air.
    body.bounciness = 0;
    for (int i = 0; i < 120; ++i) {
      world.Frame(kDt);
      ASSERT_GT(body.transform().position().y, c.restHeight - 0.01f) << "frame " << i;
    }
    EXPECT_NEAR(body.transform().position().y, c.restHeight, 0.01f);
    world.Destroy(body.gameObject());
    world.Frame(kDt);
  }
}

TEST_F(RigidbodyTest, EachLandingRaisesCollisionEnterOnBothSidesAndRestingRaisesNone) {
  Floor().AddComponent<Landings>(log);
  Rigidbody& ball = Ball({0, 1, 0});
  ball.gameObject().AddComponent<Landings>(log);
  for (int i = 0; i < 120; ++i) world.Frame(kDt);
  // It bounces a few times, each a new contact, and then lies still.
  ASSERT_GE(log.size(), 2u);
  // Ball and floor write to the same log, so each landing must add a pair; an odd count means one
  // side was not told.
  EXPECT_EQ(log.size() % 2, 0u);
  const size_t landings = log.size();
  for (int i = 0; i < 120; ++i) world.Frame(kDt);
  EXPECT_EQ(log.size(), landings);
  // Nudged awake, it slides a little along the floor it never left (friction 0.6 stops it within about 2 cm):
  // no new landing.
  ASSERT_TRUE(ball.IsSleeping());
  ball.AddForce({0.5f, 0, 0}, ForceMode::VelocityChange);
  for (int i = 0; i < 30; ++i) world.Frame(kDt);
  EXPECT_GT(ball.transform().position().x, 0.01f);
  EXPECT_EQ(log.size(), landings);
  // A collision names the other party, so the entry whose collider is the floor was received by
  // the ball. Choosing by name avoids relying on which side is told first.
  const Collision& mine = log[0].collider->gameObject().name() == "floor" ? log[0] : log[1];
  const Collision& theirs = &mine == &log[0] ? log[1] : log[0];
  EXPECT_EQ(theirs.collider, ball.gameObject().GetComponent<Collider>());
  // The normal points towards the receiver: up for the ball, down for the floor.
  EXPECT_NEAR(mine.normal.y, 1, 1e-3f);
  EXPECT_NEAR(theirs.normal.y, -1, 1e-3f);
  EXPECT_LT(mine.relativeVelocity.y, -3);  // it fell a metre: about 4.4 m/s
  EXPECT_NEAR(mine.point.y, 0, 0.01f);
}

// Hundreds of pieces of every shape thrown about a closed room: none may leave it, through the thin floor
// least of all, however the crowd pushes.
TEST_F(RigidbodyTest, ACrowdThrownAboutAClosedRoomStaysInIt) {
  const auto block = [&](Vec3 at, Vec3 size) {
    GameObject& g = world.CreateObject("room");
    g.transform().SetPosition(at);
    g.AddComponent<BoxCollider>().size = size;
  };
  // The top is at y = 0 and the underside at -0.02, so even the thinnest barrier has an exact
  // height to check against.
  block({0, -0.01f, 0}, {20, 0.02f, 20});
  block({0, 10, 0}, {10.1f, 0.05f, 10.1f});
  // The walls are 10.1 wide but stand 10 apart, so they overlap at the corners and leave no gap
  // there.
  for (const float s : {-1.0f, 1.0f}) {
    block({5 * s, 5, 0}, {0.05f, 10, 10.1f});
    block({0, 5, 5 * s}, {10.1f, 10, 0.05f});
  }
  uint32_t seed = 3;
  const auto next = [&seed] {
    // Unsigned arithmetic wraps around, and the fixed seed gives the same crowd on every run, so a
    // failure can be repeated.
    seed = seed * 1664525u + 1013904223u;
    // Keeps the upper 24 bits, which a float holds exactly, so the result stays below 1.
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);  // 0..1
  };
  std::vector<Rigidbody*> crowd;
  for (int i = 0; i < 150; ++i) {
    GameObject& g = world.CreateObject("piece");
    // Values in braces are evaluated left to right, so the random numbers go to the same
    // coordinates whatever the compiler. Adding or moving a call to `next` changes every piece
    // after it.
    g.transform().SetPosition({next() * 8 - 4, 0.5f + next() * 3, next() * 8 - 4});
    g.transform().SetLocalEulerAngles({next() * 360, next() * 360, next() * 360});
    if (i % 3 == 0) {
      g.AddComponent<SphereCollider>().radius = 0.02f + next() * 0.2f;
    } else if (i % 3 == 1) {
      g.AddComponent<BoxCollider>().size = {0.05f + next() * 0.4f, 0.01f + next() * 0.2f, 0.05f + next() * 0.4f};
    } else {
      auto& c = g.AddComponent<CapsuleCollider>();
      // The smallest height, 0.3, exceeds twice the largest radius, 0.26, so a straight part
      // always remains between the caps.
      c.radius = 0.03f + next() * 0.1f, c.height = 0.3f + next() * 0.4f;
    }
    Rigidbody& b = g.AddComponent<Rigidbody>();
    // Up to 20 m/s along each axis is 0.33 m per frame, several times the thickness of any wall.
    b.velocity = {next() * 40 - 20, next() * 40 - 20, next() * 40 - 20};
    b.angularVelocity = {next() * 10, next() * 10, next() * 10};
    crowd.push_back(&b);
  }
  for (int frame = 0; frame < 700; ++frame) {
    world.Frame(kDt);
    for (Rigidbody* b : crowd) {
      const Vec3 p = b->transform().position();
      // Written as conditions that must hold, so a position that has become NaN fails as well,
      // since comparisons with NaN are false.
      ASSERT_TRUE(p.y > -0.005f && std::fabs(p.x) < 5 && std::fabs(p.z) < 5 && p.y < 10) << "frame " << frame;
    }
  }
}

TEST_F(RigidbodyTest, BodiesPushEachOtherAndDoNotOverlap) {
  // Without gravity the collision alone changes the velocities. The setting belongs to this test's
  // own world.
  world.Get<Physics>().gravity = {0, 0, 0};
  Rigidbody& a = Ball({0, 0, 0}, 0.5f);
  Rigidbody& b = Ball({3, 0, 0}, 0.5f);
  a.velocity = {6, 0, 0};
  a.bounciness = b.bounciness = 0;
  for (int i = 0; i < 60; ++i) {
    world.Frame(kDt);
    // Two radii of 0.5 keep the centres at least 1 apart. They meet after 2 m at 6 m/s, about
    // frame 20, leaving 40 frames to check the contact.
    ASSERT_GE(b.transform().position().x - a.transform().position().x, 1 - 0.01f) << "frame " << i;
  }
  // Equal masses meeting without bounce share the momentum.
  EXPECT_NEAR(a.velocity.x + b.velocity.x, 6, 0.1f);
  EXPECT_NEAR(b.velocity.x, 3, 0.3f);
}

TEST_F(RigidbodyTest, ForcesFollowTheirModesAndABrokenOneStopsTheBody) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one 1/60 s step, for a 2 kg body pushed with 6 units
  };
  float x = 0;
  // Force and Impulse are divided by the mass, Acceleration and VelocityChange are not; the first
  // two modes also scale with the step. The same 6 units thus give 0.05, 0.1, 3 and 6 m/s.
  for (const Case c : {Case{ForceMode::Force, 6.0f / 2 / 60}, Case{ForceMode::Acceleration, 6.0f / 60},
                       Case{ForceMode::Impulse, 3}, Case{ForceMode::VelocityChange, 6}}) {
    // Each body starts 10 m beyond the last, so no two of them can touch.
    Rigidbody& body = Ball({x += 10, 0, 0});
    body.useGravity = false;
    body.mass = 2;
    body.AddForce({6, 0, 0}, c.mode);
    world.Frame(kDt);
    EXPECT_NEAR(body.velocity.x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    world.Frame(kDt);  // a force lasts one step only
    EXPECT_NEAR(body.velocity.x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    world.Destroy(body.gameObject());
  }
  // A broken push stops the body where it is instead of sending it to nowhere.
  Rigidbody& broken = Ball({x += 10, 0, 0});
  broken.useGravity = false;
  broken.AddForce({std::numeric_limits<float>::infinity(), 0, 0}, ForceMode::VelocityChange);
  world.Frame(kDt);
  // Exact equality: the body must not have moved even part of a step before the broken velocity
  // was dropped.
  EXPECT_EQ(broken.transform().position(), Vec3(x, 0, 0));
  EXPECT_EQ(broken.velocity, Vec3(0, 0, 0));

  Rigidbody& kinematic = Ball({0, 5, 0});
  kinematic.isKinematic = true;
  world.Frame(kDt);
  // Gravity is left on for this body, so staying at y = 5 is due to the kinematic flag alone.
  EXPECT_EQ(kinematic.transform().position(), Vec3(0, 5, 0));
}

}  // namespace
}  // namespace ps
