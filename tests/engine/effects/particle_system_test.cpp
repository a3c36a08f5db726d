/*
 * Runs particle systems in small worlds and checks how many particles live, where they are and
 * what quads they draw. Most tests start from Quiet, switch on the one kind of emission they need,
 * add the system to an object and step time with Advance. The expected counts follow from rates,
 * burst times and lifetimes. Each test builds its own world, so no state passes between them.
 */
#include "engine/effects/particle_system.h"

#include <gtest/gtest.h>

#include "engine/effects/particle_presets.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr double kFrame = 0.02;  // seconds

void Advance(World& world, double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += kFrame) world.Frame(kFrame);
}

// Emits nothing by itself, so every particle a test counts comes from the emission that test turns
// on. Equal ends of the lifetime range make each life exactly 1 s.
ParticleSettings Quiet() {
  ParticleSettings s;
  s.rate = 0;
  s.lifetime = {1, 1};
  return s;
}

TEST(ParticleSystem, ABurstComesOutAtOnceAndDiesWithItsLifetime) {
  World world;
  ParticleSettings s = Quiet();
  s.looping = false;
  s.duration = 0.8f;
  s.bursts = {{0, 30}};
  s.lifetime = {0.5f, 0.8f};
  ParticleSystem& p = world.CreateObject("puff").AddComponent<ParticleSystem>(s);
  EXPECT_EQ(p.particleCount(), 30);  // on the frame it is played
  Advance(world, 0.48);
  EXPECT_EQ(p.particleCount(), 30);  // none is older than its shortest life
  // At 0.68 s the age lies inside the 0.5 to 0.8 s range, so some particles have died and others
  // have not.
  Advance(world, 0.2);
  EXPECT_GT(p.particleCount(), 0);
  EXPECT_LT(p.particleCount(), 30);
  // Now 0.82 s have passed, beyond both the longest life and the duration, so the system has
  // nothing left to do.
  Advance(world, 0.14);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
}

TEST(ParticleSystem, ARateFillsToRateTimesLifetimeAndStopLetsThemLiveOut) {
  World world;
  ParticleSettings s = Quiet();
  s.rate = 40;
  s.lifetime = {0.5f, 0.5f};
  ParticleSystem& p = world.CreateObject("fountain").AddComponent<ParticleSystem>(s);
  Advance(world, 0.25);
  // 40 a second for 0.25 s gives 10, and none has reached its 0.5 s life yet.
  EXPECT_NEAR(p.particleCount(), 10, 1);
  Advance(world, 1.0);
  EXPECT_NEAR(p.particleCount(), 20, 1);  // steady: 40 a second living half a second
  // Game time drives particles: with time stopped nothing is born and nothing ages.
  world.SetTimeScale(0);
  // A copy, so that the ages can be compared after more frames have run.
  const std::vector<ParticleSystem::Particle> frozen = p.particles();
  Advance(world, 1.0);
  ASSERT_EQ(p.particleCount(), static_cast<int>(frozen.size()));
  for (size_t i = 0; i < frozen.size(); ++i) EXPECT_EQ(p.particles()[i].age, frozen[i].age);
  world.SetTimeScale(1);
  p.Stop();
  // Stopping ends emission only: the system counts as playing until its last particle dies, at
  // most 0.5 s later.
  EXPECT_TRUE(p.isPlaying());
  EXPECT_FALSE(p.isEmitting());
  Advance(world, 0.52);
  EXPECT_EQ(p.particleCount(), 0);
  EXPECT_FALSE(p.isPlaying());
  p.Play();
  Advance(world, 0.1);
  EXPECT_NEAR(p.particleCount(), 4, 1);
  p.Clear();
  EXPECT_EQ(p.particleCount(), 0);
}

TEST(ParticleSystem, AWalkingEmitterLeavesParticlesByDistanceButATeleportLeavesNone) {
  World world;
  ParticleSettings s = Quiet();
  s.rateOverDistance = 3;  // per metre
  s.lifetime = {5, 5};
  ParticleSystem& p = world.CreateObject("dust").AddComponent<ParticleSystem>(s);
  Advance(world, 0.2);
  EXPECT_EQ(p.particleCount(), 0) << "standing still";
  // Twenty steps of 0.1 m make 2 m, and 3 per metre gives 6. The 5 s lifetime keeps deaths out of
  // the count.
  for (int i = 0; i < 20; ++i) {
    p.transform().Translate({0.1f, 0, 0});
    world.Frame(kFrame);
  }
  EXPECT_EQ(p.particleCount(), 6) << "two metres walked";
  // Spread along the way, this jump would leave 30 particles; so long a move in one frame must
  // leave none.
  p.transform().Translate({10, 0, 0});
  world.Frame(kFrame);
  EXPECT_EQ(p.particleCount(), 6);
  p.Stop();
  p.transform().Translate({1, 0, 0});
  world.Frame(kFrame);
  EXPECT_EQ(p.particleCount(), 6) << "a stopped emitter leaves nothing";
}

TEST(ParticleSystem, LoopingBurstsRepeatEachCycleAndTheCapHolds) {
  World world;
  ParticleSettings s = Quiet();
  s.duration = 0.5f;
  s.bursts = {{0.25f, 3}};
  s.lifetime = {10, 10};
  ParticleSystem& p = world.CreateObject("loop").AddComponent<ParticleSystem>(s);
  Advance(world, 1.3);  // bursts at 0.25, 0.75 and 1.25
  EXPECT_EQ(p.particleCount(), 9);
  // One long frame crossing two cycle ends still fires each cycle's burst (the world caps a frame at 0.1 s).
  p.Simulate(1.0f);
  // Calling Simulate directly gets past the world's frame cap. Time goes from 1.3 to 2.3 s and
  // crosses the bursts at 1.75 and 2.25, so 9 + 2 * 3 = 15.
  EXPECT_EQ(p.particleCount(), 15);
  p.settings.maxParticles = 16;
  // 15 + 5 would be 20, but the cap lets only one more in.
  p.Emit(5);
  EXPECT_EQ(p.particleCount(), 16);
}

