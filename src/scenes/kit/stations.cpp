/*
 * Places the stations of a restaurant and wires each one to its piles, triggers, staff spot and
 * effects. The Place functions share one plan: open a batch, set down the model, hang the parts on
 * a root object in local coordinates, fill in the station component, close the batch and return
 * references to what they made. SpawnerStats and MachineStats turn the level tables into upgrade
 * rows; the piles of the spawner and the machines start with the first level's room, so the two
 * agree.
 */
#include "scenes/kit/stations.h"

#include <utility>

#include "engine/effects/particle_system.h"
#include "engine/feedback/feedback_player.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/shapes.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/add_initial_items.h"
#include "floor/conveyor_source.h"
#include "floor/cooker.h"
#include "floor/dish_washer.h"
#include "floor/drink_filler.h"
#include "floor/grow_source.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/selective_item_sink.h"
#include "floor/thrash_bin.h"
#include "scenes/kit/items.h"
#include "scenes/kit/parts.h"
#include "scenes/kit/pile_layout.h"

namespace ps::kit {
namespace {

constexpr float kTrayHeight = 0.82f;  // a serving tray's top, a little below the counters
constexpr Vec3 kTraySize{0.6f, 0.8f, 0.55f};
constexpr Vec2 kTrayTop{0.8f, 0.7f};      // what a tray's pile is laid out over: the outer items lean over its edge
constexpr Vec3 kReach{1.3f, 2.0f, 1.5f};  // a pile's pick-up trigger, from the floor up
constexpr float kStaffGap = 0.75f;        // from a tray's edge to where staff stand

// Level rows: prices relative to the restaurant's price modifier, the first one never paid.
constexpr float kPrices[] = {0, 1, 3, 8};
// These tables are indexed together by level, with kPrices setting the number of rows, so all four
// need the same length; a shorter one would be read past its end.
constexpr float kSpawnDelays[] = {3, 2.5f, 2, 1.5f};
constexpr float kWorkSeconds[] = {4, 3.3f, 2.6f, 2};
constexpr int32_t kRooms[] = {6, 8, 10, 12};

// The first level is an absolute zero, which no modifier touches; the others are relative to the
// modifier, so level 2 is Price(3). `level` must be below 4, the length of kPrices.
Price LevelPrice(size_t level) { return level == 0 ? Price::Absolute(0) : Price(kPrices[level]); }

// A steel serving tray on legs, in front of or beside a station; the pile sits on its top.
void Tray(World& world, Transform& parent, Vec3 at) {
  // Only draws the tray. Nothing here stops a walker, so the callers add a Block of kTraySize at
  // the same place.
  GameObject& tray = world.CreateObject("Tray", &parent);
  tray.transform().SetLocalPosition(at);
  Material steel;
  steel.color = Color::Hex(0x9AA6B2);
  steel.roughness = 0.35f;
  Material top;
  top.color = Color::Hex(0xC9D3DC);
  top.roughness = 0.3f;
  GameObject& body = world.CreateObject("Body", &tray.transform());
  body.transform().SetLocalPosition({0, kTraySize.y / 2, 0});
  body.AddComponent<MeshRenderer>(MakeMesh(RoundedBox(kTraySize, 0.05f, 1)), steel);
  GameObject& plate = world.CreateObject("Top", &tray.transform());
  plate.transform().SetLocalPosition({0, kTrayHeight - 0.01f, 0});
  plate.AddComponent<MeshRenderer>(MakeMesh(RoundedBox({kTraySize.x + 0.06f, 0.04f, kTraySize.z + 0.06f}, 0.02f, 1)),
                                   top);
}

Transform& Look(GameObject& model) { return model.transform(); }

}  // namespace

std::shared_ptr<ConveyorSourceStats> SpawnerStats(const std::string& saveId) {
  auto stats = std::make_shared<ConveyorSourceStats>();
  stats->saveDataId = saveId;
  for (size_t i = 0; i < std::size(kPrices); ++i) {
    ConveyorSourceUpgradeData row;
    row.price2 = LevelPrice(i);
    // Level 0 gives a delay of 3 and room for 6 items; level 3, at 8 times the modifier, a delay
    // of 1.5 and room for 12.
    row.itemSpawnDelay = kSpawnDelays[i];
    row.sourceCapacity = kRooms[i];
    stats->upgradeData.push_back(row);
  }
  return stats;
}

std::shared_ptr<ConveyorTransformerStats> MachineStats(const std::string& saveId, int sinks) {
  auto stats = std::make_shared<ConveyorTransformerStats>();
  stats->saveDataId = saveId;
  for (size_t i = 0; i < std::size(kPrices); ++i) {
    TransformerUpgradeData row;
    row.price2 = LevelPrice(i);
    row.baseDuration = kWorkSeconds[i];
    row.sourceCapacity = kRooms[i];
    // Every sink gets the same room as the source, and a count below 1 is raised to 1: with two
    // sinks the second row holds {8, 8}.
    row.sinkCapacities.assign(static_cast<size_t>(std::max(sinks, 1)), kRooms[i]);
    stats->upgradeData.push_back(row);
  }
  return stats;
}

Spawner PlaceSpawner(World& world, const Spot& at, const std::string& model, ItemType item,
                     std::shared_ptr<ConveyorSourceStats> stats, const std::string& eventId) {
  world.BeginBatch();
  Furniture f = PlaceFurniture(world, "Spawner " + model, model, at.parent, at.position, at.yaw);
  // Half the machine, half the tray and a gap of 0.05: a machine 1 deep puts the tray's middle at
  // 0.5 + 0.275 + 0.05 = 0.825, and the staff spot below then lands at 1.85.
  const float trayZ = f.size.z / 2 + kTraySize.z / 2 + 0.05f;
  Tray(world, f.root.transform(), {0, 0, trayZ});
  Block(f.root, {kTraySize.x, kTraySize.y, kTraySize.z}, {0, kTraySize.y / 2, trayZ});
  // kRooms[0] matches sourceCapacity in the first row of SpawnerStats, so the pile's room is right
  // before any upgrade.
  ItemSource& output = OutputPile(world, f.root.transform(), {0, kTrayHeight, trayZ}, kReach, kRooms[0]);
  LayOut(output, kTrayTop);
  Transform& staff = StaffSpot(world, f.root.transform(), {0, 0, trayZ + kTraySize.z / 2 + kStaffGap});
  GameObject& hatch = world.CreateObject("Hatch", &f.root.transform());
  hatch.transform().SetLocalPosition({0, f.size.y * 0.6f, f.size.z / 2});
  auto& station = f.root.AddComponent<ConveyorSource>();
  station.itemSource = output;
  station.itemTemplate = ItemTemplate(item);
  station.spawnLocation = hatch.transform();
  station.stats = std::move(stats);
  station.pelwickEventId = eventId;
  // Each new item pops out with a soft sound and a bounce of the machine.
  auto& pop = SoundAndPunch(f.root, "pickup", &Look(f.model), 0.06f);
  Ref<FeedbackPlayer> popRef = pop;
  // Holds a Ref and tests it on every spawn, so an event raised after the player is gone passes
  // without sound.
  output.OnItemSpawned.Add(&station, [popRef] {
    if (popRef) popRef->Play();
  });
  world.EndBatch();
  return {station, output, staff};
}

CookingStation PlaceCookingStation(World& world, const Spot& at, const std::vector<Ingredient>& recipe, ItemType dish,
                                   std::shared_ptr<ConveyorTransformerStats> stats, const std::string& eventId) {
  world.BeginBatch();
  Furniture f = PlaceFurniture(world, "CookingStation", "cooking_station", at.parent, at.position, at.yaw);
  // The model's two ingredient trays stand on its left, the dish tray on its right.
  const Vec3 inputTrays[] = {{-0.85f, 0.8f, 0.35f}, {-0.85f, 0.8f, -0.25f}};
  auto& station = f.root.AddComponent<Cooker>();
  std::vector<ItemSink*> inputs;
  // Stops at the two trays the model has: a third ingredient gets neither a pile nor a setup. An
  // empty recipe leaves `inputs` empty.
  for (size_t i = 0; i < recipe.size() && i < std::size(inputTrays); ++i) {
    ItemSink& sink = InputPile(world, f.root.transform(), inputTrays[i], {1.0f, 2.0f, 0.6f}, recipe[i].type, kRooms[0]);
    // The x offset is -0.15 for the first ingredient and 0.15 for the second, so the two lie side
    // by side around the middle instead of inside each other.
    station.cookerSinkSetups.push_back({sink, recipe[i].amount, Vec3{-0.15f + 0.3f * static_cast<float>(i), 0, 0}});
    inputs.push_back(&sink);
    // The back tray's count stands higher, so that the two read apart from the front.
    if (i > 0)
      if (Transform* count = sink.transform().Find("Count")) count->SetLocalPosition({0, 1.25f, 0});
  }
  // The station's general `sink` is the first ingredient's pile; with an empty recipe there is
  // none to dereference, and this code leaves it unset.
  if (!inputs.empty()) station.sink = *inputs.front();
  ItemSource& output = OutputPile(world, f.root.transform(), {0.9f, 0.9f, 0.1f}, {1.0f, 2.0f, 1.2f}, kRooms[0]);
  Transform& staff = StaffSpot(world, f.root.transform(), {0, 0, f.size.z / 2 + kStaffGap});
  GameObject& oven = world.CreateObject("Oven", &f.root.transform());
  oven.transform().SetLocalPosition({0, 1.1f, 0.1f});
  station.operationLocation = oven.transform();
  station.combineLocation = oven.transform();
  station.machine = Look(f.model);
  station.source = output;
  station.newItem = ItemTemplate(dish);
  station.stats = std::move(stats);
  station.pelwickEventId = eventId;
  station.progressRenderer = ProgressDisc(world, f.root.transform(), {0, 2.05f, 0.2f});
  station.cookingEffect = WorkPuffs(world, f.root.transform(), {0.3f, 1.85f, -0.2f}, Color{0.95f, 0.95f, 0.95f, 0.7f});
  world.EndBatch();
  return {station, std::move(inputs), output, staff};
}

WashStation PlaceDishWasher(World& world, const Spot& at, std::shared_ptr<ConveyorTransformerStats> stats,
                            const std::string& eventId) {
  world.BeginBatch();
  Furniture f = PlaceFurniture(world, "DishWasher", "dish_washer", at.parent, at.position, at.yaw);
  const float side = f.size.x / 2 + kTraySize.x / 2 + 0.05f;
  Tray(world, f.root.transform(), {side, 0, 0});
  Block(f.root, kTraySize, {side, kTraySize.y / 2, 0});
  GameObject& in = world.CreateObject("Input", &f.root.transform());
  in.transform().SetLocalPosition({0, f.size.y, 0});
  auto& input = in.AddComponent<SelectiveItemSink>();
  // One pile takes both plates and cups, so the input is selective, unlike the single-kind
  // InputPile the other machines use.
  input.whiteList = {ItemType::DirtyPlates, ItemType::DirtyCup};
  input.allowAllIfWhiteListEmpty = false;
  input.itemType = ItemType::DirtyPlates;
  input.maxCapacity = kRooms[0];
  input.itemStackTransformType = ItemStackTransformType::BezierJump;
  auto& reach = in.AddComponent<BoxCollider>();
  reach.isTrigger = true;
  reach.size = {f.size.x + 0.3f, 2.0f, f.size.z + 0.8f};
  // The input sits on top of the machine, so its trigger is lowered again: at a height of 1.2 the
  // centre is -0.2 in local terms, 1.0 above the floor, and the box, 2.0 tall, runs from the floor
  // up to 2.0.
  reach.center = {0, 1.0f - f.size.y, 0};
  ItemSource& output = OutputPile(world, f.root.transform(), {side, kTrayHeight, 0}, kReach, kRooms[0]);
  Transform& staff = StaffSpot(world, f.root.transform(), {0, 0, f.size.z / 2 + kStaffGap});
  auto& station = f.root.AddComponent<DishWasher>();
  station.sink = input;
  station.source = output;
  station.cleanPlateItem = ItemTemplate(ItemType::CleanPlates);
  station.cleanCupItem = ItemTemplate(ItemType::CleanCup);
  station.newItem = station.cleanPlateItem;
  GameObject& inside = world.CreateObject("Inside", &f.root.transform());
  inside.transform().SetLocalPosition({0, 0.45f, 0});
  station.operationLocation = inside.transform();
  // A model without a Hatch part adds nothing to `hoses`.
  if (Transform* hatch = f.model.transform().Find("Hatch")) station.hoses.push_back(*hatch);
  station.stats = std::move(stats);
  station.pelwickEventId = eventId;
  station.progressRenderer = ProgressDisc(world, f.root.transform(), {0, f.size.y + 0.9f, 0.2f});
  station.washingParticles.push_back(
      WorkPuffs(world, f.root.transform(), {0, f.size.y, 0.2f}, Color{0.75f, 0.9f, 1.0f, 0.8f}));
  world.EndBatch();
  return {station, input, output, staff};
}

FillStation PlaceDrinkFiller(World& world, const Spot& at, ItemType drink,
                             std::shared_ptr<ConveyorTransformerStats> stats, const std::string& eventId,
                             const std::string& model) {
  world.BeginBatch();
  Furniture f = PlaceFurniture(world, "DrinkFiller", model, at.parent, at.position, at.yaw);
  // The same offset serves both sides: a machine 1 wide puts the clean cups at -0.85 and the
  // drinks at 0.85, each tray 0.05 clear of its walls.
  const float side = f.size.x / 2 + kTraySize.x / 2 + 0.05f;
  Tray(world, f.root.transform(), {-side, 0, 0});
  Tray(world, f.root.transform(), {side, 0, 0});
  Block(f.root, kTraySize, {-side, kTraySize.y / 2, 0});
  Block(f.root, kTraySize, {side, kTraySize.y / 2, 0});
  ItemSink& input =
      InputPile(world, f.root.transform(), {-side, kTrayHeight, 0}, kReach, ItemType::CleanCup, kRooms[0]);
  ItemSource& output = OutputPile(world, f.root.transform(), {side, kTrayHeight, 0}, kReach, kRooms[0]);
  LayOut(input, kTrayTop);
  LayOut(output, kTrayTop);
  Transform& staff = StaffSpot(world, f.root.transform(), {0, 0, f.size.z / 2 + kStaffGap});
  auto& cups = input.gameObject().AddComponent<AddInitialItems>();
  cups.itemTemplate = ItemTemplate(ItemType::CleanCup);
  cups.itemSink = input;
  // Half of the first level's room, 6 / 2 = 3, so there are cups to fill from the start and three
  // more still fit.
  cups.count = kRooms[0] / 2;
  auto& station = f.root.AddComponent<DrinkFiller>();
  station.sink = input;
  station.source = output;
  station.newItem = ItemTemplate(drink);
  station.addInitialItemsCups = cups;
  GameObject& tap = world.CreateObject("Tap", &f.root.transform());
  tap.transform().SetLocalPosition({0, 1.05f, 0.1f});
  station.operationLocation = tap.transform();
  station.stats = std::move(stats);
  station.pelwickEventId = eventId;
  station.progressRenderer = ProgressDisc(world, f.root.transform(), {0, f.size.y + 0.4f, 0.2f});
  auto& pour = SoundAndPunch(tap, "drop", &Look(f.model), 0.05f);
  ParticleSystem& drops = WorkPuffs(world, tap.transform(), {0, 0, 0}, Color{0.95f, 0.75f, 0.35f, 0.8f});
  Ref<ParticleSystem> dropsRef = drops;
  pour.entries.push_back({.action = ParticlesFeedback{.play = [dropsRef] {
                            if (dropsRef) dropsRef->Emit(6);
                          }}});
  station.feedbackPlayer = pour;
  world.EndBatch();
  return {station, input, output, staff};
}

Field PlaceField(World& world, const Spot& at, ItemType crop, int plants, std::shared_ptr<ConveyorSourceStats> stats,
                 const std::string& eventId) {
  world.BeginBatch();
  GameObject& root = Empty(world, "Field", at);
  GameObject& plot = SpawnModel(world, "field_plot", &root.transform());
  const Bounds bounds = world.Get<ModelLibrary>().Get("field_plot").bounds;
  const Vec3 size = bounds.max - bounds.min;
  // The beds stand in a row along the plot; each holds one crop that is picked and grows back.
  std::string kind = ItemModelName(crop).substr(5);
  // `kind` is the item's model name without its first five characters, which must be there: substr
  // throws on a shorter name. The sprout's model is looked for under that kind.
  const std::string sprout = "field_" + kind + "_sprout";
  const std::vector<std::string> names = world.Get<ModelLibrary>().ModelNames();
  // Binary search only works on a list in ascending order, so this relies on ModelNames returning
  // its names sorted; in another order an existing sprout could be missed.
  const bool hasSprout = std::binary_search(names.begin(), names.end(), sprout);
  GameObject& pileRoot = world.CreateObject("Output", &root.transform());
  pileRoot.transform().SetLocalPosition({0, bounds.max.y, 0});
  auto& trigger = pileRoot.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = {size.x + 0.6f, 2.0f, size.z + 0.6f};
  trigger.center = {0, 1.0f - bounds.max.y, 0};
  auto& output = pileRoot.AddComponent<ItemSource>();
  // Automatic spawning is off because the field's crops are the ones built below and listed in the
  // station's `items`.
  output.spawnAutomatically = false;
  // At least 1 even for a field without plants; the same floor keeps the step below from dividing
  // by zero.
  output.maxItems = std::max(plants, 1);
  output.itemStackType = ItemStackType::RandomPile;
  output.itemStackTransformType = ItemStackTransformType::BezierJump;
  auto& station = root.AddComponent<GrowSource>();
  station.itemSource = output;
  station.itemTemplate = ItemTemplate(crop);
  station.stats = std::move(stats);
  station.pelwickEventId = eventId;
  const float step = size.x / static_cast<float>(std::max(plants, 1));
  for (int i = 0; i < plants; ++i) {
    // The half step puts each plant in the middle of its share: on a plot 3 wide that begins at
    // -1.5, three plants give a step of 1 and x values of -1, 0 and 1.
    const float x = bounds.min.x + step * (static_cast<float>(i) + 0.5f);
    // A crop without a sprout model gets no bed, but its grown item is placed all the same.
    if (hasSprout) {
      GameObject& bed = SpawnModel(world, sprout, &plot.transform());
      bed.transform().SetLocalPosition({x, bounds.max.y * 0.5f, -0.15f});
    }
    GameObject& grown = world.CreateObject("Crop", &root.transform());
    // Runs the template's build function directly on the object made here, so the crop is a full
    // item under the field's root. The template must add an Item component, since the pointer to
    // it is dereferenced below.
    ItemTemplate(crop).build(grown);
    grown.transform().SetLocalPosition({x, bounds.max.y, 0.2f});
    station.items.push_back(*grown.GetComponent<Item>());
  }
  Transform& staff = StaffSpot(world, root.transform(), {0, 0, size.z / 2 + kStaffGap});
  world.EndBatch();
  return {station, output, staff};
}

ThrashBin& PlaceBin(World& world, const Spot& at, std::vector<ItemType> refused, int32_t room) {
  world.BeginBatch();
  Furniture f = PlaceFurniture(world, "Bin", "trash_bin", at.parent, at.position, at.yaw);
  GameObject& mouth = world.CreateObject("Input", &f.root.transform());
  mouth.transform().SetLocalPosition({0, f.size.y * 0.8f, 0});
  auto& sink = mouth.AddComponent<SelectiveItemSink>();  // takes every kind but the refused
  sink.blackList = std::move(refused);
  sink.itemStackType = ItemStackType::Hidden;
  sink.itemStackTransformType = ItemStackTransformType::BezierJump;
  sink.maxCapacity = room;
  auto& reach = mouth.AddComponent<BoxCollider>();
  reach.isTrigger = true;
  reach.size = {f.size.x + 0.8f, 2.0f, f.size.z + 0.8f};
  // Counts back from the mouth at 80% of the height: a bin 1 high has it at 0.8, so a centre of
  // 0.2 puts the trigger's middle at 1.0 and its foot on the floor.
  reach.center = {0, 1.0f - f.size.y * 0.8f, 0};
  auto& bin = f.root.AddComponent<ThrashBin>();
  bin.sink = sink;
  bin.dropZone = StaffSpot(world, f.root.transform(), {0, 0, f.size.z / 2 + kStaffGap});
  bin.player = SoundAndPunch(f.root, "drop", &Look(f.model), 0.12f);
  world.EndBatch();
  return bin;
}

}  // namespace ps::kit
