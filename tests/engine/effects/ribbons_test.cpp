#include <gtest/gtest.h>

#include "engine/effects/line_renderer.h"
#include "engine/effects/trail_renderer.h"
#include "engine/scene/world.h"

namespace ps {
namespace {

constexpr double kFrame = 0.02;  // seconds

size_t QuadsOf(Drawable& d, const ViewInfo& view = {}) {
  DrawList list;
  d.Collect(list, view);
  return list.sprites().empty() ? 0 : list.sprites()[0].vertices.size() / 4;
}

TEST(TrailRenderer, FollowsItsObjectFadesAfterItsTimeAndClears) {
  World world;
  GameObject& g = world.CreateObject("runner");
  TrailRenderer& trail = g.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  trail.width = 0.4f;
  for (int i = 0; i < 20; ++i) {
    g.transform().SetPosition({0.2f * static_cast<float>(i), 0, 0});
    world.Frame(kFrame);
  }
  EXPECT_EQ(trail.pointCount(), 20);  // 0.4 s of points, each 0.2 m apart
  ViewInfo view;
  view.cameraForward = {0, -1, 0};
  DrawList list;
  trail.Collect(list, view);
  const auto& v = list.sprites().at(0).vertices;
  // The first quad starts at the object, full width, across the path (z) in the camera's plane.
  EXPECT_NEAR(glm::distance(v[0].position, v[3].position), 0.4f, 1e-4f);
  EXPECT_NEAR(v[0].position.x, 3.8f, 1e-4f);
  EXPECT_NEAR(std::fabs(v[0].position.z - v[3].position.z), 0.4f, 1e-4f);
  // The tail narrows.
  EXPECT_LT(glm::distance(v[v.size() - 3].position, v[v.size() - 2].position), 0.4f);

  for (int i = 0; i < 30; ++i) world.Frame(kFrame);  // standing still: the path expires, one point stays
  EXPECT_EQ(trail.pointCount(), 1);
  trail.SetEmitting(false);
  for (int i = 0; i < 30; ++i) world.Frame(kFrame);
  EXPECT_EQ(trail.pointCount(), 0);
  trail.SetEmitting(true);
  world.Frame(kFrame);
  EXPECT_EQ(trail.pointCount(), 1);
  trail.Clear();
  EXPECT_EQ(trail.pointCount(), 0);
  EXPECT_EQ(QuadsOf(trail, view), 0u);
}

// A trail lying still is passed over by the frame's sampling, and one that has faded out without emitting
// sleeps; what it draws must be what a trail sampled every frame draws, through landing short of a new point,
// lying past its time, a nudge, emitting off and on again before and after it has faded, a move while it
// sleeps, a clear.
TEST(TrailRenderer, ATrailPassedOverWhileStillDrawsWhatASampledOneDraws) {
  World world, reference;
  GameObject& passed = world.CreateObject("piece");
  GameObject& sampled = reference.CreateObject("piece");
  TrailRenderer& a = passed.AddComponent<TrailRenderer>();
  TrailRenderer& b = sampled.AddComponent<TrailRenderer>();
  for (TrailRenderer* t : {&a, &b}) {
    t->time = 0.25f;
    t->color = Gradient::Fade(Color{1, 1, 1, 1}, Color{1, 1, 1, 0});
  }
  const auto vertices = [](TrailRenderer& t) {
    DrawList list;
    t.Collect(list, ViewInfo{});
    return list.sprites().empty() ? std::vector<SpriteVertex>{} : list.sprites()[0].vertices;
  };
  Vec3 at{0, 3, 0};
  const auto step = [&](int frame) {
    if (frame < 10) at.y -= 0.27f;   // falls
    if (frame == 10) at.y -= 0.05f;  // and lands short of a new point
    if (frame == 40) at.x += 0.03f;  // nudged less than a point's spacing
    if (frame == 50 || frame == 60) a.SetEmitting(false), b.SetEmitting(false);
    if (frame == 55 || frame == 95) a.SetEmitting(true), b.SetEmitting(true);
    if (frame == 85) at.x += 0.5f;  // moved while asleep
    if (frame == 100) a.Clear(), b.Clear();
    if (frame >= 110) at.z += 0.15f;  // picked up
  };
  for (int frame = 0; frame < 120; ++frame) {
    SCOPED_TRACE(frame);
    const Vec3 was = at;
    step(frame);
    if (frame == 0 || at != was) {  // set only on a move: setting marks the transform moved
      passed.transform().SetPosition(at);
      sampled.transform().SetPosition(at);
    }
    world.Frame(kFrame);
    b.Sample(world.time().time);
    ASSERT_EQ(a.pointCount(), b.pointCount());
    const std::vector<SpriteVertex> va = vertices(a), vb = vertices(b);
    ASSERT_EQ(va.size(), vb.size());
    for (size_t i = 0; i < va.size(); ++i) {
      EXPECT_LT(glm::distance(va[i].position, vb[i].position), 1e-5f);
      EXPECT_LT(glm::distance(va[i].color, vb[i].color), 1e-5f);
    }
  }
}

TEST(LineRenderer, LiesFlatAlongItsPointsAndDashesLeaveGaps) {
  World world;
  LineRenderer& line = world.CreateObject("guide").AddComponent<LineRenderer>();
  line.points = {{0, 0.01f, 0}, {4, 0.01f, 0}, {4, 0.01f, 3}};
  line.width = 0.3f;
  EXPECT_FLOAT_EQ(line.Length(), 7);
  EXPECT_EQ(QuadsOf(line), 2u);
  DrawList list;
  line.Collect(list, {});
  for (const SpriteVertex& v : list.sprites()[0].vertices) EXPECT_FLOAT_EQ(v.position.y, 0.01f);

  line.dashed = true;
  line.dashLength = 0.4f;
  line.gapLength = 0.6f;
  // Dashes 0.4 m long, one metre apart, over seven metres: 2.8 m of dashes however the pattern is shifted.
  const auto coverage = [&] {
    DrawList l;
    line.Collect(l, {});
    float covered = 0;
    const auto& v = l.sprites()[0].vertices;
    for (size_t q = 0; q < v.size(); q += 4)  // along the middle of each quad
      covered += glm::distance(v[q].position + v[q + 3].position, v[q + 1].position + v[q + 2].position) / 2;
    return covered;
  };
  struct Case {
    float offset;
    size_t quads;
  };
  // 0.5: the first dash falls before the start. 0.8: one dash turns the corner at 4 m (two quads) and the
  // first and last are cut short by the ends.
  for (const Case c : {Case{0, 7}, Case{0.5f, 7}, Case{0.8f, 9}, Case{-0.2f, 9}}) {
    SCOPED_TRACE(c.offset);
    line.dashOffset = c.offset;
    EXPECT_EQ(QuadsOf(line), c.quads);
    EXPECT_NEAR(coverage(), 7 * 0.4f, 1e-3f);
  }
}

}  // namespace
}  // namespace ps
