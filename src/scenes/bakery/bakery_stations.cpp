/*
 * Builds two converting stations out of a furniture model, serving trays and item piles. Each
 * builder places the furniture first, because its measured size decides where the trays, piles and
 * staff spot go, and parents everything to the furniture's root, so the station moves and turns as
 * one. The piles are then wired into the component that does the conversion, together with the
 * template of the finished item, the stats and the event id. The caller gets back references to
 * that component and its piles, for connecting staff and guests.
 */
#include "scenes/bakery/bakery_stations.h"

#include "engine/effects/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/conveyor_transformer.h"
#include "floor/cooker.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "scenes/kit/items.h"
#include "scenes/kit/parts.h"
#include "scenes/kit/pile_layout.h"

namespace ps::bakery {
namespace {

constexpr float kTrayHeight = 0.82f;
constexpr Vec3 kTraySize{0.6f, 0.8f, 0.55f};
constexpr Vec2 kTrayTop{0.8f, 0.7f};
constexpr Vec3 kReach{1.2f, 2.0f, 1.4f};  // a pile's pick-up trigger, from the floor up
constexpr float kStaffGap = 0.75f;        // from a tray's edge to where staff stand
constexpr int32_t kRoom = 6;

// A pastel serving tray on legs; the pile sits on its top.
void Tray(World& world, GameObject& furniture, Vec3 at) {
  GameObject& tray = world.CreateObject("Tray", &furniture.transform());
  tray.transform().SetLocalPosition(at);
  Material body;
  body.color = Color::Hex(0xF7B8C4);
  body.roughness = 0.45f;
  Material top;
  top.color = Color::Hex(0xFFF6E4);
  top.roughness = 0.3f;
  GameObject& legs = world.CreateObject("Body", &tray.transform());
  legs.transform().SetLocalPosition({0, kTraySize.y / 2, 0});
  legs.AddComponent<MeshRenderer>(MakeMesh(RoundedBox(kTraySize, 0.06f, 1)), body);
  GameObject& plate = world.CreateObject("Top", &tray.transform());
  // The plate spans 0.79 to 0.83 in height and the body ends at 0.80, so the two overlap by a
  // centimetre and show no gap.
  plate.transform().SetLocalPosition({0, kTrayHeight - 0.01f, 0});
  plate.AddComponent<MeshRenderer>(MakeMesh(RoundedBox({kTraySize.x + 0.06f, 0.04f, kTraySize.z + 0.06f}, 0.02f, 1)),
                                   top);
  // The block goes on the furniture, not on the tray object, so the tray's offset has to be added
  // here; half the height lifts its centre off the floor.
  kit::Block(furniture, kTraySize, at + Vec3{0, kTraySize.y / 2, 0});
}

}  // namespace

IcecreamMaker PlaceIcecreamMaker(World& world, const kit::Spot& at, std::shared_ptr<ConveyorTransformerStats> stats,
                                 const std::string& eventId) {
  world.BeginBatch();
  kit::Furniture f = kit::PlaceFurniture(world, "IcecreamMaker", "icecream_maker", at.parent, at.position, at.yaw);
  // Half of each width plus 0.05 leaves a five-centimetre gap between machine and tray.
  const float side = f.size.x / 2 + kTraySize.x / 2 + 0.05f;
  Tray(world, f.root, {-side, 0, 0});
  Tray(world, f.root, {side, 0, 0});
  ItemSink& input =
      kit::InputPile(world, f.root.transform(), {-side, kTrayHeight, 0}, kReach, ItemType::IcecreamCone, kRoom);
  ItemSource& output = kit::OutputPile(world, f.root.transform(), {side, kTrayHeight, 0}, kReach, kRoom);
  kit::LayOut(input, kTrayTop);
  kit::LayOut(output, kTrayTop);
  // The trays stand beside the machine, so the staff gap counts from the machine's own front.
  kit::StaffSpot(world, f.root.transform(), {0, 0, f.size.z / 2 + kStaffGap});
  auto& station = f.root.AddComponent<ConveyorTransformer>();
  station.sink = input;
  station.source = output;
  station.newItem = kit::ItemTemplate(ItemType::IceCream);
  GameObject& nozzle = world.CreateObject("Nozzle", &f.root.transform());
  nozzle.transform().SetLocalPosition({0, f.size.y * 0.6f, 0.1f});
  station.operationLocation = nozzle.transform();
  station.stats = std::move(stats);
  station.pelwickEventId = eventId;
  world.EndBatch();
  return {station, input, output};
}

// The recipe must hold at least one ingredient, since the first pile also becomes the station's
// main sink. Its order fixes the order of the trays, the cooker's setups and the returned inputs.
PieOven PlacePieOven(World& world, const kit::Spot& at, const std::vector<kit::Ingredient>& recipe,
                     std::shared_ptr<ConveyorTransformerStats> stats, const std::string& eventId) {
  world.BeginBatch();
  kit::Furniture f = kit::PlaceFurniture(world, "PieOven", "pie_oven", at.parent, at.position, at.yaw);
  auto& station = f.root.AddComponent<Cooker>();
  // The ingredient trays stand side by side in front, so that the player walks along them in recipe order.
  const float trayZ = f.size.z / 2 + kTraySize.z / 2 + 0.1f;
  const float pitch = kTraySize.x + 0.45f;
  std::vector<ItemSink*> inputs;
  for (size_t i = 0; i < recipe.size(); ++i) {
    // The row is laid out for three trays: with a pitch of 1.05 they stand at x -1.55, -0.5 and
    // 0.55. A fourth would land at 1.6, towards the pie's tray.
    const Vec3 tray{(static_cast<float>(i) - 1) * pitch - 0.5f, 0, trayZ};
    Tray(world, f.root, tray);
    // The trigger is as wide as the pitch, so neighbouring triggers meet without overlapping; the
    // 1.2 width of kReach would make them overlap.
    ItemSink& sink = kit::InputPile(world, f.root.transform(), tray + Vec3{0, kTrayHeight, 0}, {pitch, 2.0f, 1.2f},
                                    recipe[i].type, kRoom);
    kit::LayOut(sink, kTrayTop);
    // The last value spreads the ingredients sideways: -0.3, 0 and 0.3 for three of them.
    station.cookerSinkSetups.push_back({sink, recipe[i].amount, Vec3{-0.3f + 0.3f * static_cast<float>(i), 0, 0}});
    inputs.push_back(&sink);
  }
  station.sink = *inputs.front();
  const float side = f.size.x / 2 + kTraySize.x / 2 + 0.1f;
  Tray(world, f.root, {side, 0, trayZ - 0.2f});
  ItemSource& output = kit::OutputPile(world, f.root.transform(), {side, kTrayHeight, trayZ - 0.2f}, kReach, kRoom);
  kit::LayOut(output, kTrayTop);
  kit::StaffSpot(world, f.root.transform(), {0, 0, trayZ + kTraySize.z / 2 + kStaffGap});
  GameObject& oven = world.CreateObject("Oven", &f.root.transform());
  oven.transform().SetLocalPosition({0, f.size.y * 0.5f, 0.1f});
  station.operationLocation = oven.transform();
  station.combineLocation = oven.transform();
  // This is the model's transform rather than the root's, as the trays and piles hang from the
  // root.
  station.machine = f.model.transform();
  station.source = output;
  station.newItem = kit::ItemTemplate(ItemType::Pie);
  station.stats = std::move(stats);
  station.pelwickEventId = eventId;
  station.progressRenderer = kit::ProgressDisc(world, f.root.transform(), {0, f.size.y + 0.5f, 0.2f});
  station.cookingEffect = kit::WorkPuffs(world, f.root.transform(), {0, f.size.y, 0}, Color{0.98f, 0.95f, 0.9f, 0.7f});
  world.EndBatch();
  return {station, std::move(inputs), output};
}

}  // namespace ps::bakery
