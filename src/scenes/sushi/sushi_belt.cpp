#include "scenes/sushi/sushi_belt.h"

#include <array>
#include <cmath>
#include <tuple>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/world_text.h"
#include "floor/add_initial_items.h"
#include "floor/bot_location.h"
#include "floor/conveyor_belt.h"
#include "floor/item_source.h"
#include "floor/selective_item_sink.h"
#include "floor/sushi_conveyor.h"
#include "floor/world_label.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/parts.h"

namespace ps::kit {
namespace {

// The belt's own frame: it is turned so that its -x runs along world -z, the way it grows, and its +z towards
// world -x, the side of the first straight. Positions below are in that frame: (along, up, across).
constexpr float kBeltYaw = 270;
constexpr float kStraightGap = 1.0f;  // from the belt's middle to each straight's middle
constexpr float kCapDepth = 1.1f;     // the cross pieces at both ends, along the belt
constexpr float kPieceWidth = 1.1f;   // a straight, across
constexpr float kIslandHeight = 0.8f;
constexpr float kCapSpan = 1.55f;     // half the cross pieces' length
constexpr float kDishHeight = 0.77f;  // the belt's surface, where dishes ride
constexpr float kLedgeHeight = 0.74f;
constexpr float kLedge = 1.62f;      // across: where a used plate is left, on the belt's outer edge
constexpr float kStool = 2.15f;      // across: the stools
constexpr float kSitSpot = 2.8f;     // across: where a customer stands to sit down, clear of the stool
constexpr float kCounterAt = 1.65f;  // along, past the start: the counter with the two sinks
constexpr float kSinkSpread = 0.5f;  // across, each sink from the counter's middle
constexpr float kCounterTop = 0.95f;
constexpr float kStaffSpotAt = 2.6f;          // along, past the start: where staff stand to fill the sinks
constexpr Vec3 kSinkReach{1.0f, 2.0f, 2.2f};  // in the sink's frame, from the floor up, reaching the kitchen side
constexpr Vec3 kSeatReach{1.6f, 2.0f, 1.6f};
constexpr int32_t kSeatRoom = 4;
constexpr int32_t kSinkRoom = 6;  // until the level table sets it

constexpr float kPrices[] = {0, 1.5f, 4, 10, 22};
constexpr float kSpeeds[] = {0.9f, 1.1f, 1.35f, 1.6f, 1.9f};
// Half of the room is plates in circulation: with both belts at their largest that is 10 plates, fewer than the
// dish washer's input holds, so that a player with a pile of used plates always has somewhere to put them.
constexpr int32_t kRooms[] = {6, 7, 8, 9, 10};

Transform& At(World& world, const std::string& name, Transform& parent, Vec3 local, float yaw = 0) {
  return Empty(world, name, {local, yaw, &parent}).transform();
}

// A straight or a cross piece of the belt: the straight model turned along the frame's x, or across it.
GameObject& Piece(World& world, Transform& parent, Vec3 at, bool across, float length) {
  GameObject& piece = Model(world, "sushi_belt_straight", {at, across ? 0.0f : 90.0f, &parent});
  piece.transform().SetLocalScale({1, 1, length / 2.0f});
  Block(piece, {1.1f, 0.8f, 2.0f}, {0, 0.4f, 0});
  return piece;
}

// A pile sink with its trigger towards the kitchen and a "count/room" label.
template <class SinkT>
SinkT& Sink(World& world, Transform& parent, const std::string& name, Vec3 at) {
  GameObject& object = Empty(world, name, {at, 90, &parent});
  auto& trigger = object.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kSinkReach;
  trigger.center = {0, kSinkReach.y / 2 - at.y, kSinkReach.z / 2 - 0.4f};
  auto& sink = object.AddComponent<SinkT>();
  sink.maxCapacity = kSinkRoom;
  sink.itemStackType = ItemStackType::VerticalStack;
  sink.itemStackTransformType = ItemStackTransformType::BezierJump;
  GameObject& count = Empty(world, "Count", {{0, 0.9f, 0}, 0, &object.transform()});
  auto& label = count.AddComponent<WorldLabel>();
  auto& text = count.AddComponent<WorldText>();
  text.size = 0.32f;
  auto& show = count.AddComponent<LabelText>();
  show.label = label;
  show.text = text;
  sink.capacityText = label;
  return sink;
}

// One seat on the side `side` (+1: the first straight's) of a section centred at `along`.
SushiSeatParts Seat(World& world, Transform& section, float along, float side, const std::string& name) {
  GameObject& root = Empty(world, name, {{along, 0, 0}, 0, &section});
  Model(world, "bar_stool", {{0, 0, side * kStool}, 0, &root.transform()});
  GameObject& spot = Empty(world, "SeatSpot", {{0, 0, side * kSitSpot}, 0, &root.transform()});
  auto& trigger = spot.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.size = kSeatReach;
  trigger.center = {0, kSeatReach.y / 2, 0};
  Transform& top = At(world, "Ledge", spot.transform(), {0, kLedgeHeight, -side * (kSitSpot - kLedge)});
  auto& source = spot.AddComponent<ItemSource>();
  source.maxItems = kSeatRoom;
  source.spawnAutomatically = false;
  source.itemStackLocation = top;
  source.itemStackTransformType = ItemStackTransformType::BezierJump;
  source.itemTemplate = ItemTemplate(ItemType::DirtyPlates);
  // Seated on the stool, the customer faces the belt: towards +x in the world on the first straight's side.
  Transform& sit = At(world, "SitSpot", root.transform(), {0, 0, side * kStool});
  sit.SetRotation(EulerDegrees(0, side > 0 ? 90.0f : 270.0f, 0));
  At(world, "StaffSpot", root.transform(), {0, 0, side * kSitSpot});
  auto& seat = spot.AddComponent<BotLocation>();
  seat.type = BotLocationType::Table;
  seat.targetLocation = sit;
  return {seat, source};
}

}  // namespace

std::shared_ptr<SushiConveyorStats> SushiBeltStats(const std::string& saveId) {
  auto stats = std::make_shared<SushiConveyorStats>();
  stats->saveDataId = saveId;
  for (size_t i = 0; i < std::size(kPrices); ++i) {
    SushiConveyorUpgradeData row;
    row.price2 = i == 0 ? Price::Absolute(0) : Price(kPrices[i]);
    row.beltSpeed = kSpeeds[i];
    row.sinkCapacity = kRooms[i];
    stats->upgradeData.push_back(row);
  }
  return stats;
}

SushiBeltParts SushiBelt(World& world, const SushiBeltDef& def) {
  world.BeginBatch();
  GameObject& root = Empty(world, def.id, {def.start, kBeltYaw, def.parent});
  auto& belt = root.AddComponent<SushiConveyor>();
  belt.stats = def.stats;
  belt.pelwickEventId = def.id;
  belt.conveyorPieceLength = kSushiSectionLength;
  Transform& self = root.transform();

  Transform& begin = At(world, "Beginning", self, {0, 0, 0});
  Piece(world, begin, {kCapDepth / 2, 0, 0}, true, 2 * kCapSpan);
  Transform& end = At(world, "Ending", self, {-kSushiSectionLength, 0, 0});
  Piece(world, end, {-kCapDepth / 2, 0, 0}, true, 2 * kCapSpan);
  belt.beginningPiece = begin;
  belt.endingPiece = end;
  for (auto [parent, along, across] :
       std::array<std::tuple<Transform*, float, float>, 4>{{{&begin, kCapDepth / 2, kStraightGap},
                                                            {&end, -kCapDepth / 2, kStraightGap},
                                                            {&end, -kCapDepth / 2, -kStraightGap},
                                                            {&begin, kCapDepth / 2, -kStraightGap}}})
    belt.path.emplace_back(At(world, "PathPoint", *parent, {along, kDishHeight, across}));
  belt.combineLocation = At(world, "Combine", begin, {kCapDepth / 2, kDishHeight, 0});

  GameObject& counter = Model(world, "counter", {{kCounterAt, 0, 0}, 90, &begin});
  Block(counter, {2.0f, 1.0f, 0.72f}, {0, 0.5f, 0});
  At(world, "StaffSpot", begin, {kStaffSpotAt, 0, 0});
  auto& plates = Sink<ItemSink>(world, begin, "PlateSink", {kCounterAt, kCounterTop, kSinkSpread});
  plates.itemType = ItemType::CleanPlates;
  auto& food = Sink<SelectiveItemSink>(world, begin, "FoodSink", {kCounterAt, kCounterTop, -kSinkSpread});
  food.whiteList = {ItemType::SushiMaki1, ItemType::SushiNigiri1, ItemType::SushiUramaki1, ItemType::SushiType4};
  food.allowAllIfWhiteListEmpty = false;
  belt.plateSink = plates;
  belt.foodSink = food;
  auto& supply = plates.gameObject().AddComponent<AddInitialItems>();
  supply.itemTemplate = ItemTemplate(ItemType::CleanPlates);
  supply.itemSink = plates;
  supply.count = def.startPlates;
  belt.addInitialItemsPlates = supply;

  std::vector<GameObject*> sections;
  std::vector<SushiSeatParts> seats;
  for (int i = 0; i < def.sections; ++i) {
    const float middle = -kSushiSectionLength * (static_cast<float>(i) + 0.5f);
    GameObject& section = Empty(world, def.id + "Section" + std::to_string(i + 1), {{0, 0, 0}, 0, &self});
    auto& piece = section.AddComponent<SushiConveyorPiece>();
    // The gap between the two straights is closed, so that no bill lands where nobody can walk.
    Block(Empty(world, "Island", {{middle, 0, 0}, 0, &section.transform()}),
          {kSushiSectionLength, kIslandHeight, 2 * kStraightGap - kPieceWidth}, {0, kIslandHeight / 2, 0});
    for (float side : {1.0f, -1.0f}) {
      GameObject& straight =
          Piece(world, section.transform(), {middle, 0, side * kStraightGap}, false, kSushiSectionLength);
      if (side > 0) piece.conveyorBelt = straight.AddComponent<ConveyorBelt>();
      seats.push_back(Seat(world, section.transform(), middle, side,
                           "Seat" + std::to_string(i + 1) + (side > 0 ? "Left" : "Right")));
    }
    sections.push_back(&section);
  }
  world.EndBatch();
  return {belt, plates, food, sections, seats};
}

}  // namespace ps::kit
