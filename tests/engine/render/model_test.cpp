/*
 * Writes small JSON models and palettes into a temporary folder, loads them through the model
 * library and checks what comes out. The fixture supplies the folder, a World and the library
 * taken from it; each test adds its own files and then asks for models by name. Some tests stop at
 * the built model, with its pieces, bounds and colours, while one goes on to spawn it and looks at
 * the resulting objects. A file has to be on disk before the model that uses it is requested.
 */
#include "engine/render/model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/mesh_renderer.h"

namespace ps {
namespace {

// A model folder of its own with a small palette, written fresh for each test.
class ModelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the path, so two tests of this fixture never write into
    // the same folder.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("models_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted earlier run may have left, since TearDown would not have run
    // then.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "palettes");
    Write("palettes/common.json", R"({ "colors": { "white": "#FFFFFF", "wood": "#C98E58", "wall": "#EEEEEE" } })");
    // Redefines only "wall", so that a lookup can show which of the two palettes wins.
    Write("palettes/juice_bar.json", R"({ "colors": { "wall": "#2EC4B6" } })");
    library().SetDirectory(dir_.string());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // The stream is a temporary that closes at the end of the statement, so the text is complete on
  // disk before the library reads it. It creates no folders, which is why SetUp makes palettes/
  // first.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }
  ModelLibrary& library() { return world_.Get<ModelLibrary>(); }
  // Returns the message of the ModelError that loading raises. The cache is emptied first because
  // callers rewrite the same file under the same name and want the new text read.
  std::string ErrorOf(const std::string& name) {
    try {
      library().ClearCache();
      library().Get(name);
    } catch (const ModelError& e) {
      return e.what();
    }
    // Contains none of the expected messages, so a faulty model that loads after all fails its
    // case.
    return "no error";
  }

  // GoogleTest builds a new fixture for each test, so no palette or built model carries over from
  // one test to the next.
  World world_;
  std::filesystem::path dir_;
};

// Each expected text gives the file, the path of the key inside it and the reason. Nested parts
// extend the path, as in parts[0].children[0].color, and a reference to a model that cannot be
// read names that model's file instead of m.json.
TEST_F(ModelFiles, ErrorsNameTheFileAndTheKey) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {R"({ "parts": [ { "shape": "roundedBox", "size": [1, 2] } ] })",
       "models/m.json: parts[0].size: expected 3 numbers"},
      {R"({ "parts": [ { "shape": "sphere" } ] })", "models/m.json: parts[0].radius: missing"},
      {R"({ "parts": [ { "shape": "blob" } ] })", "models/m.json: parts[0].shape: unknown shape 'blob'"},
      {R"({ "parts": [ { "shape": "sphere", "radius": 1, "colour": "white" } ] })",
       "models/m.json: parts[0].colour: unknown key"},
      {R"({ "parts": [ { "children": [ { "shape": "sphere", "radius": 1, "color": "mauve" } ] } ] })",
       "models/m.json: parts[0].children[0].color: unknown colour 'mauve'"},
      {R"({ "parts": [ { "shape": "capsule", "radius": 0.1, "height": 1, "segments": 1000 } ] })",
       "models/m.json: parts[0].segments: expected 3 .. 64"},
      {R"({ "parts": [ { "shape": "lathe", "profile": [[0, 0], [-1, 1]] } ] })",
       "models/m.json: parts[0].profile[1]: a profile point lies behind the axis"},
      {R"({ "parts": [ { "model": "m" } ] })", "models/m.json: parts[0].model: 'm' contains itself"},
      {R"({ "parts": [ { "model": "nowhere" } ] })", "models/nowhere.json: cannot be read"},
      {R"({ "base": "m" })", "models/m.json: base: the model extends itself"},
      {R"({ "parts": [ )", "models/m.json: not valid JSON"},
      {R"({ "kind": "boat", "parts": [] })", "models/m.json: kind: expected item"},
      {R"({ "nest": 0, "parts": [ { "shape": "sphere", "radius": 1 } ] })",
       "models/m.json: nest: expected a positive length"},
      {R"({ "character": { "hat": "crown" } })", "models/m.json: character.hat: unknown value 'crown'"},
  };
  for (const Case& c : cases) {
    Write("m.json", c.text);
    // Looks for the expected text anywhere in the message, so wording around it is free to change.
    EXPECT_NE(ErrorOf("m").find(c.expected), std::string::npos) << c.text << "\n  gave: " << ErrorOf("m");
  }
  Write("palettes/broken.json", R"({ "colors": { "sea": "blue" } })");
  try {
    library().UsePalette("broken");
    ADD_FAILURE() << "a palette with a bad colour was accepted";
  } catch (const ModelError& e) {
    EXPECT_NE(std::string(e.what()).find("models/palettes/broken.json: colors.sea"), std::string::npos) << e.what();
  }
}

TEST_F(ModelFiles, PartsMergePerMaterialAndSeparatePartsKeepTheirPlace) {
  Write("box.json", R"({ "parts": [
    { "shape": "roundedBox", "size": [1, 1, 1], "radius": 0.1, "color": "wood", "position": [0, 0.5, 0] },
    { "shape": "sphere", "radius": 0.2, "position": [0.8, 0.2, 0], "mirror": "x" },
    { "shape": "sphere", "radius": 0.2, "color": "white", "opacity": 0.5, "position": [0, 1.2, 0] },
    { "name": "lid", "position": [0, 0, 2], "children": [
      { "name": "Hatch", "separate": true, "position": [0.5, 1, 0], "rotation": [0, -90, 0],
        "children": [ { "shape": "roundedBox", "size": [0.4, 0.1, 0.4], "radius": 0.02, "position": [0.2, 0, 0] } ] } ] },
    { "name": "Wheel", "separate": true, "position": [0.6, 0, 0], "rotation": [0, 30, 0], "mirror": "x",
      "children": [ { "shape": "cylinder", "radius": 0.1, "height": 0.05 } ] }
  ] })");
  const BuiltModel& m = library().Get("box");
  // The opaque box and both spheres share one mesh; the see-through sphere has its own.
  ASSERT_EQ(m.root.pieces.size(), 2u);
  EXPECT_EQ(m.root.pieces[0].material.blend, BlendMode::Opaque);
  EXPECT_EQ(m.root.pieces[1].material.blend, BlendMode::Alpha);
  EXPECT_FLOAT_EQ(m.root.pieces[1].material.color.a, 0.5f);
  // The sphere's centre lies at x = 0.8 with radius 0.2; mirrored, it reaches -0.8 - 0.2 = -1.0,
  // past the box's own -0.5.
  EXPECT_NEAR(m.root.pieces[0].mesh->bounds.min.x, -1.0f, 1e-5f);  // the mirrored sphere
  // The lid group puts the hinge at z = 2. The hatch's box spans x = 0 to 0.4 from there, and the
  // turn of -90 degrees about y swings +x to +z, giving 2.4.
  EXPECT_NEAR(m.bounds.max.z, 2.4f, 1e-4f);  // the hatch, turned a quarter, reaches 0.4 beyond its hinge

  GameObject& g = SpawnModel(world_, "box");
  Transform* hatch = g.transform().Find("Hatch");
  ASSERT_NE(hatch, nullptr);
  // The lid is not separate, so its offset is folded into the hatch: (0.5, 1, 0) + (0, 0, 2).
  EXPECT_NEAR(glm::distance(hatch->position(), Vec3(0.5f, 1, 2)), 0, 1e-5f);
  ASSERT_EQ(hatch->gameObject().GetComponents<MeshRenderer>().size(), 1u);
  // A mirrored separate part is a second object, placed and turned as in a mirror.
  std::vector<Transform*> wheels;
  // Both copies carry the same name, so they are gathered from the children; the original is
  // expected before its mirror image.
  for (Transform* t : g.transform().children())
    if (t->gameObject().name() == "Wheel") wheels.push_back(t);
  ASSERT_EQ(wheels.size(), 2u);
  EXPECT_NEAR(wheels[0]->position().x, 0.6f, 1e-5f);
  EXPECT_NEAR(wheels[1]->position().x, -0.6f, 1e-5f);
  // A turn of 30 degrees about y gives a forward x of sin 30 = 0.5. Mirroring in x negates that
  // component and leaves z alone, as a turn of -30 degrees would.
  EXPECT_NEAR(wheels[0]->forward().x, 0.5f, 1e-5f);
  EXPECT_NEAR(wheels[1]->forward().x, -0.5f, 1e-5f);
  EXPECT_NEAR(wheels[1]->forward().z, wheels[0]->forward().z, 1e-5f);
  // A colour passes from a part to its children only: the hatch under an uncoloured group is white.
  EXPECT_EQ(hatch->gameObject().GetComponent<MeshRenderer>()->mesh->vertices[0].color, Vec4(1));
}

