/*
 * Builds figures in a fresh World per test and checks their joints, drawn size, colours and
 * meshes. Joint positions are read from the transforms, while height and facing come from
 * DrawnBounds, which measures the real vertices in world space. Sharing is judged by mesh address,
 * so two figures share a mesh only when their renderers hold the very same MeshData.
 */
#include "engine/render/character_builder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"

namespace ps {
namespace {

// World-space bounds of everything drawn under an object.
Bounds DrawnBounds(GameObject& root) {
  // The box starts inside out, so the first vertex sets both corners. If nothing is drawn under
  // the object it stays that way, with a height of about -2e9, which fails the size checks below.
  Bounds b{Vec3{1e9f}, Vec3{-1e9f}};
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
    for (const Vertex& v : r->mesh->vertices) {
      // Vertices are stored in their piece's own space; without this step the joint offsets would
      // be lost and every piece would be measured around the origin.
      const Vec3 p = r->transform().TransformPoint(v.position);
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
    }
  return b;
}

TEST(CharacterBuilder, HasEveryJointAtItsDocumentedRestPosition) {
  World world;
  GameObject& root = world.CreateObject("Player");
  GameObject& hips = BuildCharacter(root, CharacterLook{});
  EXPECT_EQ(hips.name(), "Hips");
  // Where each joint stands in the figure, as the header documents it for the animation.
  const std::map<std::string, Vec3> expected = {
      {"Hips", {0, 0.95f, 0}},
      {"Spine", {0, 1.05f, 0}},
      {"Chest", {0, 1.25f, 0}},
      {"Neck", {0, 1.47f, 0}},
      {"Head", {0, 1.55f, 0}},
      {"UpperArm.L", {-0.22f, 1.42f, 0}},
      {"LowerArm.L", {-0.22f, 1.16f, 0}},
      {"Hand.L", {-0.22f, 0.92f, 0}},
      {"UpperArm.R", {0.22f, 1.42f, 0}},
      {"LowerArm.R", {0.22f, 1.16f, 0}},
      {"Hand.R", {0.22f, 0.92f, 0}},
      {"CarryRoot", {0, 1.13f, 0.32f}},
      {"UpperLeg.L", {-0.1f, 0.91f, 0}},
      {"LowerLeg.L", {-0.1f, 0.49f, 0}},
      {"Foot.L", {-0.1f, 0.08f, 0}},
      {"UpperLeg.R", {0.1f, 0.91f, 0}},
      {"LowerLeg.R", {0.1f, 0.49f, 0}},
      {"Foot.R", {0.1f, 0.08f, 0}},
  };
  // The walk starts at the root's children, so the root itself is not counted as a joint.
  std::map<std::string, Transform*> found;
  std::vector<Transform*> stack(root.transform().children());
  while (!stack.empty()) {
    Transform* x = stack.back();
    stack.pop_back();
    // emplace keeps the first entry and returns false for a repeated name, which would otherwise
    // go unnoticed in a map.
    EXPECT_TRUE(found.emplace(x->gameObject().name(), x).second) << x->gameObject().name() << " twice";
    for (Transform* c : x->children()) stack.push_back(c);
  }
  // Equal sizes, together with the lookup of each expected name below, rule out extra objects
  // under the root as well as lost ones.
  ASSERT_EQ(found.size(), expected.size());
  for (const auto& [name, position] : expected) {
    // This has to stop the test first: found[name] on a lost joint would insert a null pointer,
    // and the next line would follow it.
    ASSERT_TRUE(found.contains(name)) << name;
    EXPECT_LT(glm::distance(found[name]->position(), position), 1e-4f) << name;
  }
  // The hierarchy the animation walks.
  EXPECT_EQ(root.transform().Find("Hips/Spine/Chest/Neck/Head"), found["Head"]);
  EXPECT_EQ(root.transform().Find("Hips/Spine/Chest/UpperArm.L/LowerArm.L/Hand.L"), found["Hand.L"]);
  EXPECT_EQ(root.transform().Find("Hips/UpperLeg.R/LowerLeg.R/Foot.R"), found["Foot.R"]);
  EXPECT_EQ(root.transform().Find("Hips/Spine/Chest/CarryRoot"), found["CarryRoot"]);
}

TEST(CharacterBuilder, StandsOnTheFloorIsTheRightHeightAndFacesForward) {
  World world;
  GameObject& root = world.CreateObject("Customer");
  BuildCharacter(root, CharacterLook{});
  const Bounds b = DrawnBounds(root);
  EXPECT_NEAR(b.min.y, 0, 0.01f);
  EXPECT_NEAR(b.max.y, 1.9f, 0.03f);
  // The head is large: more than a fifth of the height.
  GameObject& head = root.transform().Find("Hips/Spine/Chest/Neck/Head")->gameObject();
  const Bounds h = DrawnBounds(head);
  EXPECT_GT(h.max.y - h.min.y, 0.38f);
  // The face (eyes, nose, smile) stands out in front, at +z; the shoes point forward too.
  EXPECT_GT(h.max.z, 0.2f);
  // Compares reach on either side of z = 0: a head from -0.2 to 0.25 passes, one from -0.25 to 0.2
  // does not.
  EXPECT_LT(-h.min.z, h.max.z);
  const Bounds foot = DrawnBounds(root.transform().Find("Hips/UpperLeg.L/LowerLeg.L/Foot.L")->gameObject());
  // The toe must reach at least 5 cm further forward than the heel reaches back.
  EXPECT_GT(foot.max.z, -foot.min.z + 0.05f);
  EXPECT_LT(foot.max.x, 0);  // the left foot is on the figure's left, -x
}

TEST(CharacterBuilder, LooksChangeTheFigure) {
  World world;
  // Each call adds one more figure to the same world, but only what hangs under its own root is
  // measured, so earlier figures do not affect the result.
  const auto height = [&](const CharacterLook& look) {
    GameObject& root = world.CreateObject("c");
    BuildCharacter(root, look);
    return DrawnBounds(root).max.y;
  };
  CharacterLook chef;
  chef.hat = Hat::ChefHat;
  CharacterLook bald;
  bald.hairStyle = HairStyle::None;
  EXPECT_GT(height(chef), height(CharacterLook{}) + 0.15f);
  EXPECT_LT(height(bald), height(CharacterLook{}));

  // Two generators with the same seed must give the same shirt; the third, seeded differently,
  // supplies the variety.
  Random a(7), b(7), c(8);
  const CharacterLook first = RandomCustomerLook(a);
  EXPECT_EQ(first.shirt, RandomCustomerLook(b).shirt);
  bool anyDiffers = false;
  // One draw could match the first look by chance, so a single difference in shirt, skin or hair
  // over eight draws is enough.
  for (int i = 0; i < 8; ++i) {
    const CharacterLook other = RandomCustomerLook(c);
    anyDiffers = anyDiffers || other.shirt != first.shirt || other.skin != first.skin || other.hair != first.hair;
  }
  EXPECT_TRUE(anyDiffers);
}

TEST(CharacterBuilder, FiguresOfOneBuildShareTheirMeshesWhateverTheirColours) {
  World world;
  // Every mesh of a figure, with the colours its pieces wear.
  const auto dress = [&](const CharacterLook& look) {
    GameObject& root = world.CreateObject("c");
    BuildCharacter(root, look);
    // A mesh worn by several pieces collects one colour for each. The figures stay in the world,
    // so their meshes stay alive and no address is reused between calls.
    std::map<const MeshData*, std::vector<Color>> out;
    for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>())
      out[r->mesh.get()].push_back(r->material.color);
    return out;
  };
  const auto meshes = [](const auto& dressed) {
    std::set<const MeshData*> out;
    for (const auto& [mesh, colours] : dressed) out.insert(mesh);
    return out;
  };
  CharacterLook red;
  red.shirt = Color::Hex(0xE04040);
  red.skin = Color::Hex(0x8D5A3B);
  CharacterLook capped;
  capped.hat = Hat::Cap;
  const auto plain = dress(CharacterLook{});
  const auto redDressed = dress(red);
  EXPECT_EQ(meshes(redDressed), meshes(plain)) << "other colours, the same meshes";
  // This compares the colour lists along with the addresses, so with equal mesh sets the
  // difference must lie in the colours.
  EXPECT_NE(redDressed, plain) << "the colours are the materials'";
  // The shirt's colour is worn by the chest's pieces, not painted into the shared mesh.
  GameObject& root = world.CreateObject("red");
  BuildCharacter(root, red);
  bool chestWearsRed = false;
  for (MeshRenderer* r : root.transform().Find("Hips/Spine/Chest")->gameObject().GetComponents<MeshRenderer>())
    chestWearsRed = chestWearsRed || r->material.color == red.shirt;
  EXPECT_TRUE(chestWearsRed);

