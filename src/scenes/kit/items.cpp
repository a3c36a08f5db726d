/*
 * Turns an item kind into a template that can be stamped out again and again, and places the two
 * objects that hold a restaurant's item data. The kind's name gives the model name, which serves
 * as the template's name and as the file to look up. The template's function runs for each copy,
 * taking the library's model or a plain box; either way the Item ends up with its `model` and
 * `size` filled in.
 */
#include "scenes/kit/items.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "floor/item.h"
#include "floor/item_manager.h"

namespace ps::kit {
namespace {

constexpr Vec3 kFallbackSize{0.3f, 0.3f, 0.3f};

// Asked for every copy of an item: one look at the model's own file, not a listing of the whole folder.
bool HasModel(World& world, const std::string& name) {
  // With an error code the check doesn't throw: a path that can't be read counts as no model and
  // leads to the box.
  std::error_code error;
  return std::filesystem::is_regular_file(world.Get<ModelLibrary>().directory() + "/" + name + ".json", error);
}

}  // namespace

std::string ItemModelName(ItemType type) {
  std::string name = "item";
  for (const char* c = ItemTypeName(type); *c; ++c) {
    // std::isupper and std::tolower are undefined for negative values, which a plain char may
    // hold.
    const auto ch = static_cast<unsigned char>(*c);
    // The leading capital supplies the first underscore: "DirtyPlates" gives "item", then
    // "_dirty", then "_plates".
    if (std::isupper(ch)) name += '_';
    name += static_cast<char>(std::tolower(ch));
  }
  return name;
}

Template ItemTemplate(ItemType type) {
  const std::string model = ItemModelName(type);
  return Template{model, [type, model](GameObject& object) {
                    World& world = object.world();
                    Item& item = object.AddComponent<Item>();
                    item.itemType = type;
                    if (HasModel(world, model)) {
                      const BuiltModel& built = world.Get<ModelLibrary>().Get(model);
                      const Bounds bounds = built.bounds;
                      // The height one copy adds to a pile. A model 0.2 high with a nest of 0.05
                      // gets a step of 0.05 and an overhang of 0.15; with no nest the step is 0.2
                      // and the overhang 0. The minimum keeps a nest larger than the model from
                      // making the overhang negative.
                      const float step = built.nest > 0 ? std::min(built.nest, bounds.max.y) : bounds.max.y;
                      GameObject& look = SpawnModel(world, model, &object.transform());
                      item.model = look.transform();
                      const Vec3 extent = bounds.max - bounds.min;
                      item.size = {extent.x, step, extent.z};
                      item.overhang = bounds.max.y - step;
                      return;
                    }
                    GameObject& look = world.CreateObject("box", &object.transform());
                    Material material;
                    material.color = Color::Hex(0xC9B79C);
                    look.AddComponent<MeshRenderer>(MakeMesh(RoundedBox(kFallbackSize, 0.05f)), material);
                    look.transform().SetLocalPosition({0, kFallbackSize.y / 2, 0});
                    item.model = look.transform();
                    item.size = kFallbackSize;
                  }};
}

ItemDataManager& ItemValues(World& world, const std::vector<ItemValue>& values) {
  auto& table = world.CreateObject("ItemValues").AddComponent<ItemDataManager>();
  for (const ItemValue& v : values) table.itemValues.push_back({v.type, Reward(v.relative)});
  return table;
}

ItemManager& ItemSeeding(World& world, int32_t untilLevel) {
  auto& seeding = world.CreateObject("ItemSeeding").AddComponent<ItemManager>();
  seeding.untilLevel = untilLevel;
  return seeding;
}

}  // namespace ps::kit
