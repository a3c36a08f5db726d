#include "host/gl/mesh_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <string>

#include "engine/render/shapes.h"
#include "host/gl/frustum.h"
#include "host/gl/shadow_proxies.h"
#include "host/gl/static_chunks.h"
#include "test_shapes.h"

namespace ps::test {
namespace {

// Straight down onto a 4 x 4 m patch of floor around the origin.
const Mat4 kTopDown =
    glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 0.1f, 50.0f) * glm::lookAt(Vec3{0, 20, 0}, Vec3{0, 0, 0}, Vec3{0, 0, 1});
// The sun's depth map: wide enough to hold every caster of the cases.
const Mat4 kSunMap =
    glm::ortho(-30.0f, 30.0f, -30.0f, 30.0f, -60.0f, 60.0f) * glm::lookAt(Vec3{0}, Vec3{1, -1, 0}, Vec3{0, 1, 0});
// The light falls at 45 degrees towards +x: a caster h metres tall shades up to h metres past its +x side.
const Vec3 kSunTravel = glm::normalize(Vec3{1, -1, 0});

TEST(MeshBatchesTest, OnlyCastersWhoseShadowCanFallIntoTheViewAreDrawnIntoTheDepthMap) {
  struct Case {
    const char* what;
    Vec3 size;
    Vec3 at;  // the centre of the caster's foot
    bool casts;
  };
  const Case cases[] = {
      {"in the view", {0.5f, 2, 0.5f}, {0, 0, 0}, true},
      {"beside the view, its shadow falling in", {0.5f, 2, 0.5f}, {-3, 0, 0}, true},
      {"beside the view, its shadow falling away", {0.5f, 2, 0.5f}, {3.5f, 0, 0}, false},
      {"too far towards the sun for its shadow to reach", {0.5f, 2, 0.5f}, {-6, 0, 0}, false},
      {"tall enough for its long shadow to reach", {0.5f, 5, 0.5f}, {-6, 0, 0}, true},
      {"flat on the floor beside the view", {0.5f, 0.02f, 0.5f}, {-2.8f, 0, 0}, false},
      {"beyond the view's far side", {0.5f, 2, 0.5f}, {0, 0, 3}, false},
      {"a floor tile in the view: nothing lies below it", {2, 0.01f, 2}, {0, 0, 0}, false},
  };
  const Frustum view(kTopDown), map(kSunMap);
  const MeshBatches::Sun sun{&map, kSunTravel};
  Material material;
  for (const Case& c : cases) {
    DrawList list;
    list.AddMesh(MakeBox(c.size), glm::translate(Mat4{1}, c.at + Vec3{0, c.size.y / 2, 0}), material, 0);
    MeshBatches batches;
    batches.Build(list, view, Vec3{0, 20, 0}, &sun);
    EXPECT_EQ(batches.casters.size(), c.casts ? 1u : 0u) << c.what;
  }
}

TEST(MeshBatchesTest, CastersShareOneDepthDrawPerMeshWhateverTheirMaterial) {
  const Frustum view(kTopDown), map(kSunMap);
  const MeshBatches::Sun sun{&map, kSunTravel};
  const Mesh box = MakeBox({0.3f, 1, 0.3f});
  Material red, glossy, seeThrough, noShadow;
  red.color = Color{1, 0, 0, 1};
  glossy.roughness = 0.1f;
  seeThrough.blend = BlendMode::Alpha;
  noShadow.castShadows = false;
  DrawList list;
  const Material* materials[] = {&red, &glossy, &seeThrough, &noShadow, &red};
  float x = -1.5f;
  for (const Material* m : materials) list.AddMesh(box, glm::translate(Mat4{1}, Vec3{x += 0.5f, 0.5f, 0}), *m, 0);
  MeshBatches batches;
  batches.Build(list, view, Vec3{0, 20, 0}, &sun);
  ASSERT_EQ(batches.casters.size(), 1u);
  EXPECT_EQ(batches.casters[0].count, 3) << "the see-through and the shadowless boxes cast nothing";
  EXPECT_EQ(batches.opaque.size(), 2u) << "boxes that differ in colour or casting alone share a draw";
  EXPECT_EQ(batches.transparent.size(), 1u);
}

TEST(MeshBatchesTest, WithStandInsCastersCastTheirWeldedShapeAndTinyThingsNothing) {
  const Frustum view(kTopDown), map(kSunMap);
  const MeshBatches::Sun sun{&map, kSunTravel};
  const Mesh chair = MakeMesh(RoundedBox({0.5f, 0.9f, 0.5f}, 0.03f, 3));
  MeshData beadData;  // inside one cell of the grid
  AppendMesh(beadData, UvSphere(0.008f, 8, 5), glm::translate(Mat4{1}, Vec3{StaticChunks::kShadowCell / 2}));
  const Mesh bead = MakeMesh(std::move(beadData));
  Material material;
  DrawList list;
  list.AddMesh(chair, glm::translate(Mat4{1}, Vec3{0, 0.45f, 0}), material, 0);
  list.AddMesh(chair, glm::translate(Mat4{1}, Vec3{1, 0.45f, 0}), material, 0);
  list.AddMesh(bead, glm::translate(Mat4{1}, Vec3{0.5f, 0.5f, 0.5f}), material, 0);
  ShadowProxies proxies;
  MeshBatches batches;
  batches.Build(list, view, Vec3{0, 20, 0}, &sun, nullptr, &proxies);
  ASSERT_EQ(batches.casters.size(), 1u) << "the bead is too small to cast";
  EXPECT_EQ(batches.casters[0].count, 2);
  EXPECT_NE(batches.casters[0].mesh, chair);
  EXPECT_LT(batches.casters[0].mesh->indices.size() * 2, chair->indices.size());
  EXPECT_EQ(batches.opaque.size(), 2u) << "the view still draws both meshes as they are";
  EXPECT_EQ(batches.opaque[0].mesh, bead);
  // The stand-in is made once and forgotten with its mesh.
  const Mesh first = batches.casters[0].mesh;
  batches.Build(list, view, Vec3{0, 20, 0}, &sun, nullptr, &proxies);
  EXPECT_EQ(batches.casters[0].mesh, first);
  const size_t before = proxies.size();
  {
    const Mesh passing = MakeMesh(RoundedBox({0.8f, 0.8f, 0.8f}, 0.05f, 2));
    EXPECT_TRUE(proxies.Of(passing, Mat4{1}).mesh);
    EXPECT_EQ(proxies.size(), before + 1);
  }
  proxies.Collect();
  EXPECT_EQ(proxies.size(), before) << "the stand-in goes with its mesh, the chair's stays";
}

TEST(MeshBatchesTest, SmallCastersShareABallOrABoxStretchedToTheirBox) {
  const Frustum view(kTopDown), map(kSunMap);
  const MeshBatches::Sun sun{&map, kSunTravel};
  // A head and a chest cast the ball; an arm (long), a shoe and a cup (tiny) the box; a scaled-up cup is no
  // longer small.
  const Mesh head = MakeSphere(0.2f, 16), chest = MakeBox({0.42f, 0.3f, 0.25f}), arm = MakeBox({0.12f, 0.4f, 0.12f}),
             shoe = MakeBox({0.14f, 0.11f, 0.25f}), cup = MakeSphere(0.05f, 12);
  Material material;
  DrawList list;
  const Mat4 at = glm::translate(Mat4{1}, Vec3{0.5f, 1.5f, 0.2f});
  list.AddMesh(head, at, material, 0);
  list.AddMesh(chest, glm::translate(Mat4{1}, Vec3{0.5f, 1.1f, 0.2f}), material, 0);
  list.AddMesh(shoe, glm::translate(Mat4{1}, Vec3{-0.5f, 0.06f, 0}), material, 0);
  list.AddMesh(arm, glm::translate(Mat4{1}, Vec3{0, 1.2f, -0.5f}), material, 0);
  // A raised arm is as long and thin as a hanging one, though its box in the world is not.
  list.AddMesh(arm, glm::rotate(glm::translate(Mat4{1}, Vec3{0, 1.2f, 0.5f}), 0.8f, Vec3{0, 0, 1}), material, 0);
  list.AddMesh(cup, glm::translate(Mat4{1}, Vec3{1, 0.8f, 0}), material, 0);
  list.AddMesh(cup, glm::scale(glm::translate(Mat4{1}, Vec3{-1, 1, 0}), Vec3{12}), material, 0);
  ShadowProxies proxies;
  MeshBatches batches;
  batches.Build(list, view, Vec3{0, 20, 0}, &sun, nullptr, &proxies);
  std::map<std::string, int> cast;
  for (const MeshBatch& b : batches.casters) cast[b.mesh->name] += b.count;
  EXPECT_EQ(cast, (std::map<std::string, int>{{"shadow ball", 2}, {"shadow box", 4}, {cup->name, 1}}));
  // The ball's box, placed by the head's row, is the head's box in the world.
  for (const MeshBatch& b : batches.casters) {
    if (b.mesh->name != "shadow ball") continue;
    EXPECT_LT(b.mesh->indices.size(), head->indices.size());
    const Bounds placed = TransformBounds(b.mesh->bounds, batches.rows[b.firstRow].model);
    const Bounds expected = TransformBounds(head->bounds, at);
    EXPECT_LT(glm::distance(placed.min, expected.min), 1e-4f);
    EXPECT_LT(glm::distance(placed.max, expected.max), 1e-4f);
  }
}

TEST(MeshBatchesTest, AChunkAtTheEdgeOfTheViewDrawsTheCellsTheViewReachesAndNoMore) {
  // A row of crates along x through the first chunk's first row of cells, and a bench that stands in the
  // second cell but reaches back into the view. In the cell beyond the view's corner, two planks meet at a
  // right angle: their cell's box reaches into the view, neither plank does.
  const Frustum view(kTopDown), map(kSunMap);
  const MeshBatches::Sun sun{&map, kSunTravel};
  const Mesh crate = MakeBox({0.3f, 0.3f, 0.3f}), bench = MakeBox({1.2f, 0.4f, 0.4f});
  const Mesh alongX = MakeBox({1.2f, 0.1f, 0.1f}), alongZ = MakeBox({0.1f, 0.1f, 1.2f});
  std::vector<Material> materials(7);
  DrawList list;
  const float crates[] = {0.5f, 2.5f, 4.5f, 6.5f};
  for (size_t i = 0; i < 4; ++i)
    list.AddMesh(crate, glm::translate(Mat4{1}, Vec3{crates[i], 0.15f, 1}), materials[i], 0);
  list.AddMesh(bench, glm::translate(Mat4{1}, Vec3{2.55f, 0.2f, 1.5f}), materials[4], 0);
  list.AddMesh(alongX, glm::translate(Mat4{1}, Vec3{2.5f, 0.05f, 2.9f}), materials[5], 0);
  list.AddMesh(alongZ, glm::translate(Mat4{1}, Vec3{2.9f, 0.05f, 2.5f}), materials[6], 0);
  StaticChunks chunks;
  for (int i = 0; i <= StaticChunks::kStillFrames; ++i) chunks.Update(list);
  for (const DrawList::MeshItem& item : list.meshes()) ASSERT_TRUE(chunks.Merged(item));
  MeshBatches batches;
  batches.Build(list, view, Vec3{0, 20, 0}, &sun, &chunks);
  size_t drawn = 0;
  for (const MeshBatch& b : batches.opaque) drawn += b.mesh->indices.size() / 3 * static_cast<size_t>(b.count);
  const size_t box = crate->indices.size() / 3;
  EXPECT_EQ(drawn, 3 * box) << "the first crate's cell, and the second's, which the bench reaches into the view from";
  EXPECT_EQ(batches.culled, 4) << "the crates of the last two cells and the planks";
}

TEST(MeshBatchesTest, ChunksThatShareAMaterialAreDrawnAsOneMeshAndCastAsOne) {
  const Frustum view(kTopDown), map(kSunMap);
  const MeshBatches::Sun sun{&map, kSunTravel};
  // A crate either side of a chunk's edge, in red and in green: one material to draw with.
  const Mesh crate = MakeBox({0.3f, 0.3f, 0.3f});
  std::vector<Material> materials(2);
  materials[0].color = Color{1, 0, 0, 1};
  materials[1].color = Color{0, 1, 0, 1};
  DrawList list;
  list.AddMesh(crate, glm::translate(Mat4{1}, Vec3{-1, 0.15f, 1}), materials[0], 0);
  list.AddMesh(crate, glm::translate(Mat4{1}, Vec3{1, 0.15f, 1}), materials[1], 0);
  StaticChunks chunks;
  for (int i = 0; i <= StaticChunks::kStillFrames; ++i) chunks.Update(list);
  ASSERT_EQ(chunks.chunks().size(), 2u);
  MeshBatches batches;
  batches.Build(list, view, Vec3{0, 20, 0}, &sun, &chunks);
  const size_t box = crate->indices.size() / 3;
  ASSERT_EQ(batches.opaque.size(), 1u);
  EXPECT_EQ(batches.opaque[0].mesh->indices.size() / 3, 2 * box) << "both crates, once each";
  ASSERT_EQ(batches.casters.size(), 1u);
  size_t cast = 0;
  for (const StaticChunks::Chunk* c : chunks.chunks()) cast += c->shadow.whole()->indices.size();
  EXPECT_EQ(batches.casters[0].mesh->indices.size(), cast);
  // The next frame, nothing having changed, draws the very same meshes.
  const Mesh drawn = batches.opaque[0].mesh, shadow = batches.casters[0].mesh;
  chunks.Update(list);
  batches.Build(list, view, Vec3{0, 20, 0}, &sun, &chunks);
  EXPECT_EQ(batches.opaque[0].mesh, drawn);
  EXPECT_EQ(batches.casters[0].mesh, shadow);
}

}  // namespace
}  // namespace ps::test