  std::set<const MeshData*> capOnly;
  for (const MeshData* m : meshes(dress(capped)))
    if (!meshes(plain).contains(m)) capOnly.insert(m);
  EXPECT_FALSE(capOnly.empty()) << "a cap is a build of its own";
  EXPECT_NE(CharacterLook{}.Key(), capped.Key());
}

TEST(CharacterBuilder, TheFatChestIsOneSharedMeshRounderThanTheShirtItReplaces) {
  World world;
  CharacterLook look;
  look.shirt = Color::Hex(0xE04040);
  GameObject& root = world.CreateObject("c");
  BuildCharacter(root, look);
  Transform& chest = *root.transform().Find("Hips/Spine/Chest");
  // The chest can carry several renderers and this takes the first, so the test depends on the
  // order in which the pieces are added.
  const MeshRenderer& shirt = *chest.gameObject().GetComponent<MeshRenderer>();
  EXPECT_EQ(shirt.material.color, look.shirt) << "the chest's first piece, which a fat body replaces, is the shirt";
  const MeshRenderer& spine = *chest.parent()->gameObject().GetComponent<MeshRenderer>();

  ModelLibrary& library = world.Get<ModelLibrary>();
  const Mesh fat = library.FatChest();
  ASSERT_TRUE(fat);
  EXPECT_EQ(library.FatChest(), fat) << "one mesh for every figure";
  const Bounds& thin = shirt.mesh->bounds;
  EXPECT_GT(fat->bounds.extents().x, thin.extents().x) << "wider";
  EXPECT_GT(fat->bounds.max.z, thin.max.z) << "a belly in front";
  // The belly covers the spine's shirt, which lies below the chest joint.
  const float spineBottom = spine.mesh->bounds.min.y - chest.localPosition().y;
  // Both heights are now measured from the chest joint. The chest rests 0.2 above the spine (1.25
  // against 1.05), so a spine mesh ending at -0.1 ends at -0.3 here.
  EXPECT_LT(fat->bounds.min.y, spineBottom);
  EXPECT_GT(fat->bounds.extents().x, spine.mesh->bounds.extents().x);
}

}  // namespace
}  // namespace ps
