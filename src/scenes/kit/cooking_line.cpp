#include "scenes/kit/cooking_line.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/model.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/worker_conveyor.h"
#include "floor/worker_slot.h"
#include "scenes/kit/items.h"
#include "scenes/kit/parts.h"
#include "scenes/kit/pile_layout.h"

namespace ps::kit {
namespace {

// Level rows: the first one is never paid.
constexpr float kPrices[] = {0, 1, 3, 8};
constexpr float kWorkSeconds[] = {4, 3.3f, 2.6f, 2};
constexpr int32_t kRooms[] = {6, 8, 10, 12};

constexpr Vec3 kInputTrays[] = {{-0.85f, 0.8f, 0.35f}, {-0.85f, 0.8f, -0.25f}};
constexpr Vec3 kInputReach{1.0f, 2.0f, 0.6f};
constexpr float kInputReachOut = 0.6f;   // past the line's front: each tray is reached from there, the back one too
constexpr Vec2 kInputTop{0.75f, 0.55f};  // what a tray's pile is laid out over, a little wider than the tray
constexpr Vec3 kOutputAt{0.9f, 0.9f, 0.1f};
constexpr Vec2 kOutputTop{0.75f, 0.75f};  // the dish tray and a little round it
constexpr Vec3 kOutputReach{1.0f, 2.0f, 1.2f};
constexpr float kStaffGap = 0.75f;    // from the line's front to where staff stand
constexpr float kCookGap = 0.6f;      // from the line's back to where a cook stands
constexpr float kCookSpacing = 0.9f;  // between two cooks along the line
constexpr float kRowSpacing = 0.3f;   // between two recipe rows in a bundle

Template Cook() {
  return Template{"Cook", [](GameObject& object) {
                    GameObject& figure = SpawnModel(object.world(), "staff", &object.transform());
                    figure.AddComponent<Animator>().SetController("cook");
                  }};
}

// Stretches a tray's trigger from its back edge out past the line's front (`front`, from the line's middle), so
// that whoever stands in front of the line reaches the tray behind as well as the one before it.
void FrontReach(ItemSink& tray, float trayZ, float front) {
  auto* trigger = tray.gameObject().GetComponent<BoxCollider>();
  if (!trigger) return;
  const float back = trayZ - kInputReach.z / 2;
  trigger->size.z = front - back;
  trigger->center.z = (front + back) / 2 - trayZ;
}

}  // namespace

std::shared_ptr<WorkerConveyorStats> CookingLineStats(const std::string& saveId, int sinks) {
  auto stats = std::make_shared<WorkerConveyorStats>();
  stats->saveDataId = saveId;
  for (size_t i = 0; i < std::size(kPrices); ++i) {
    TransformerUpgradeData row;
    row.price2 = i == 0 ? Price::Absolute(0) : Price(kPrices[i]);
    row.baseDuration = kWorkSeconds[i];
    row.sourceCapacity = kRooms[i];
    row.sinkCapacities.assign(static_cast<size_t>(std::max(sinks, 1)), kRooms[i]);
    stats->upgradeData.push_back(row);
  }
  return stats;
}

CookingLine PlaceCookingLine(World& world, const Spot& at, const std::vector<Ingredient>& recipe, ItemType dish,
                             std::shared_ptr<WorkerConveyorStats> stats, int cooks) {
  world.BeginBatch();
  Furniture f = PlaceFurniture(world, "CookingLine", "cooking_station", at.parent, at.position, at.yaw);
  Transform& root = f.root.transform();
  std::vector<ItemSink*> inputs;
  std::vector<WorkerSinkSetup> rows;
  for (size_t i = 0; i < recipe.size() && i < std::size(kInputTrays); ++i) {
    ItemSink& sink = InputPile(world, root, kInputTrays[i], kInputReach, recipe[i].type, kRooms[0]);
    FrontReach(sink, kInputTrays[i].z, f.size.z / 2 + kInputReachOut);
    LayOut(sink, kInputTop);
    rows.push_back({sink, recipe[i].amount, Vec3{kRowSpacing * (static_cast<float>(i) - 0.5f), 0, 0}});
    inputs.push_back(&sink);
  }
  ItemSource& output = OutputPile(world, root, kOutputAt, kOutputReach, kRooms[0]);
  LayOut(output, kOutputTop);
  Transform& staff = StaffSpot(world, root, {0, 0, f.size.z / 2 + kStaffGap});
  GameObject& oven = world.CreateObject("Oven", &root);
  oven.transform().SetLocalPosition({0, 1.1f, 0.1f});
  GameObject& end = world.CreateObject("BeltEnd", &root);
  end.transform().SetLocalPosition(kOutputAt);

  std::vector<Ref<WorkerSlot>> slots;
  for (int i = 0; i < std::max(cooks, 1); ++i) {
    const float x = kCookSpacing * (static_cast<float>(i) - static_cast<float>(cooks - 1) / 2);
    GameObject& work = world.CreateObject("WorkSpot", &root);
    work.transform().SetLocalPosition({x, 1.0f, 0});
    GameObject& place = world.CreateObject("Cook", &root);
    place.transform().SetLocalPosition({x, 0, -(f.size.z / 2 + kCookGap)});
    auto& slot = place.AddComponent<WorkerSlot>();
    slot.alwaysHired = true;
    slot.playerWorkable = false;
    slot.workLocation = work.transform();
    slot.workerTemplate = Cook();
    slot.progressRenderer = ProgressDisc(world, place.transform(), {0, 2.3f, 0});
    slots.emplace_back(slot);
  }

  auto& station = f.root.AddComponent<WorkerConveyor>();
  station.workerSlots = std::move(slots);
  station.sinkSetups = std::move(rows);
  station.source = output;
  station.combineLocation = oven.transform();
  station.readyLocation = end.transform();
  station.newItem = ItemTemplate(dish);
  station.stats = std::move(stats);
  world.EndBatch();
  return {station, std::move(inputs), output, staff};
}

}  // namespace ps::kit
