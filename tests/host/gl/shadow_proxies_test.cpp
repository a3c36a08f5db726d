#include "host/gl/shadow_proxies.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/render/shapes.h"
#include "host/gl/static_chunks.h"

namespace ps::test {
namespace {

// Measures each corner by straight distance, so small errors on several axes add up against the
// one tolerance.
bool Near(const Bounds& a, const Bounds& b, float by = 1e-4f) {
  return glm::distance(a.min, b.min) < by && glm::distance(a.max, b.max) < by;
}

// Bakes the offset into the vertices, since parts merged into one mesh have no transform of their
// own.
MeshData Placed(const MeshData& shape, const Vec3& at) {
  MeshData out;
  AppendMesh(out, shape, glm::translate(Mat4{1}, at));
  return out;
}

size_t Triangles(const MeshData& m) { return m.indices.size() / 3; }

// A caster made of separate parts, as models are: each part alone, and all of them in one mesh.
TEST(ShadowProxiesTest, ACoarseCasterCastsEachPartAsTheBoxOrBallItFillsOrAsItsOwnShape) {
  const MeshData box = RoundedBox(Vec3{2}, 0, 1), ball = UvSphere(1, 8, 2);
  const MeshData wall = Placed(RoundedBox({2, 1.6f, 0.2f}, 0.015f, 1), {0, 0.8f, 0});
  const MeshData crown = Placed(IcoSphere(0.6f, 1), {0, 2, 1});
  const MeshData leg = Placed(Cylinder(0.04f, 0.04f, 0.7f, 8), {1.5f, 0.35f, 0});
  const MeshData cone = Placed(Cylinder(0.3f, 0, 0.25f, 8), {-1.5f, 0.125f, 0});
  const MeshData counter =
      Extrusion(std::vector<Vec2>{{0, 0}, {2, 0}, {2, 0.6f}, {0.6f, 0.6f}, {0.6f, 2}, {0, 2}}, 0.9f);
  const MeshData bead = Placed(UvSphere(0.01f, 8, 5), {1, 1, 1});
  // The letter spans z 0.09 to 0.11 and the wall's face is at 0.1, so it sticks out by just 0.01.
  const MeshData letter = Placed(RoundedBox({0.2f, 0.3f, 0.02f}, 0.005f, 1), {0.3f, 1, 0.1f});
  struct Case {
    const char* what;
    const MeshData* part;
    size_t triangles;  // what the part casts
  };
  // Shapes that are kept still go through the welding grid, so the expected counts are computed
  // with the same cell and follow it if it changes.
  const size_t welded = [](const MeshData& m) { return Triangles(WeldOnGrid(m, StaticChunks::kShadowCell)); }(cone);
  const size_t weldedCounter = Triangles(WeldOnGrid(counter, StaticChunks::kShadowCell));
  const Case cases[] = {
      {"a bevelled wall casts a box", &wall, Triangles(box)},
      {"leaves cast a ball", &crown, Triangles(ball)},
      {"a thin leg casts a box", &leg, Triangles(box)},
      {"a cone keeps its shape", &cone, welded},
      {"an L-shaped counter keeps its shape", &counter, weldedCounter},
      {"a bead too small to see casts nothing", &bead, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MeshData cast = CoarseCaster(*c.part, box, ball);
    EXPECT_EQ(Triangles(cast), c.triangles);
    MeshData measured = *c.part;
    measured.ComputeBounds();
    // The bead is skipped because an empty cast has no extent to compare.
    if (c.triangles > 0) EXPECT_TRUE(Near(cast.bounds, measured.bounds, StaticChunks::kShadowCell));
  }
  // All in one mesh, with a letter on the wall, which the wall's box covers.
  MeshData all;
  for (const MeshData* part : {&wall, &crown, &leg, &cone, &counter, &bead, &letter}) AppendMesh(all, *part);
  const MeshData cast = CoarseCaster(all, box, ball);
  // The two boxes are the wall and the leg, the ball is the crown; bead and letter add nothing.
  EXPECT_EQ(Triangles(cast), 2 * Triangles(box) + Triangles(ball) + welded + weldedCounter);
  EXPECT_TRUE(Near(cast.bounds, all.bounds, StaticChunks::kShadowCell)) << "the stand-ins cover what the parts cover";
  EXPECT_LT(Triangles(cast) * 3, Triangles(all));
}

}  // namespace
}  // namespace ps::test
