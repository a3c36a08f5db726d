/*
 * Bursts a jar of three shards from its root and checks which way each shard flies and when the
 * parts are hidden again. Frames do the timed work: one sets the exploder up, later ones run out
 * the clock.
 */
#include "floor/piece_exploder.h"

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

TEST(PieceExploder, PartsFlyAwayFromTheRootAndVanishAfterTheirTime) {
  World world;
  GameObject& jar = world.CreateObject("jar");
  GameObject& parts = world.CreateObject("parts", &jar.transform());
  const Vec3 offsets[] = {{1, 0, 0}, {0, 0, -1}, {-1, 1, 0}};
  for (const Vec3& o : offsets) world.CreateObject("shard", &parts.transform()).transform().SetLocalPosition(o);
  auto& exploder = jar.AddComponent<PieceExploder>();
  exploder.piecesRoot = &parts;
  world.Frame(1.0 / 60);
  ASSERT_TRUE(exploder.initialized);
  EXPECT_FALSE(parts.activeSelf()) << "hidden until it bursts";
  exploder.Explode(PieceExploderExplosionType::FromRoot, 4);
  EXPECT_TRUE(parts.activeSelf());
  for (int i = 0; i < 3; ++i) {
    const Rigidbody* body = parts.transform().GetChild(i)->gameObject().GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(glm::dot(body->velocity, glm::normalize(offsets[i])), 3.0f) << i;
  }
  // 170 frames of 1/60 s end about 2.83 s after the burst and 20 more end at about 3.17 s, so the
  // parts must vanish between those two moments.
  for (int f = 0; f < 170; ++f) world.Frame(1.0 / 60);
  EXPECT_TRUE(parts.activeSelf());
  for (int f = 0; f < 20; ++f) world.Frame(1.0 / 60);
  EXPECT_FALSE(parts.activeSelf());
}

}  // namespace
}  // namespace ps
