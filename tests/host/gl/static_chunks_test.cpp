/*
 * Checks that still, opaque meshes are merged into one set of pieces per floor chunk, and that
 * they leave again when they change. A test edits its things, then Frames refills the single draw
 * list and hands it to Update, adding up the number of chunks rebuilt. Lookups read the list left
 * by the last frame, so a frame must run before them. A thing joins on frame kStillFrames + 1
 * after it appears or changes, which is why most tests run that many frames first. The final test
 * stands apart and checks the grid welding with the shadow's cell size.
 */
#include "host/gl/static_chunks.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>

#include "engine/render/shapes.h"
#include "host/gl/frustum.h"
#include "test_shapes.h"

namespace ps::test {
namespace {

// A small room: things in two chunks, two materials, one see-through glass. Each thing is one renderer with
// its own material, as the game's are.
class StaticChunksTest : public ::testing::Test {
 protected:
  struct Thing {
    Mesh mesh;
    Mat4 world;
    Material* material;
    bool shown = true;
  };

  // The returned reference stays valid when more things are added, because growing a deque at its
  // end does not move its elements. The room test relies on this by holding a table across the
  // next call.
  Thing& Add(const Mesh& mesh, const Vec3& at, Color color, float roughness = 0.65f,
             BlendMode blend = BlendMode::Opaque) {
    Material& m = materials_.emplace_back();
    m.color = color;
    m.roughness = roughness;
    m.blend = blend;
    return things_.emplace_back(Thing{mesh, glm::translate(Mat4{1}, at), &m});
  }
  // The order matters, as tests pick things by index: 0 and 1 are the tables, 2 the glossy crate,
  // 3 the crate in the next chunk and 4 the glass.
  void SetUp() override {
    Add(table_, {1, 0.4f, 1}, Color{1, 0, 0});
    Add(table_, {3, 0.4f, 1}, Color{0, 1, 0});
    Add(crate_, {2, 0.3f, 5}, Color{0, 0, 1}, 0.2f);
    Add(crate_, {2 + StaticChunks::kChunkSize, 0.3f, 5}, Color{1, 1, 0});  // the next chunk
    Add(crate_, {4, 1, 1}, Color{1, 1, 1, 0.5f}, 0.65f, BlendMode::Alpha);
  }
  // Things are submitted afresh on each call, so a hidden one is simply absent from the list and
  // an edited one arrives with its new values.
  const DrawList& List() {
    list_.Clear();
    for (const Thing& t : things_)
      if (t.shown) list_.AddMesh(t.mesh, t.world, *t.material, 0);
    return list_;
  }
  int Frames(int n) {
    int rebuilt = 0;
    for (int i = 0; i < n; ++i) rebuilt += chunks_.Update(List());
    return rebuilt;
  }
  // Finds the item by the address of its material, since the list knows nothing of things. It
  // throws for a hidden thing, and the reference it returns lasts only until the list is next
  // refilled. When two things share a material, the first match is returned for both.
  const DrawList::MeshItem& ItemOf(const Thing& thing) const {
    for (const DrawList::MeshItem& item : list_.meshes())
      if (item.material == thing.material) return item;
    throw std::runtime_error("not drawn");
  }
  // Every mesh drawn by a chunk, counted by what it adds.
  struct Totals {
    int members = 0;
    size_t vertices = 0, triangles = 0;
  };
  // Members are added once per chunk, outside the loop over pieces, so a chunk split into several
  // pieces does not count its members twice.
  Totals Merged() const {
    Totals t;
    for (const StaticChunks::Chunk* c : chunks_.chunks()) {
      t.members += c->members;
      for (const StaticChunks::Piece& p : c->pieces) {
        t.vertices += p.mesh.whole()->vertices.size();
        t.triangles += p.mesh.whole()->indices.size() / 3;
      }
    }
    return t;
  }
  static size_t Triangles(const Mesh& m) { return m->indices.size() / 3; }

