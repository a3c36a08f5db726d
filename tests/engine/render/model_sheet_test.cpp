// Every model in the game's asset folder, built and looked over the way a renderer would see it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/mesh_checks.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"

namespace ps {
namespace {

constexpr float kLargestModel = 3.0f;        // metres; nothing in a restaurant is wider than a counter
constexpr float kLargestStreetModel = 8.0f;  // metres; the street's buildings and its building site
constexpr float kFloorSlack = 0.02f;         // metres a model may sink below or float above the floor

// What the scenes ask for by name: every item the floor carries, then the stations, furniture and street.
// clang-format off
const char* const kNeeded[] = {
    "item_dirty_plates", "item_clean_plates", "item_tomato", "item_steak", "item_cheese", "item_pizza",
    "item_hamburger", "item_poultry_leg", "item_chicken", "item_dirty_cup", "item_clean_cup", "item_beer_cup",
    "item_sushi_maki1", "item_sushi_nigiri1", "item_sushi_uramaki1", "item_sushi_type4", "item_seaweed",
    "item_risebag", "item_salmon", "item_shrimp", "item_avokado", "item_bubble_tea", "item_butter", "item_milk",
    "item_kiwi", "item_chocolate", "item_apple", "item_croissant", "item_donut", "item_cupcake", "item_pie",
    "item_ice_cream", "item_coffee", "item_icecream_cone", "item_banana", "item_corn", "item_lime",
    "item_black_beans", "item_chili", "item_cactus", "item_taco", "item_burrito", "item_nachos", "item_corncob",
    "item_hotsauce", "item_juice1", "item_juice2", "item_juice3", "bill", "player", "customer", "staff",
    "juice_machine", "juice_press1", "juice_press2", "juice_press3", "ingredient_crate", "cooking_station",
    "drink_filler", "dish_washer", "icecream_maker", "coffee_machine", "pie_oven", "sushi_belt_straight",
    "sushi_belt_corner", "field_plot", "counter", "food_line_counter", "bar_table", "buffet_table", "table",
    "chair", "trash_bin", "tip_jar", "money_pile", "upgrade_pad", "upgrade_station", "hiring_desk",
    "speed_boost_machine", "delivery_van", "delivery_spot", "portal", "door", "swing_doors", "locked_fence",
    "level_lock_sign", "free_table_sign", "money_box", "speed_box", "lamp_floor", "lamp_table", "plant",
    "wall_plain", "wall_window", "wall_corner", "floor_hall", "floor_kitchen", "pavement_tile", "road_tile",
    "grass_tile", "tree", "bush", "bench", "street_lamp", "facade_buffet", "facade_sushi", "facade_bakery",
    "facade_mexican", "building_site", "hand", "exclamation", "icon_arrow_up", "icon_staff", "icon_video",
    "icon_ticket", "icon_spinner", "rain_cloud", "rain_droplet", "broken_plate", "wet_floor"};
// clang-format on

// Each crop's field has a sprout and a ripe stage; each restaurant has a kitchen and a hall floor.
const char* const kCrops[] = {"corn", "cactus", "black_beans", "chili", "lime"};
const char* const kRestaurants[] = {"buffet", "sushi", "bakery", "mexican"};
// The ingredients that spawners hand out, each shown in its own crate.
// clang-format off
const char* const kCrated[] = {
    "tomato", "cheese", "steak", "chicken", "seaweed", "risebag", "salmon", "avokado", "shrimp", "butter", "milk",
    "kiwi", "chocolate", "apple", "banana", "icecream_cone"};
// clang-format on

// What the player wears over its clothes at the higher titles, placed on the figure's joints.
const std::string kWorn[] = {"player_badge", "player_neckerchief", "player_medal", "player_hat_star"};

bool IsStreetBuilding(const std::string& name) {
  return name.starts_with("facade_") || name == "building_site" || name == "street_building";
}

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
  for (const std::string palette : {"common", "juice_bar", "buffet", "sushi", "bakery", "mexican"}) {
    World world(GameAssets());
    ModelLibrary& library = world.Get<ModelLibrary>();
    library.UsePalette(palette);
    const auto names = library.ModelNames();
    for (const char* needed : kNeeded) EXPECT_NE(std::find(names.begin(), names.end(), needed), names.end()) << needed;
    const auto has = [&](const std::string& name) {
      return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (const char* crop : kCrops)
      for (const char* stage : {"sprout", "ripe"})
        EXPECT_TRUE(has(fmt::format("field_{}_{}", crop, stage))) << crop << " " << stage;
    for (const char* restaurant : kRestaurants)
      for (const char* room : {"kitchen", "hall"}) EXPECT_TRUE(has(fmt::format("floor_{}_{}", restaurant, room)));
    for (const char* item : kCrated) EXPECT_TRUE(has(fmt::format("ingredient_crate_{}", item))) << item;
    for (const std::string& name : names) {
      SCOPED_TRACE(palette + "/" + name);
      const BuiltModel& model = library.Get(name);
      InspectNode(model.root, name);
      EXPECT_GT(model.triangles, 0);
      EXPECT_LE(model.triangles, TriangleBudget(model.kind));
      // Pieces the player wears sit on a joint of the figure, not on the floor.
      if (std::find(std::begin(kWorn), std::end(kWorn), name) != std::end(kWorn)) continue;
      const Vec3 size = model.bounds.max - model.bounds.min;
      EXPECT_GT(glm::min(size.x, size.z), 0.05f);
      EXPECT_LE(glm::max(size.x, size.z), IsStreetBuilding(name) ? kLargestStreetModel : kLargestModel);
      EXPECT_NEAR(model.bounds.min.y, 0, kFloorSlack) << "should rest on y = 0";
    }
  }
}

// The colours drawn: each vertex's times its piece's material's.
void CollectColours(const ModelNode& node, std::set<std::tuple<float, float, float>>& out) {
  for (const ModelPiece& piece : node.pieces) {
    const Color& m = piece.material.color;
    for (const Vertex& v : piece.mesh->vertices) out.insert({v.color.x * m.r, v.color.y * m.g, v.color.z * m.b});
  }
  for (const ModelNode& child : node.children) CollectColours(child, out);
}

// The sizes a player measures everything else by, and the things drawn beside them.
TEST(ModelSheet, ModelsKeepTheGameScaleAndShowMoreThanOneColour) {
  World world(GameAssets());
  ModelLibrary& library = world.Get<ModelLibrary>();
  struct Size {
    const char* name;
    Vec3 size;  // metres; 0 where the axis is free
    float slack;
  };
  // clang-format off
  const Size sizes[] = {
      {"player", {0, 1.9f, 0}, 0.12f},       {"customer", {0, 1.9f, 0}, 0.15f},
      {"staff", {0, 2.2f, 0}, 0.1f},  // with a chef's hat
      {"bill", {0.7f, 0.1f, 0.3f}, 0.02f},
      {"item_clean_plates", {0.9f, 0, 0.9f}, 0.05f}, {"item_dirty_plates", {0.9f, 0, 0.9f}, 0.08f},
      {"chair", {0, 0.95f, 0}, 0.2f},        {"table", {0, 0.8f, 0}, 0.25f},
      {"upgrade_pad", {1.6f, 0, 1.6f}, 0.05f}};
  // clang-format on
  for (const Size& s : sizes) {
    SCOPED_TRACE(s.name);
    const BuiltModel& model = library.Get(s.name);
    const Vec3 size = model.bounds.max - model.bounds.min;
    for (int axis = 0; axis < 3; ++axis)
      if (s.size[axis] > 0) EXPECT_NEAR(size[axis], s.size[axis], s.slack) << "axis " << axis;
  }
  // A pad's picture fits inside the pad's fill.
  for (const char* icon : {"icon_arrow_up", "icon_staff", "icon_video", "icon_ticket", "icon_spinner"}) {
    const Vec3 size = library.Get(icon).bounds.max - library.Get(icon).bounds.min;
    EXPECT_LE(std::max(size.x, size.z), 1.2f) << icon;
    EXPECT_LE(size.y, 0.2f) << icon << " lies flat";
  }
  for (const std::string& name : library.ModelNames()) {
    std::set<std::tuple<float, float, float>> colours;
    CollectColours(library.Get(name).root, colours);
    EXPECT_GE(colours.size(), 2u) << name << " is all one colour";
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
