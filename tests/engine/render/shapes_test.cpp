/*
 * Builds each kind of procedural shape and measures the mesh against what geometry predicts.
 * Inspect supplies the common checks for bad indices, flat triangles, normals and winding, and
 * adds the enclosed volume; the tests compare that volume, the bounds and the triangle counts with
 * values worked out by hand. Closed solids run through one table, while lathes, extrusions, flat
 * shapes and merged meshes have tests of their own for shading, concave outlines and mirroring.
 */
#include "engine/render/shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_checks.h"

namespace ps {
namespace {

using testing::Inspect;

// One row of the table of solids. The mesh is built by a function and not stored, so building
// happens inside the loop, under the trace that names the case.
struct ShapeCase {
  const char* name;
  std::function<MeshData()> build;
  Vec3 min, max;
  double volume;  // of the ideal solid; the mesh may fall short by its facets
  int maxTriangles;
};

double Ball(float r) { return 4.0 / 3.0 * kPi * r * r * r; }
// Adds up an inner box shrunk by r on every side, six face slabs, twelve quarter cylinders along
// the edges and eight corner pieces that make one ball. For 0.8 x 0.4 x 0.2 with r = 0.03 that is
// about 0.063, against 0.064 with sharp edges. It holds while r is at most half the shortest side.
double RoundedBoxVolume(const glm::dvec3& size, double r) {
  const glm::dvec3 b = size - 2 * r;
  return b.x * b.y * b.z + 2 * r * (b.x * b.y + b.y * b.z + b.x * b.z) + kPi * r * r * (b.x + b.y + b.z) + Ball(r);
}

TEST(Shapes, ClosedShapesHaveTheirSizeFaceOutwardAndStayWithinBudget) {
  const float r = 0.1f;
  // The radius is half the depth, so bz comes to about 0 and the narrow sides are wholly round.
  // This is the limit case, in which the flat strips on those sides must vanish without leaving
  // triangles that have no area.
  const double bx = 0.8 - 2 * r, by = 0.4 - 2 * r, bz = 0.2 - 2 * r;
  const double boxVolume =
      bx * by * bz + 2 * r * (bx * by + by * bz + bx * bz) + kPi * r * r * (bx + by + bz) + Ball(r);
  const std::vector<ShapeCase> cases = {
      {"rounded box",
       [] {
         return RoundedBox({0.8f, 0.4f, 0.2f}, 0.1f, 2);
       },
       {-0.4f, -0.2f, -0.1f},
       {0.4f, 0.2f, 0.1f},
       boxVolume,
       400},
      {"one-step box: a single bevel",
       [] {
         // A single bevel takes 6 faces and 12 edges of two triangles each, plus 8 corner
         // triangles: 12 + 24 + 8 = 44, the whole budget.
         return RoundedBox({0.8f, 0.4f, 0.2f}, 0.03f, 1);
       },
       {-0.4f, -0.2f, -0.1f},
       {0.4f, 0.2f, 0.1f},
       RoundedBoxVolume({0.8, 0.4, 0.2}, 0.03),
       44},
      {"sharp box",
       [] {
         // With radius 0 the two steps must add nothing: the budget of 12 triangles covers just
         // the six faces.
         return RoundedBox({1, 2, 3}, 0, 2);
       },
       {-0.5f, -1, -1.5f},
       {0.5f, 1, 1.5f},
       6.0,
       12},
      {"capsule",
       [] { return Capsule(0.2f, 1.0f, 12, 4); },
       {-0.2f, -0.5f, -0.2f},
       {0.2f, 0.5f, 0.2f},
       Ball(0.2f) + kPi * 0.04 * 0.6,
       300},
      {"uv sphere", [] { return UvSphere(0.5f, 16, 10); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Ball(0.5f), 320},
      {"ico sphere", [] { return IcoSphere(0.5f, 2); }, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Ball(0.5f), 320},
      {"bevelled cylinder",
       [] { return Cylinder(0.5f, 0.5f, 0.4f, 24, 0.05f, 2); },
       {-0.5f, -0.2f, -0.5f},
       {0.5f, 0.2f, 0.5f},
       kPi * 0.25 * 0.4,
       400},
      {"cone",
       [] { return Cylinder(0.3f, 0, 0.6f, 16); },
       {-0.3f, -0.3f, -0.3f},
       {0.3f, 0.3f, 0.3f},
       kPi * 0.09 * 0.6 / 3,
       100},
      {"torus",
       [] { return Torus(0.4f, 0.1f, 24, 12); },
       {-0.5f, -0.1f, -0.5f},
       {0.5f, 0.1f, 0.5f},
       2 * kPi * kPi * 0.4 * 0.01,
       600},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData m = c.build();
    const auto report = Inspect(m);
    EXPECT_TRUE(report.clean()) << report.Describe();
    EXPECT_GT(report.triangles, 0);
    EXPECT_LE(report.triangles, c.maxTriangles);
    for (int a = 0; a < 3; ++a) {
      EXPECT_NEAR(m.bounds.min[a], c.min[a], 2e-3f);
      EXPECT_NEAR(m.bounds.max[a], c.max[a], 2e-3f);
    }
    EXPECT_GT(report.signedVolume, 0) << "inside out";
    // Flat facets cut inside a curved surface, so some volume is lost. A ring of 16 sides, for
    // instance, encloses about 97.4% of its circle; 8% leaves room for that on the coarser shapes.
    EXPECT_NEAR(report.signedVolume, c.volume, c.volume * 0.08);
  }
}

TEST(Shapes, LatheShadesCornersHardAndCurvesSmooth) {
  // A pot: flat base, straight wall, rounded lip.
  const std::vector<Vec2> profile = {{0, 0}, {0.3f, 0}, {0.3f, 0.5f}, {0.32f, 0.52f}, {0.34f, 0.55f}, {0, 0.55f}};
  const MeshData m = Lathe(profile, 12);
  EXPECT_TRUE(Inspect(m).clean()) << Inspect(m).Describe();
  // The normals found at one point of the profile, on the meridian at angle 0.
  const auto normalsAt = [&](Vec2 point) {
    // Vertices at the same place with the same normal count once, so the size of the result tells
    // a hard corner (two normals) from a smooth one (one normal).
    std::vector<Vec3> found;
    for (const Vertex& v : m.vertices)
      if (glm::distance(Vec2{v.position.x, v.position.y}, point) < 1e-5f && std::fabs(v.position.z) < 1e-6f &&
          std::none_of(found.begin(), found.end(), [&](const Vec3& n) { return glm::distance(n, v.normal) < 1e-4f; }))
        found.push_back(v.normal);
    return found;
  };
  const auto baseRim = normalsAt({0.3f, 0});
  ASSERT_EQ(baseRim.size(), 2u);  // a right angle: base and wall keep their own normals
  // The base faces (0, -1) and the wall (1, 0); min and max are used because the order in which
  // the two were found does not matter.
  EXPECT_NEAR(std::min(baseRim[0].y, baseRim[1].y), -1, 1e-5f);
  EXPECT_NEAR(std::max(baseRim[0].x, baseRim[1].x), 1, 1e-5f);
  const auto lip = normalsAt({0.32f, 0.52f});
  ASSERT_EQ(lip.size(), 1u);  // a gentle bend: one shared normal, between those of its two spans
  // The spans run along (0.02, 0.02) and (0.02, 0.03), so their normals are (0.707, -0.707) and
  // (0.832, -0.555). The shared normal lies between them, and the limits sit just outside that
  // range.
  EXPECT_GT(lip[0].x, 0.7f);
  EXPECT_LT(lip[0].y, -0.55f);
}

TEST(Shapes, ExtrusionOfAConcaveOutlineIsSolidWithOutwardSides) {
  // An L, given clockwise to show that either winding works.
  std::vector<Vec2> outline = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  for (float bevel : {0.0f, 0.1f}) {
    SCOPED_TRACE(bevel);
    const MeshData m = Extrusion(outline, 0.5f, bevel, 3);
    const auto report = Inspect(m);
    EXPECT_TRUE(report.clean()) << report.Describe();
    EXPECT_NEAR(m.bounds.max.y, 0.5f, 1e-5f);
    // Area 3 times height, less what the bevel rounds off the top edge (perimeter 8).
    const double bevelLoss = 8 * (1 - kPi / 4) * bevel * bevel;
    // Each metre of edge loses a square of the bevel's side less its quarter circle. For 0.1 that
    // is 8 * 0.2146 * 0.01 = 0.017, leaving about 1.483; the tolerance takes up the corners and
    // the facets.
    EXPECT_NEAR(report.signedVolume, 1.5 - bevelLoss, 0.02);
    for (const Vertex& v : m.vertices) {
      // Leaves out the bottom face, whose normals point straight down, and everything above the
      // floor.
      if (v.normal.y > -0.99f && v.normal.y < 0.01f && v.position.y < 1e-6f) {
        // A bottom side vertex: its normal leads out of the L.
        const Vec3 probe = v.position + 0.01f * v.normal;
        // The outline's y has become the mesh's z. The L is the 2 x 2 square without the quarter
        // where both x and z exceed 1.
        const bool insideL = probe.x > 0 && probe.z > 0 && probe.x < 2 && probe.z < 2 && (probe.x < 1 || probe.z < 1);
        EXPECT_FALSE(insideL) << v.position.x << "," << v.position.z;
      }
    }
  }
}

TEST(Shapes, AnOutlineWithASpikeStillGivesFiniteNormals) {
  // The outline runs up to (1, 2) and straight back down: a fin without width.
  const std::vector<Vec2> spiked = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {1, 1}, {0, 1}};
  // At the tip the two sides run in opposite directions, so their normals cancel and a plain
  // average cannot be normalised. A fin without width may leave triangles without area, so two
  // counters are checked here and not clean().
  const auto report = Inspect(Extrusion(spiked, 0.2f, 0.05f, 2));
  EXPECT_EQ(report.nonFinite, 0);
  EXPECT_EQ(report.nonUnitNormals, 0);
}

// The sharp corner would lie at sqrt(0.5² + 0.3²) = 0.5831 from the centre. A radius of 0.2 brings
// the farthest point in to about 0.516.
TEST(Shapes, FlatShapesFaceUpAndRoundTheirCorners) {
  const MeshData plane = RoundedPlane({1.0f, 0.6f}, 0.2f, 4);
  const MeshData frame = RoundedFrame({1.0f, 0.6f}, 0.2f, 0.05f, 4);
  for (const MeshData* m : {&plane, &frame}) {
    EXPECT_TRUE(Inspect(*m).clean()) << Inspect(*m).Describe();
    for (size_t i = 0; i < m->indices.size(); i += 3) {
      const Vec3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                 c = m->vertices[m->indices[i + 2]].position;
      EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
    EXPECT_NEAR(m->bounds.max.x, 0.5f, 1e-5f);
    EXPECT_NEAR(m->bounds.max.z, 0.3f, 1e-5f);
    // The corner is cut: nothing reaches the sharp corner of the rectangle.
    for (const Vertex& v : m->vertices) EXPECT_LT(glm::length(Vec2{v.position.x, v.position.z}), 0.5831f - 0.01f);
  }
  const std::vector<Vec2> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const auto rounded = RoundCorners(square, 0.25f, 3);
  // Each of the 4 corners becomes an arc of 3 steps, hence 4 points. The arc nearest the origin
  // passes it at 0.354 - 0.25 = 0.104.
  EXPECT_EQ(rounded.size(), 16u);
  for (const Vec2& p : rounded) EXPECT_GT(glm::distance(p, Vec2{0, 0}), 0.07f);
}

TEST(Shapes, MergeKeepsEachPartsColourAndMirroredPartsFaceOut) {
  const MeshData ball = UvSphere(0.5f, 8, 6, Color{1, 1, 1});
  const Color red{1, 0, 0}, blue{0, 0, 1};
  const Mat4 left = glm::translate(Mat4{1}, Vec3{-2, 0, 0});
  // Scales first and then moves. The negative x factor turns triangles inside out, so Merge has to
  // reverse their winding for this part to face outwards.
  const Mat4 mirrored = glm::scale(glm::translate(Mat4{1}, Vec3{2, 0, 0}), Vec3{-1, 2, 1});
  const std::vector<MeshPart> parts = {{&ball, left, red}, {&ball, mirrored, blue}};
  const MeshData m = Merge(parts);
  ASSERT_EQ(m.vertices.size(), 2 * ball.vertices.size());
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const bool first = i < ball.vertices.size();
    EXPECT_EQ(m.vertices[i].color, (first ? red : blue).ToVec4());
    // Parts are expected in the order given: the first ball lies wholly at negative x, the second
    // wholly at positive x.
    EXPECT_EQ(m.vertices[i].position.x < 0, first);
  }
  const auto report = Inspect(m);
  EXPECT_TRUE(report.clean()) << report.Describe();
  EXPECT_NEAR(report.signedVolume, Inspect(ball).signedVolume * 3, 1e-4);  // one plain, one stretched twice
  EXPECT_NEAR(m.bounds.max.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace ps
