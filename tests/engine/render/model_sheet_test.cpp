// Every model in the game's asset folder, built and looked over the way a renderer would see it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/mesh_checks.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"

namespace ps {
namespace {

constexpr float kLargestModel = 3.0f;  // metres; nothing in a restaurant is wider than a counter
constexpr float kFloorSlack = 0.02f;   // metres a model may sink below or float above the floor

WorldConfig GameAssets() {
  WorldConfig config;
  config.assetDir = PLATESTACK_SOURCE_DIR "/assets";
  return config;
}

void InspectNode(const ModelNode& node, const std::string& path) {
  for (const ModelPiece& piece : node.pieces) {
    const auto report = testing::Inspect(*piece.mesh);
    EXPECT_TRUE(report.clean()) << path << "/" << node.name << ": " << report.Describe();
  }
  for (const ModelNode& child : node.children) InspectNode(child, path + "/" + node.name);
}

TEST(ModelSheet, EveryModelIsCleanStandsOnTheFloorAndKeepsItsBudget) {
  for (const std::string palette : {"common", "juice_bar"}) {
    World world(GameAssets());
    ModelLibrary& library = world.Get<ModelLibrary>();
    library.UsePalette(palette);
    const auto names = library.ModelNames();
    for (const char* needed : {"player",
                               "customer",
                               "staff",
                               "table",
                               "chair",
                               "counter",
                               "juice_machine",
                               "plant",
                               "wall_window",
                               "floor_hall",
                               "floor_kitchen",
                               "door",
                               "item_juice1",
                               "item_juice2",
                               "item_juice3",
                               "item_clean_plates",
                               "item_dirty_plates",
                               "bill",
                               "item_tomato",
                               "item_pizza",
                               "upgrade_pad",
                               "dish_washer"})
      EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    for (const std::string& name : names) {
      SCOPED_TRACE(palette + "/" + name);
      const BuiltModel& model = library.Get(name);
      InspectNode(model.root, name);
      EXPECT_GT(model.triangles, 0);
      EXPECT_LE(model.triangles, TriangleBudget(model.kind));
      const Vec3 size = model.bounds.max - model.bounds.min;
      EXPECT_GT(glm::min(size.x, size.z), 0.05f);
      EXPECT_LE(glm::max(size.x, size.z), kLargestModel);
      EXPECT_NEAR(model.bounds.min.y, 0, kFloorSlack) << "should rest on y = 0";
    }
  }
}

TEST(ModelSheet, LaysEveryModelOutInAGridWithALabelPlaceEach) {
  World world(GameAssets());
  const std::vector<SheetEntry> sheet = LayOutModelSheet(world, 2.5f, 6);
  ASSERT_EQ(sheet.size(), world.Get<ModelLibrary>().ModelNames().size());
  for (size_t i = 0; i < sheet.size(); ++i) {
    const SheetEntry& e = sheet[i];
    ASSERT_TRUE(e.object);
    EXPECT_EQ(e.object->name(), e.name);
    EXPECT_FALSE(e.object->GetComponentsInChildren<MeshRenderer>().empty()) << e.name;
    EXPECT_GT(e.labelPosition.z, e.object->transform().position().z);
    for (size_t j = 0; j < i; ++j)
      EXPECT_GT(glm::distance(e.object->transform().position(), sheet[j].object->transform().position()), 2.4f);
  }
}

TEST(ModelSheet, OpensAsASceneWithACameraThatSeesEveryModel) {
  World world(GameAssets());
  world.RegisterScene("ModelSheet", BuildModelSheet);
  world.OpenSceneNow("ModelSheet");
  Camera* camera = Camera::Main(world);
  ASSERT_NE(camera, nullptr);
  for (const std::string& name : world.Get<ModelLibrary>().ModelNames()) {
    GameObject* model = world.Find(name);
    ASSERT_NE(model, nullptr) << name;
    const Vec3 screen = camera->WorldToScreenPoint(model->transform().position());
    const Vec2 size = camera->ViewportSize();
    EXPECT_GT(screen.z, 0) << name;
    EXPECT_TRUE(screen.x > 0 && screen.x < size.x && screen.y > 0 && screen.y < size.y) << name;
  }
}

TEST(ModelSheet, SeparatePartsBecomeTheirOwnObjectsAndVariantsRecolour) {
  World world(GameAssets());
  GameObject& machine = SpawnModel(world, "juice_machine");
  Transform* jug = machine.transform().Find("Jug");
  ASSERT_NE(jug, nullptr);
  EXPECT_NEAR(jug->position().y, 0.93f, 1e-5f);
  EXPECT_FALSE(jug->gameObject().GetComponents<MeshRenderer>().empty());
  // The jug's glass is see-through, its juice is not: two materials, two renderers.
  const auto jugRenderers = jug->gameObject().GetComponents<MeshRenderer>();
  ASSERT_EQ(jugRenderers.size(), 2u);
  EXPECT_NE(jugRenderers[0]->material.blend, jugRenderers[1]->material.blend);

  ModelLibrary& library = world.Get<ModelLibrary>();
  const auto paints = [&](const char* model, const char* colour) {
    const Vec4 wanted = library.ResolveColor(colour, "test").ToVec4();
    for (const ModelPiece& piece : library.Get(model).root.pieces)
      for (const Vertex& v : piece.mesh->vertices)
        if (v.color == wanted) return true;
    return false;
  };
  const std::vector<std::pair<const char*, const char*>> cups = {
      {"item_juice1", "orange"}, {"item_juice2", "berry"}, {"item_juice3", "lemon"}};
  for (const auto& [cup, juice] : cups)
    for (const auto& [other, otherJuice] : cups)
      EXPECT_EQ(paints(cup, otherJuice), cup == other) << cup << " in " << otherJuice;
  EXPECT_GT(library.Get("item_dirty_plates").triangles, library.Get("item_clean_plates").triangles);
}

}  // namespace
}  // namespace ps
