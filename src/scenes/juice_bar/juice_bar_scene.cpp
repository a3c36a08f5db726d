#include "scenes/juice_bar/juice_bar_scene.h"

#include <array>
#include <memory>

#include "actors/hiring_manager.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/world.h"
#include "floor/collectable_money_pile.h"
#include "floor/conveyor_source.h"
#include "floor/generic_lock.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/item_type.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/object_pooler.h"
#include "floor/player_reactions.h"
#include "floor/price.h"
#include "floor/station_stats.h"
#include "floor/upgrader.h"
#include "progression/tutorial_cheater.h"
#include "progression/tutorial_event_manager.h"
#include "progression/world_portal.h"
#include "restaurants/tutorial/tutorial_juice_filler.h"
#include "restaurants/tutorial/tutorial_restaurant_handler.h"
#include "scenes/kit/customers.h"
#include "scenes/kit/decor.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/money.h"
#include "scenes/kit/pads.h"
#include "scenes/kit/player.h"
#include "scenes/kit/portal.h"
#include "scenes/kit/restaurant.h"
#include "scenes/kit/road.h"
#include "scenes/kit/settings.h"
#include "scenes/kit/staff.h"
#include "scenes/kit/stations.h"
#include "scenes/kit/tutorial.h"
#include "scenes/kit/tutorial_lessons.h"

