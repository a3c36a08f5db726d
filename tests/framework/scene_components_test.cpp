/*
 * Runs three small scene components in a bare World and checks the transforms or renderers they
 * act on. Time moves only through world.Frame, so each test decides how many frames a component
 * gets before its effect is read.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/world.h"
#include "framework/idle_moving.h"
#include "framework/look_at_camera.h"
#include "framework/mesh_renderer_switcher.h"

namespace ps {
namespace {

TEST(SceneComponentsTest, IdleMovingStartsAgainFromWhereItWasCreated) {
  World world;
  GameObject& g = world.CreateObject("bob");
  g.transform().SetLocalPosition({1, 2, 3});
  auto& bob = g.AddComponent<IdleMoving>();
  for (int i = 0; i < 40; ++i) world.Frame(0.02);
  EXPECT_GT(g.transform().localPosition().y, 2.01f);
  bob.SetEnabled(false);
  // Read after the disabling, so the next frame would show a tween that still runs.
  const float stopped = g.transform().localPosition().y;
  world.Frame(0.02);
  EXPECT_FLOAT_EQ(g.transform().localPosition().y, stopped);  // its tween was killed
  bob.SetEnabled(true);
  // No frame runs after the enabling: the start position is back at once, and exactly.
  EXPECT_EQ(g.transform().localPosition(), Vec3(1, 2, 3));
}

TEST(SceneComponentsTest, TurnToTargetTurnsOnceOnTheGroundAndGoes) {
  World world;
  GameObject& target = world.CreateObject("target");
  target.transform().SetPosition({5, 3, 0});
  GameObject& g = world.CreateObject("turner");
  auto& turn = g.AddComponent<TurnToTarget>();
  turn.target = Ref<Transform>(target.transform());
  Ref<TurnToTarget> ref(turn);
  world.Frame(0.02);
  const Vec3 f = g.transform().forward();
  // The target lies at (5, 3, 0). Dropping the height leaves (5, 0, 0), so the turner faces along
  // x, and one frame is enough for it to turn and remove its component.
  EXPECT_NEAR(f.x, 1, 1e-5);
  EXPECT_NEAR(f.y, 0, 1e-5);
  EXPECT_FALSE(ref);
}

TEST(SceneComponentsTest, TheSwitcherBringsBackOnlyWhatWasShown) {
  World world;
  world.BeginBatch();
  GameObject& root = world.CreateObject("root");
  auto& shown = world.CreateObject("a", &root.transform()).AddComponent<MeshRenderer>();
  auto& hidden = world.CreateObject("b", &root.transform()).AddComponent<MeshRenderer>();
  // Switched off before the switcher sees it, so the later SetState(true) must leave it off.
  hidden.SetEnabled(false);
  auto& switcher = root.AddComponent<MeshRendererSwitcher>();
  world.EndBatch();
  switcher.SetState(false);
  EXPECT_FALSE(shown.enabled());
  switcher.SetState(true);
  EXPECT_TRUE(shown.enabled());
  EXPECT_FALSE(hidden.enabled());
}

}  // namespace
}  // namespace ps