TEST_F(ModelFiles, RestaurantPaletteOverridesCommonNamesAndVariantsOverrideBoth) {
  Write("wall.json", R"({ "parts": [ { "shape": "roundedBox", "size": [1, 1, 1], "color": "wall" } ] })");
  Write("pink_wall.json", R"({ "base": "wall", "colors": { "wall": "#FF00FF" } })");
  // One vertex is enough, because each wall here is a single box of one colour.
  const auto colour = [&](const char* name) { return library().Get(name).root.pieces[0].mesh->vertices[0].color; };
  EXPECT_EQ(colour("wall"), Color::Hex(0xEEEEEE).ToVec4());
  library().UsePalette("juice_bar");
  EXPECT_EQ(colour("wall"), Color::Hex(0x2EC4B6).ToVec4());
  // The variant's own colour must win while juice_bar, which also defines "wall", is still active.
  EXPECT_EQ(colour("pink_wall"), Color::Hex(0xFF00FF).ToVec4());
  EXPECT_THROW(library().UsePalette("nowhere"), ModelError);
  // A palette that fails to load must leave the previous one in use.
  EXPECT_EQ(library().palette(), "juice_bar");
}

TEST_F(ModelFiles, AVariantKeepsHowItsBaseNestsInAPile) {
  Write("cone.json", R"({ "nest": 0.1, "parts": [ { "shape": "cone", "radius": 0.1, "height": 0.4 } ] })");
  Write("blue_cone.json", R"({ "base": "cone", "colors": { "wall": "#0000FF" } })");
  Write("cup.json", R"({ "parts": [ { "shape": "cone", "radius": 0.1, "height": 0.4 } ] })");
  EXPECT_FLOAT_EQ(library().Get("cone").nest, 0.1f);
  EXPECT_FLOAT_EQ(library().Get("blue_cone").nest, 0.1f);
  // The error table shows that a written nest of 0 is refused, so 0 here means that the file gave
  // none.
  EXPECT_EQ(library().Get("cup").nest, 0);
}

}  // namespace
}  // namespace ps