  Mesh table_ = MakeRoundedBox({1.2f, 0.8f, 0.8f}, 0.3f);
  Mesh crate_ = MakeBox({0.6f, 0.6f, 0.6f});
  // Draw items and things keep pointers to these materials, so the container must not move them as
  // it grows; a vector could.
  std::deque<Material> materials_;
  std::deque<Thing> things_;
  DrawList list_;
  StaticChunks chunks_;
};

TEST_F(StaticChunksTest, AChunkHoldsEveryStillOpaqueMeshOnceAndNothingElse) {
  Frames(StaticChunks::kStillFrames - 1);
  EXPECT_TRUE(chunks_.chunks().empty()) << "nothing has kept still long enough yet";
  // These two frames are numbers kStillFrames and kStillFrames + 1. The sum is 2 because each of
  // the two chunks is rebuilt in just one of them.
  EXPECT_EQ(Frames(2), 2) << "both chunks are built once";
  EXPECT_EQ(Frames(5), 0) << "and not again while nothing changes";
  ASSERT_EQ(chunks_.chunks().size(), 2u);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(chunks_.Merged(ItemOf(things_[i]))) << i;
  EXPECT_FALSE(chunks_.Merged(ItemOf(things_[4]))) << "see-through things are sorted and drawn alone";
  const Totals t = Merged();
  EXPECT_EQ(t.members, 4);
  // The totals must match exactly: a lost mesh, one merged twice or vertices welded on the way
  // would all change them.
  EXPECT_EQ(t.triangles, 2 * Triangles(table_) + 2 * Triangles(crate_));
  EXPECT_EQ(t.vertices, 2 * table_->vertices.size() + 2 * crate_->vertices.size());
  // The first chunk: the tables and the glossy crate share one piece, each vertex with its own roughness.
  const StaticChunks::Chunk* first = chunks_.chunks().front();
  EXPECT_EQ(first->members, 3);
  ASSERT_EQ(first->pieces.size(), 1u);
  EXPECT_EQ(first->pieces[0].material.roughness, StaticChunks::kRoughnessInVertices);
  std::map<float, size_t> roughness;
  // Exact float keys work only because the roughness is copied into uv.x unchanged. A value
  // altered on the way would land under another key, and the lookups below would then yield 0.
  for (const Vertex& v : first->pieces[0].mesh.whole()->vertices) ++roughness[v.uv.x];
  EXPECT_EQ(roughness[0.65f], 2 * table_->vertices.size());
  EXPECT_EQ(roughness[0.2f], crate_->vertices.size());
  ASSERT_TRUE(first->shadow);
}

TEST_F(StaticChunksTest, MergedVerticesLieAndShadeWhereTheThingsOwnWould) {
  // The scale of -1 gives the matrix a negative determinant, which is the case where normals or
  // winding easily end up inside out.
  things_[0].world = glm::rotate(things_[0].world, 0.7f, Vec3{0, 1, 0}) * glm::scale(Mat4{1}, Vec3{-1, 1, 1});
  Frames(StaticChunks::kStillFrames + 1);
  ASSERT_EQ(chunks_.chunks().front()->pieces.size(), 1u);
  const MeshData* piece = chunks_.chunks().front()->pieces[0].mesh.whole().get();
  const glm::mat3 m(things_[0].world);
  // Normals need the inverse transpose rather than the matrix itself, so that they stay
  // perpendicular to the surface under any scale.
  const glm::mat3 normals = glm::transpose(glm::inverse(m));
  bool found = true;
  for (const Vertex& v : table_->vertices) {
    const Vec3 at = Vec3(things_[0].world * Vec4(v.position, 1));
    const Vec3 n = glm::normalize(normals * v.normal);
    bool here = false;
    // Each vertex is searched for through the whole piece, because the test makes no assumption
    // about the order in which members are merged.
    for (const Vertex& w : piece->vertices)
      here = here || (glm::distance(w.position, at) < 1e-4f && glm::distance(w.normal, n) < 1e-3f &&
                      glm::distance(w.color, v.color * Vec4(1, 0, 0, 1)) < 1e-5f);
    found = found && here;
  }
  EXPECT_TRUE(found) << "every vertex of the mirrored, turned table is in the piece, its normal outwards, painted red";
  for (const StaticChunks::Piece& p : chunks_.chunks().front()->pieces)
    EXPECT_EQ(p.material.color, Color{}) << "the colour is in the vertices";
}

TEST_F(StaticChunksTest, WhatMovesChangesOrGoesLeavesItsChunkTheSameFrame) {
  Frames(StaticChunks::kStillFrames + 1);
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*change)(StaticChunksTest::Thing&);
  };
  const Case cases[] = {
      {"moved",
       [](Thing& t) {
         t.world = glm::translate(t.world, Vec3{0.1f, 0, 0});
       }},
      {"recoloured",
       [](Thing& t) {
         t.material->color = Color{0.2f, 0.2f, 0.2f};
       }},
      {"hidden", [](Thing& t) { t.shown = false; }},
  };
  // The cases build on each other: the table stays moved and grey in the later ones. That is why
  // the totals are taken afresh at the start of each round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Thing& table = things_[0];
    const Totals before = Merged();
    c.change(table);
    EXPECT_EQ(Frames(1), 1) << "its chunk alone is rebuilt";
    // A hidden table has no item in the list, and looking it up would throw.
    if (table.shown) EXPECT_FALSE(chunks_.Merged(ItemOf(table)));
    EXPECT_TRUE(chunks_.Merged(ItemOf(things_[1])));
    EXPECT_EQ(Merged().members, before.members - 1);
    EXPECT_EQ(Merged().triangles, before.triangles - Triangles(table_));
    // Once it keeps still again it joins again.
    table.shown = true;
    Frames(StaticChunks::kStillFrames + 1);
    EXPECT_TRUE(chunks_.Merged(ItemOf(table)));
    EXPECT_EQ(Merged().members, before.members);
  }
}