TEST(ParticleSystem, MovesUnderGravityFromItsShapeAndDrawsCameraFacingQuads) {
  World world;
  ParticleSettings s = Quiet();
  s.looping = false;
  s.bursts = {{0, 20}};
  s.shape = EmitShape::Cone;
  s.coneAngle = 10;
  s.radius = 0.5f;
  s.speed = {2, 2};
  s.gravity = {0, -10, 0};
  s.size = {0.4f, 0.4f};
  s.aspect = {1, 0.5f};
  GameObject& g = world.CreateObject("cone");
  g.transform().SetPosition({5, 0, 0});
  ParticleSystem& p = g.AddComponent<ParticleSystem>(s);
  // The burst is already out once the component is added, so these are the starting positions and
  // velocities, before any frame has moved them.
  for (const auto& particle : p.particles()) {
    EXPECT_LE(glm::distance(particle.position, Vec3(5, 0, 0)), 0.5f + 1e-5f);
    EXPECT_GT(particle.velocity.y, 2 * std::cos(10 * kDegToRad) - 1e-4f);  // within the cone, upwards
  }
  Advance(world, 0.4);  // up at 2 m/s against 10 m/s^2: back down after 0.4 s
  for (const auto& particle : p.particles()) EXPECT_NEAR(particle.position.y, 0, 0.1f);
  // Settings can change while particles are in flight. Without the floor they would be about 0.6 m
  // below it after 0.6 s: 2 * 0.6 - 5 * 0.36.
  p.settings.landOnFloor = true;
  Advance(world, 0.2);
  for (const auto& particle : p.particles()) {
    EXPECT_EQ(particle.position.y, 0);  // resting on the floor, not falling through it
    EXPECT_EQ(particle.velocity, Vec3{0});
  }

  DrawList list;
  ViewInfo view;
  view.cameraRight = {1, 0, 0};
  // A tilted up vector tells quads that face the camera from quads that merely stand upright in
  // the world.
  view.cameraUp = glm::normalize(Vec3{0, 1, 1});
  p.Collect(list, view);
  ASSERT_EQ(list.sprites().size(), 1u);
  const auto& quads = list.sprites()[0].vertices;
  ASSERT_EQ(quads.size(), 4u * 20);
  // Four vertices make a quad: the second is one width from the first, the fourth one height. Size
  // 0.4 with aspect {1, 0.5} gives 0.4 by 0.2.
  for (size_t q = 0; q < quads.size(); q += 4) {
    const Vec3 across = quads[q + 1].position - quads[q].position;
    const Vec3 upwards = quads[q + 3].position - quads[q].position;
    EXPECT_NEAR(glm::length(across), 0.4f, 1e-4f);
    EXPECT_NEAR(glm::length(upwards), 0.2f, 1e-4f);
    const Vec3 viewNormal{0, -1, 1};  // perpendicular to the camera's right and up
    EXPECT_NEAR(glm::dot(across, viewNormal), 0, 1e-4f);
    EXPECT_NEAR(glm::dot(upwards, viewNormal), 0, 1e-4f);
  }
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
  // The world's seed is the only thing that differs between calls. Another system is created
  // first, so the result must also repeat when two systems run in the same world.
  const auto positions = [](uint64_t seed) {
    WorldConfig config;
    config.seed = seed;
    World world(config);
    world.CreateObject("a").AddComponent<ParticleSystem>(ConfettiPreset());
    ParticleSystem& b = world.CreateObject("b").AddComponent<ParticleSystem>(MoneyBurstPreset());
    Advance(world, 0.3);
    std::vector<Vec3> out;
    for (const auto& particle : b.particles()) out.push_back(particle.position);
    return out;
  };
  EXPECT_EQ(positions(3), positions(3));
  EXPECT_NE(positions(3), positions(4));
}

TEST(ParticleSystem, PresetsPlayAndEndAsTheySay) {
  struct Case {
    const char* name;
    ParticleSettings settings;
    bool ends;
  };
  const std::vector<Case> cases = {{"sparkle", SparklePreset(), true},
                                   {"puff", PuffPreset(), true},
                                   {"confetti", ConfettiPreset(), true},
                                   {"money", MoneyBurstPreset(), true},
                                   {"dozing", DozingPreset(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    ParticleSystem& p = world.CreateObject(c.name).AddComponent<ParticleSystem>(c.settings);
    EXPECT_GT(p.particleCount(), 0);
    // Long enough for every preset marked as ending to finish, while the dozing one must still be
    // playing.
    Advance(world, 4.1);
    EXPECT_EQ(p.isPlaying(), !c.ends);
    if (!c.ends) EXPECT_EQ(p.particleCount(), 3);  // z z z
  }
}

TEST(ParticleSystem, DestroyedSystemsLeaveTheService) {
  World world;
  GameObject& g = world.CreateObject("short-lived");
  // A Ref turns false once its component is destroyed, so it can be tested afterwards where a
  // plain reference could not.
  Ref<ParticleSystem> p(g.AddComponent<ParticleSystem>(PuffPreset()));
  world.Destroy(g);
  world.Frame(kFrame);
  EXPECT_FALSE(p);
  world.Frame(kFrame);  // the service must not touch the dead system
}

}  // namespace
}  // namespace ps
