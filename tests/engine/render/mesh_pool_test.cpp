/*
 * Checks that the pool hands out one mesh for equal geometry, whatever its name, and a separate
 * one when a single colour or index differs.
 */
#include "engine/render/mesh_pool.h"

#include <gtest/gtest.h>

#include "engine/render/shapes.h"

namespace ps {
namespace {

TEST(MeshPool, EqualVerticesAndTrianglesShareOneMesh) {
  MeshPool pool;
  MeshData box = RoundedBox({1, 1, 1}, 0.2f, 1);
  box.name = "box";
  MeshData renamed = box;
  renamed.name = "another name";
  MeshData painted = box;
  painted.vertices.back().color.x = 0.5f;  // one vertex of another colour
  MeshData turned = box;
  std::swap(turned.indices[0], turned.indices[1]);  // one triangle wound the other way

  const Mesh first = pool.Share(box);
  EXPECT_EQ(pool.Share(renamed), first) << "names do not count";
  EXPECT_EQ(first->name, "box");
  EXPECT_NE(pool.Share(painted), first);
  EXPECT_NE(pool.Share(turned), first);
  EXPECT_NE(pool.Share(Capsule(0.5f, 2)), first);
  // Box, painted, turned and capsule make four; the renamed box added none.
  EXPECT_EQ(pool.size(), 4u);
  // Asking again for known geometry adds nothing.
  EXPECT_EQ(pool.Share(painted), pool.Share(painted));
  EXPECT_EQ(pool.size(), 4u);
}

}  // namespace
}  // namespace ps