TEST_F(StaticChunksTest, ARoomThatOpensJoinsItsChunkOnceItStandsStill) {
  Frames(StaticChunks::kStillFrames + 1);
  const Totals before = Merged();
  // The new room's tables and crates, in both chunks.
  Thing& table = Add(table_, {5, 0.4f, 3}, Color{0.5f, 0.5f, 0.5f});
  Thing& crate = Add(crate_, {3 + StaticChunks::kChunkSize, 0.3f, 2}, Color{0.5f, 0.5f, 0.5f});
  // The frame in which the room first appears already counts, so kStillFrames frames pass without
  // a rebuild and the next one merges it. The chunks drawn meanwhile stay as they were.
  EXPECT_EQ(Frames(StaticChunks::kStillFrames), 0) << "nothing is rebuilt while the room is new";
  EXPECT_FALSE(chunks_.Merged(ItemOf(table)));
  EXPECT_EQ(Frames(1), 2);
  EXPECT_TRUE(chunks_.Merged(ItemOf(table)));
  EXPECT_TRUE(chunks_.Merged(ItemOf(crate)));
  EXPECT_EQ(Merged().members, before.members + 2);
  EXPECT_EQ(Merged().triangles, before.triangles + Triangles(table_) + Triangles(crate_));
}

TEST_F(StaticChunksTest, AMaterialDrawnTwiceAFrameIsNeverMerged) {
  // One renderer-like drawable that draws its mesh twice with one material: neither copy can be told apart.
  Thing& twin = things_.emplace_back(Thing{crate_, glm::translate(Mat4{1}, Vec3{1, 0.3f, 3}), things_[2].material});
  Frames(StaticChunks::kStillFrames + 1);
  EXPECT_FALSE(chunks_.Merged(ItemOf(twin)));
  // Sharing a material also costs the glossy crate its place, so the 4 members drop to 3: the two
  // tables and the crate in the next chunk.
  EXPECT_EQ(Merged().members, 3);
}

TEST_F(StaticChunksTest, AThingWiderThanAChunkStaysOnItsOwn) {
  // A lawn under the room: merged, it would make its cell's box reach wherever the camera looks.
  const Mesh lawn = MakeMesh(RoundedPlane({3 * StaticChunks::kChunkSize, 3 * StaticChunks::kChunkSize}, 0));
  Thing& sheet = Add(lawn, {2, 0, 2}, Color{0, 1, 0});
  Frames(StaticChunks::kStillFrames + 1);
  EXPECT_FALSE(chunks_.Merged(ItemOf(sheet)));
  EXPECT_EQ(Merged().members, 4) << "the rest is merged as before";
}

// Each triangle of a mesh by the places of its corners, for comparing merged meshes whatever their order.
std::multiset<std::array<float, 9>> TrianglesOf(const MeshData& mesh) {
  // A multiset keeps duplicates, so a triangle present twice shows up in a comparison where a set
  // would hide it. Corners are compared exactly and in index order, so a mesh that starts the same
  // triangle at another corner counts as different.
  std::multiset<std::array<float, 9>> out;
  // Adding 2 to t, rather than taking 2 from the unsigned size, keeps an empty mesh from wrapping
  // round to a huge bound.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::array<float, 9> corners{};
    for (int k = 0; k < 3; ++k)
      for (int axis = 0; axis < 3; ++axis)
        corners[static_cast<size_t>(3 * k + axis)] =
            mesh.vertices[mesh.indices[t + static_cast<size_t>(k)]].position[axis];
    out.insert(corners);
  }
  return out;
}

