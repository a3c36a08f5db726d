#include "scenes/kit/tables.h"

#include "actors/table_counter.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"
#include "engine/ui/world_text.h"
#include "floor/add_initial_items.h"
#include "floor/item_source.h"
#include "scenes/kit/items.h"
#include "scenes/kit/parts.h"

namespace ps::kit {
namespace {

struct Shape {
  const char* model;
  float topHeight;  // of the surface dishes stand on
  Vec3 sitSpot;     // in the table's frame: beside the chair or stool, clear of the furniture
};

// The dining table's chairs stand at its front and back (z = -0.78 and +0.78); a customer takes the front one.
// The bar table's stool stands at its front left.
constexpr Shape kDining{"table", 0.76f, {0, 0, -1.45f}};
constexpr Shape kBar{"bar_table", 1.04f, {-0.5f, 0, -1.25f}};
// The top's pick-up trigger, from the floor up. A cleaner walks at the top and stops on the floor nearest it, a
// stopping distance short at worst: from there its body still reaches in.
constexpr Vec3 kReach{2.2f, 2.0f, 2.2f};
constexpr const char* kTableLayer = "Table";

}  // namespace

TableParts Table(World& world, const TableDef& def) {
  world.BeginBatch();
  const Shape& shape = def.type == BotLocationType::BarTable ? kBar : kDining;
  Furniture f = PlaceFurniture(world, def.type == BotLocationType::BarTable ? "BarTable" : "Table", shape.model,
                               def.at.parent, def.at.position, def.at.yaw);
  ItemSource& top = OutputPile(world, f.root.transform(), {0, shape.topHeight, 0}, kReach, def.room);
  Transform& sit = Empty(world, "SitSpot", {shape.sitSpot, 0, &f.root.transform()}).transform();
  top.gameObject().SetLayer(Layers::Define(kTableLayer));
  if (def.leftDish != ItemType::Any) top.itemTemplate = ItemTemplate(def.leftDish);
  // The seat lives on the pile's object: a seat's source is the one on its own object.
  auto& seat = top.gameObject().AddComponent<BotLocation>();
  seat.type = def.type;
  seat.targetLocation = sit;
  if (def.seededDish != ItemType::Any)
    top.gameObject().AddComponent<AddInitialItems>().itemTemplate = ItemTemplate(def.seededDish);
  world.EndBatch();
  return {f.root, seat, top, sit};
}

void FreeTableSign(World& world, const Spot& at, GameObject& customers) {
  GameObject& sign = Model(world, "free_table_sign", at);
  Block(sign, {0.6f, 1.2f, 0.4f}, {0, 0.6f, 0});
  GameObject& caption = world.CreateObject("FreeTables", &sign.transform());
  caption.transform().SetLocalPosition({0, 1.75f, 0});
  auto& text = caption.AddComponent<WorldText>();
  text.size = 0.34f;
  auto& counter = caption.AddComponent<TableCounter>();
  counter.textMesh = text;
  counter.customerCountProvider = customers;
  counter.tableCountProvider = customers;
}

}  // namespace ps::kit