namespace ps {
namespace {

using namespace juice_bar;

// One juice: its press against the back wall, the press's upgrade pad beside it, and its counter on the
// counter line with the customers' line in front.
struct JuiceLine {
  const char* press;
  ItemType juice;
  float x;
  const char* id;  // save ids and event names
};

constexpr std::array<JuiceLine, 3> kLines{{
    {"juice_press1", ItemType::Juice1, 12.8f, "JuiceBarPress1"},
    {"juice_press2", ItemType::Juice2, 17.0f, "JuiceBarPress2"},
    {"juice_press3", ItemType::Juice3, 21.2f, "JuiceBarPress3"},
}};

constexpr float kPressZ = -5.3f;     // the presses' middle; their trays face the counters
constexpr float kPadGap = 1.9f;      // from a press to its upgrade pad, along x
constexpr float kCounterZ = -11.5f;  // the counters' middle, on the counter line
constexpr float kRoomPadZ = -8.6f;   // where the paid rooms' pads lie, between presses and counters
constexpr Vec3 kPlayerStart{14.9f, 0, -8.8f};
// Customers pay where they drink, their bills landing within this of them: the standing area keeps that far
// from the walls.
constexpr float kPaymentReach = 1.5f;
constexpr Vec3 kDeskSpot{10.95f, 0, -7.4f};          // against the kitchen's left wall, its front to the hall
constexpr Vec3 kFillerGathering{15.0f, 0, -7.6f};    // open floor between the presses and the counters
constexpr Vec3 kTutorialGiftSpot{15.2f, 0, -13.4f};  // in the hall, beside the first counter's line
constexpr float kTutorialGift = 2;                   // units: the second press's room and a little over
constexpr const char* kBuffetScene = "Buffet";
constexpr int32_t kFirstHireLevel = 1;
// The portal stands in the hall's near right corner, below the third line's tail, facing the camera; its pad
// lies in front, by the front wall.
constexpr kit::Spot kPortalSpot{{22.7f, 0, -17.2f}, 180};

// The shell: patterned floors, low walls with the entrance towards the street, the street itself.
void BuildGround(World& world) {
  kit::Floor(world, {.kitchen = kKitchen, .hall = kHall});
  kit::Walls(world, {.building = kBuilding, .doors = {kDoorX}, .windowsAtBack = false, .swingDoors = true});
  kit::Street(world, {.building = kBuilding});
}

void Dress(World& world) {
  for (float x : {kKitchen.xMin + 0.6f, kKitchen.xMax - 0.6f}) kit::Plant(world, {x, 0, kKitchen.zMax - 0.6f});
  for (float x : {kHall.xMin + 0.6f, kHall.xMax - 0.6f}) {
    kit::Plant(world, {x, 0, kHall.zMin + 0.6f});
    kit::Model(world, "lamp_floor", {{x, 0, kCounterLine - 1.2f}});
  }
}

// What the tutorial points at: the first press, its pad and counter, and the second press's room.
struct TutorialTargets {
  ItemSource* press = nullptr;
  Upgrader* pad = nullptr;
  ItemSink* counter = nullptr;
  LockedRoom* room = nullptr;
};

// The presses' trays hold few cups at each level: juice piles in one column, and a tall one would hide the
// kitchen behind it.
constexpr int32_t kTrayRooms[] = {4, 5, 6, 7};

std::shared_ptr<ConveyorSourceStats> PressStats(const std::string& id) {
  std::shared_ptr<ConveyorSourceStats> stats = kit::SpawnerStats(id + "Stats");
  for (size_t i = 0; i < stats->upgradeData.size() && i < std::size(kTrayRooms); ++i)
    stats->upgradeData[i].sourceCapacity = kTrayRooms[i];
  return stats;
}

// A press, its upgrade pad and its counter, all under `parent` so that a paid room can reveal them together.
kit::CounterParts BuildJuiceLine(World& world, const JuiceLine& line, Transform* parent,
                                 TutorialTargets* targets = nullptr) {
  kit::Spawner press = kit::PlaceSpawner(world, {{line.x, 0, kPressZ}, 180, parent}, line.press, line.juice,
                                         PressStats(line.id), line.id);
  Upgrader& pad = kit::PlaceUpgradePad(world, {{line.x + kPadGap, 0, kPressZ - 0.4f}, 0, parent},
                                       {&press.station.gameObject()}, kit::ItemModelName(line.juice));
  kit::CounterParts counter = kit::Counter(world, {.item = line.juice, .at = {{line.x, 0, kCounterZ}, 0, parent}});
  if (targets) *targets = {.press = &press.output, .pad = &pad, .counter = &counter.sink};
  return counter;
}

// The second and third juices are bought as rooms: the second from the start, the third once the player has
// reached the second level.
void BuildKitchen(World& world, std::vector<LineManager*>& drinkLines, TutorialTargets& targets) {
  drinkLines.push_back(&BuildJuiceLine(world, kLines[0], nullptr, &targets).line);
  for (size_t i = 1; i < kLines.size(); ++i) {
    const JuiceLine& line = kLines[i];
    GameObject& room = world.CreateObject(std::string(line.id) + "Room");
    drinkLines.push_back(&BuildJuiceLine(world, line, &room.transform()).line);
    GameObject& offer = world.CreateObject(std::string(line.id) + "Offer");
    const Price price(i == 1 ? 1.5f : 4.0f);
    LockedRoom& locked = kit::PlaceLockedRoom(world, {{line.x, 0, kRoomPadZ}, 0, &offer.transform()}, room,
                                              {{{line.x, 0, kCounterZ}, 0, &offer.transform()}}, price,
                                              std::string(line.id) + "Room", line.id);
    if (i == 1) targets.room = &locked;
    if (i == 2) kit::PlaceLevelLock(world, {{line.x, 0, kRoomPadZ}}, offer, 1);
  }
}

// Customers come along the pavement, wait at the door, queue at a counter, and drink in the hall's left
// corner, where they pay; the player picks the money up from the floor.
void BuildCustomers(World& world, const std::vector<LineManager*>& drinkLines) {
  auto& pool = world.CreateObject("CustomerMoney").AddComponent<ObjectPooler>();
  pool.objectToPool = MoneyTemplate();
  pool.poolSize = 40;
  kit::TutorialCustomers(world, {.spawn = {kBuilding.xMin + 1, 0, kBuilding.zMin - 3.4f},
                                 .lobby = {{kDoorX - 1.2f, 0, kBuilding.zMin - 2.0f}, 270},
                                 .leave = {kBuilding.xMax + 2, 0, kBuilding.zMin - 3.4f},
                                 .topLeft = {kHall.xMin + kPaymentReach, 0, kHall.zMin + 3.6f},
                                 .bottomRight = {kDoorX - 1.4f, 0, kHall.zMin + kPaymentReach},
                                 .drinkLines = drinkLines,
                                 .moneyPool = &pool,
                                 .paymentRadiusMin = 0.8f,
                                 .paymentRadiusMax = kPaymentReach});
}

// The juice bar's help: a desk at the kitchen's left wall where the player hires juice fillers, who carry
// juice from every press to its counter (those of rooms not yet bought stay switched off, and the board skips
// them). The boards come before the desk, so that a filler restored from the save finds them when it starts.
void BuildStaff(World& world, GameObject* hud) {
  kit::StaffBoard(world);
  kit::FoodFillerBoardDef board{.checkPoint = kFillerGathering};
  for (ConveyorSource* press : world.FindObjectsOfType<ConveyorSource>(true))
    if (ItemSource* tray = press->itemSource.Get()) {
      tray->itemTemplate = press->itemTemplate;  // the board knows a press's tray by the juice it makes
      board.sources.push_back(tray);
    }
  for (ItemSink* sink : world.FindObjectsOfType<ItemSink>(true))
    if (sink->gameObject().name() == "CounterSink") board.counters.push_back(sink);
  kit::FoodFillerBoard(world, board);
  // The first juice filler is hired from the second level: until then the first money goes where the tutorial
  // leads (the second press), not to the desk.
  std::shared_ptr<HiringStats> hiring = kit::HiringTables("JuiceBarHiring", 2, 2, 2);
  hiring->hiringData.front().levelNeeded = kFirstHireLevel;
  kit::HiringDesk(world, {.at = {kDeskSpot, 180},
                          .employee = kit::StaffTemplate<TutorialJuiceFiller>(
                              "TutorialJuiceFiller", {.model = "staff_juice", .type = StaffType::BuffetFiller}),
                          .stats = hiring,
                          .spawn = kFillerGathering,
                          .hireTitle = "Juice helper",
                          .hireDescription = "Carries juice to the counters",
                          .target = MissionTargetType::ServerStaff,
                          .hud = hud});
}

// The first minutes: juice from the first press to its counter, a gift of money on the floor, the second
// press's room, then the first press's upgrade. The first press's pad stays closed from the first juice until
// the second press is open, so the first money goes to the room.
void BuildTutorial(World& world, const TutorialTargets& targets, Transform& player) {
  const kit::TutorialGift gift =
      kit::PlaceTutorialGift(world, {kTutorialGiftSpot}, Reward(kTutorialGift).Init().resolvedValue, "JuiceBar");
  TutorialCheater& padBlocker = kit::PadBlocker(*targets.pad);
  std::vector<TutorialStep> steps;
  steps.push_back(
      kit::Step(world, targets.press->gameObject(), TutorialEventType::SourceUsed, "Take juice from the press", 3.0f));
  steps.back().cheatsToActivate.push_back(padBlocker);
  steps.push_back(kit::Step(world, targets.counter->gameObject(), TutorialEventType::SinkUsed,
                            "Bring the juice to the counter", 2.3f));
  kit::AddGiftSteps(world, steps, gift);
  steps.push_back(
      kit::Step(world, targets.room->gameObject(), TutorialEventType::Unlocked, "Open a second press", 1.7f));
  steps.back().cheatsToRemove.push_back(padBlocker);
  steps.push_back(kit::Step(world, targets.pad->gameObject(), TutorialEventType::Upgraded, "Upgrade your press", 1.7f));
  kit::Tutorial(world, player, std::move(steps));
}

// The way out: the portal to the buffet, which the player is walked into on reaching the last level, and the
// settings on the HUD.
void BuildWayOut(World& world, kit::RestaurantParts& parts, kit::PlayerParts& player) {
  kit::PortalParts portal = kit::Portal(world, *parts.hud.hud, kPortalSpot, {.destination = kBuffetScene});
  auto& handler = world.CreateObject("TutorialRestaurantHandler").AddComponent<TutorialRestaurantHandler>();
  handler.playerReactions = player.reactions;
  handler.worldPortal = portal.portal;
  kit::SettingsScreen(world, *parts.hud.hud);
}

}  // namespace

void BuildJuiceBarScene(World& world) {
  kit::RestaurantSetup setup = kit::RoadSetup(*kit::StopOf(kJuiceBarScene));
  setup.cameraTarget = kHall.Center();
  setup.floorPlan = [](World& w, kit::RestaurantParts& parts) {
    BuildGround(w);
    Dress(w);
    kit::ItemValues(w, {{ItemType::Juice1, 1}, {ItemType::Juice2, 1.5f}, {ItemType::Juice3, 2}});
    std::vector<LineManager*> drinkLines;
    TutorialTargets targets;
    BuildKitchen(w, drinkLines, targets);
    BuildCustomers(w, drinkLines);
    BuildStaff(w, parts.hud.hud);
    kit::PlayerParts player = kit::Player(w, {kPlayerStart});
    BuildTutorial(w, targets, player.player.transform());
    parts.playingCamera->follow = Ref<Transform>(player.cameraTarget);
    BuildWayOut(w, parts, player);
  };
  kit::Restaurant(world, setup);
}

}  // namespace ps