TEST_F(StaticChunksTest, TheCellsOfAChunkHoldEachMemberOnceAndAPartHoldsItsCellsAlone) {
  Frames(StaticChunks::kStillFrames + 1);
  const StaticChunks::Chunk& first = *chunks_.chunks().front();
  // The cell of a point of the first chunk's floor.
  const auto cellAt = [](float x, float z) {
    // Cells are numbered row by row, with z choosing the row. The cast truncates, which equals
    // rounding down only for coordinates that are not negative, as here.
    return static_cast<int>(z / StaticChunks::kCellSize) * StaticChunks::kCellsPerSide +
           static_cast<int>(x / StaticChunks::kCellSize);
  };
  const int tableCells[] = {cellAt(1, 1), cellAt(3, 1)};
  const int crateCell = cellAt(2, 5);
  for (int cell : {tableCells[0], tableCells[1], crateCell})
    EXPECT_EQ(first.cells[static_cast<size_t>(cell)].members, 1) << cell;
  using Mask = StaticChunks::CellMask;
  const int empty = cellAt(StaticChunks::kChunkSize - 0.5f, StaticChunks::kChunkSize - 0.5f);
  ASSERT_EQ(first.pieces.size(), 1u);
  const StaticChunks::CellMesh& piece = first.pieces[0].mesh;
  // This compares handles, not contents, so an equal copy would fail.
  EXPECT_EQ(piece.Part(~Mask{0}), piece.whole()) << "every cell shown is the whole merged mesh, not a copy";
  EXPECT_FALSE(piece.Part(0));
  EXPECT_FALSE(piece.Part(Mask{1} << empty)) << "an empty cell draws nothing";
  std::multiset<std::array<float, 9>> together;
  for (int cell : {tableCells[0], tableCells[1], crateCell}) {
    const Mesh part = piece.Part(Mask{1} << cell);
    ASSERT_TRUE(part) << cell;
    EXPECT_EQ(part->indices.size() / 3, cell == crateCell ? Triangles(crate_) : Triangles(table_)) << cell;
    // TrianglesOf indexes the vertices without a bounds check, so a bad index has to end the test
    // before it is called.
    for (uint32_t i : part->indices) ASSERT_LT(i, part->vertices.size());
    const auto triangles = TrianglesOf(*part);
    together.insert(triangles.begin(), triangles.end());
  }
  EXPECT_EQ(together, TrianglesOf(*piece.whole())) << "the cells' parts together are the whole, none twice";
  // Two cells of three: the crate and one table, the same mesh while the cells shown stay the same.
  const Mask two = Mask{1} << tableCells[1] | Mask{1} << crateCell;
  const Mesh part = piece.Part(two);
  EXPECT_EQ(part->indices.size() / 3, Triangles(table_) + Triangles(crate_));
  // Asking again with the same mask must give back the same handle rather than a newly built mesh.
  EXPECT_EQ(piece.Part(two), part);
  // The shadow is grouped the same way.
  ASSERT_TRUE(first.shadow);
  std::multiset<std::array<float, 9>> shadows;
  // All cells are visited, not just the three known ones, so a shadow filed under a wrong cell
  // would be caught by the check inside.
  for (int cell = 0; cell < StaticChunks::kCells; ++cell)
    if (const Mesh& p = first.shadow.Part(Mask{1} << cell)) {
      EXPECT_TRUE(first.cells[static_cast<size_t>(cell)].casts);
      const auto triangles = TrianglesOf(*p);
      shadows.insert(triangles.begin(), triangles.end());
    }
  EXPECT_EQ(shadows, TrianglesOf(*first.shadow.whole()));
}

TEST(WeldOnGridTest, RoundedEdgesWeldAwayAndTheOutlineStays) {
  const MeshData box = RoundedBox({1.0f, 0.5f, 0.6f}, 0.02f, 2);
  const MeshData welded = WeldOnGrid(box, StaticChunks::kShadowCell);
  // Three times the welded count must still be below the original, so more than two thirds of the
  // triangles have to go.
  EXPECT_LT(welded.indices.size() * 3, box.indices.size()) << "the bevels' narrow strips collapse";
  // The bounds are recomputed on copies from the vertices themselves, so the comparison does not
  // depend on bounds stored earlier.
  MeshData copy = welded;
  copy.ComputeBounds();
  MeshData original = box;
  original.ComputeBounds();
  // The factor 1.8 lies just above the square root of 3, about 1.73, which is the diagonal of a
  // unit cube. A corner may thus shift by roughly one cell's diagonal.
  EXPECT_LT(glm::distance(copy.bounds.min, original.bounds.min), StaticChunks::kShadowCell * 1.8f);
  EXPECT_LT(glm::distance(copy.bounds.max, original.bounds.max), StaticChunks::kShadowCell * 1.8f);
  // Something smaller than a cell collapses altogether: it is too small to throw a shadow one could see.
  MeshData bead;
  // The bead is centred half a cell along each axis. With cell borders at whole multiples of the
  // cell size it lies inside one cell, whereas at the origin it would straddle eight.
  AppendMesh(bead, UvSphere(0.01f, 8, 5), glm::translate(Mat4{1}, Vec3{StaticChunks::kShadowCell / 2}));
  EXPECT_TRUE(WeldOnGrid(bead, StaticChunks::kShadowCell).indices.empty());
}

}  // namespace
}  // namespace ps::test
