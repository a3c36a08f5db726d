// Every restaurant the game registers, held to what its components take for granted of a floor plan: each rule
// here, when a scene misses it, stalls the game without a message. A scene is walked on an empty data folder at
// its start, and again fully unlocked: every lock opened in the order a player meets them (as the developer menu
// finishes a restaurant), the top level, one hire at every desk, then a restart. A restaurant added to the road
// and to the scene registry is checked with no edit here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/bakery_coffee_filler.h"
#include "actors/bakery_icecream_server.h"
#include "actors/bakery_staff_manager.h"
#include "actors/baklava_server.h"
#include "actors/base_customer.h"
#include "actors/buffet_bar_server.h"
#include "actors/buffet_money_collector.h"
#include "actors/buffet_plate_filler.h"
#include "actors/buffet_table_cleaner.h"
#include "actors/common_cooker_filler.h"
#include "actors/common_staff_manager.h"
#include "actors/cooker_filler_bot.h"
#include "actors/drink_staff_manager.h"
#include "actors/farm_staff_manager.h"
#include "actors/food_filler_staff_manager.h"
#include "actors/hiring_manager.h"
#include "actors/line_manager.h"
#include "actors/mexican_staff_manager.h"
#include "actors/money_collector_manager.h"
#include "actors/staff_area_prioritizer_manager.h"
#include "actors/staff_base.h"
#include "actors/sushi_staff_manager.h"
#include "actors/template_item_type.h"
#include "app/register_scenes.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/collider.h"
#include "floor/bot_location.h"
#include "floor/collectable_money_pile.h"
#include "floor/common_level_stats.h"
#include "floor/conveyor_source.h"
#include "floor/conveyor_transformer.h"
#include "floor/dish_washer.h"
#include "floor/experience_manager.h"
#include "floor/generic_lock.h"
#include "floor/grow_source.h"
#include "floor/item.h"
#include "floor/item_sink.h"
#include "floor/item_source.h"
#include "floor/locked_room.h"
#include "floor/money.h"
#include "floor/money_pile.h"
#include "floor/object_pooler.h"
#include "floor/player_free_base.h"
#include "floor/selective_item_sink.h"
#include "floor/stacker.h"
#include "floor/sushi_conveyor.h"
#include "floor/thrash_bin.h"
#include "floor/tip_jar.h"
#include "floor/upgrader.h"
#include "floor/worker_conveyor.h"
#include "framework/controls_ui.h"
#include "framework/data_handler.h"
#include "framework/focus_handler.h"
#include "framework/game_handler.h"
#include "framework/game_saver.h"
#include "framework/hub.h"
#include "progression/boost_manager.h"
#include "progression/booster_box_manager.h"
#include "progression/delivery_manager.h"
#include "progression/delivery_ui.h"
#include "progression/mission_manager.h"
#include "progression/mission_ui.h"
#include "progression/tutorial_event_emitter.h"
#include "progression/tutorial_event_manager.h"
#include "restaurants/tutorial/tutorial_juice_filler.h"
#include "scenes/kit/developer_menu.h"
#include "scenes/kit/road.h"
#include "support/finger_pilot.h"
#include "support/headless_scene.h"
#include "support/level_up_taps.h"
#include "support/reached_level.h"
#include "support/temp_dir.h"
#include "ui/floating_ui.h"

namespace ps {
namespace {

constexpr Vec3 kResetSpot{17, 0.2f, -14};    // open floor in every restaurant: every place is reached from it
constexpr double kCoverSeconds = 3;          // the loading cover lifts and the first customers set off
constexpr double kStartReportSeconds = 1.2;  // the start's own reports, before the missions are restored at 1.5 s
constexpr double kPayRoomSeconds = 1;        // as the developer menu waits: a paid room's reveal runs
constexpr double kOpenLockSeconds = 0.2;
constexpr double kCustomerSeconds = 20;  // the first customers of a restaurant are in by then
constexpr double kStepShowSeconds = 10;  // a step's delay and its experience poll
constexpr int kSamples = 8;              // points around a jitter circle

// The restaurants of the road that the game registers.
std::vector<const kit::RoadStop*> RegisteredStops() {
  World registry;
  RegisterScenes(registry);
  std::vector<const kit::RoadStop*> stops;
  for (const kit::RoadStop& stop : kit::kRoad)
    if (registry.HasScene(stop.scene)) stops.push_back(&stop);
  return stops;
}

// An object as the floor plan nests it, "Room/Counter/CounterSource".
std::string PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
  return path;
}
std::string PathOf(const Component& c) { return PathOf(c.gameObject()); }

// Plates and cups go round as one family each: clean, used, washed. A family whose clean kind a crate makes is
// thrown away after use instead, and never runs short.
ItemType CleanOf(ItemType type) {
  if (type == ItemType::CleanPlates || type == ItemType::DirtyPlates) return ItemType::CleanPlates;
  if (type == ItemType::CleanCup || type == ItemType::DirtyCup) return ItemType::CleanCup;
  return ItemType::Any;
}

// ---------------------------------------------------------------- a restaurant on its data folder

// The board a bot takes its places from: most kinds share one per staff type, a restaurant's own bots have their
// own.
enum class Board { ByStaffType, BakeryCoffee, BakeryIcecream, MexicanBar };

// What the desk's bots are, read from a copy of its template built switched off.
struct Employee {
  StaffType type = StaffType::PlatesFiller;
  Board board = Board::ByStaffType;
  float radius = 0;    // its walking agent's
  float stopping = 0;  // its walking agent's stopping distance
  bool manualOnly = false;
  std::vector<ItemType> whiteList;
  bool stacksByContact = false;  // it switches its stacker to automatic at tables
  bool usesFarms = false;        // a cook that picks its crops from the fields instead of the shared board's crates
  std::string name;
};

Employee EmployeeOf(World& world, const HiringManager& desk) {
  GameObject& shelf = world.CreateObject("EmployeeShelf");
  shelf.SetActive(false);
  GameObject& copy = world.Instantiate(desk.employeeTemplate, &shelf.transform());
  Employee e;
  e.name = copy.name();
  if (const StaffBase* bot = copy.GetComponent<StaffBase>()) {
    e.type = bot->staffType;
    e.stacksByContact = dynamic_cast<const BuffetTableCleaner*>(bot) || dynamic_cast<const BuffetBarServer*>(bot) ||
                        dynamic_cast<const BaklavaServer*>(bot);
    if (dynamic_cast<const BakeryCoffeeFiller*>(bot)) e.board = Board::BakeryCoffee;
    if (dynamic_cast<const BakeryIcecreamServer*>(bot)) e.board = Board::BakeryIcecream;
    if (dynamic_cast<const BaklavaServer*>(bot)) e.board = Board::MexicanBar;
    if (const auto* cook = dynamic_cast<const CommonCookerFiller*>(bot)) e.usesFarms = cook->useFarms;
  }
  if (const NavMeshAgent* agent = copy.GetComponent<NavMeshAgent>()) {
    e.radius = agent->radius;
    e.stopping = agent->stoppingDistance;
  }
  if (const Stacker* stacker = copy.GetComponent<Stacker>()) {
    e.manualOnly = stacker->manualOnly;
    e.whiteList = stacker->itemTypeWhiteListForAutoStacking;
  }
  world.Destroy(shelf);
  return e;
}

// One restaurant opened from its data folder as the game opens it.
class Visit {
 public:
  explicit Visit(const kit::RoadStop& stop) : stop(stop) {}

  // A start: the scene built from the data folder, the start's own mission reports caught, the cover lifted.
  void Open() {
    pilot.reset();
    world.reset();
    world = MakeHeadlessWorld({.seed = 5, .dataDir = data.path()});
    RegisterScenes(*world);
    world->OpenSceneNow(stop.scene);
    DataHandler::Instance()->SetData(DataType::LastOpenedScene, std::string(stop.scene));
    CatchStartReports();
    pilot = LevelUpTappingPilot(*world);
    pilot->Wait(kStartReportSeconds);
    KeepStartReports();
    pilot->Wait(kCoverSeconds - kStartReportSeconds);
  }

  // Every lock opened in the developer menu's order, the tutorial done and the top level reached; then, after a
  // restart, one hire at every desk and a restart again.
  void Finish() {
    for (const Ref<GenericLock>& lock : kit::LocksInFinishingOrder(*world)) {
      GenericLock* open = lock.Get();
      if (!open || open->isUnlocked) continue;
      if (auto* room = dynamic_cast<LockedRoom*>(open)) {
        room->Pay(room->GetCurrentPrice());
        pilot->Wait(kPayRoomSeconds);
      } else {
        open->Unlock(/*skip=*/true);
        pilot->Wait(kOpenLockSeconds);
      }
    }
    TutorialEventManager::Instance()->ForceCompleteTutorial();
    ReachLevel();
    Open();
    for (HiringManager* desk : world->FindObjectsOfType<HiringManager>(true))
      if (desk->hiringStats) desk->hiringStats->SetStaffHired(std::max(desk->hiringStats->GetStaffHired(), 1));
    Open();
  }

  // The kinds reported while the scene started, read from a catch-all list that stood in for the persisting
  // trackers meanwhile.
  std::vector<MissionItem> startReports;
  std::vector<MissionTracker> persisting;  // the scene's own persisting trackers

  const kit::RoadStop& stop;
  TempDir data;
  std::unique_ptr<World> world;
  std::unique_ptr<FingerPilot> pilot;

 private:
  // Every kind a report can name, at -1 so that any report shows; a report changes only the first that matches.
  void CatchStartReports() {
    MissionManager* missions = MissionManager::Instance();
    persisting = missions ? missions->persistingTrackers : std::vector<MissionTracker>{};
    if (!missions) return;
    std::vector<MissionTracker> all;
    for (int32_t type = 0; type < kMissionTypeCount; ++type)
      for (int32_t target = 0; target < kMissionTargetTypeCount; ++target)
        for (int32_t item = 0; item < kItemTypeCount; ++item) {
          MissionTracker t;
          t.missionItem.missionType = static_cast<MissionType>(type);
          t.missionItem.missionTargetType = static_cast<MissionTargetType>(target);
          t.missionItem.itemType = static_cast<ItemType>(item);
          t.currentValue = -1;
          all.push_back(t);
        }
    missions->persistingTrackers = std::move(all);
  }
  // The scene's own trackers back, with what the start reported to them.
  void KeepStartReports() {
    startReports.clear();
    MissionManager* missions = MissionManager::Instance();
    if (!missions) return;
    for (const MissionTracker& t : missions->persistingTrackers)
      if (t.currentValue >= 0) startReports.push_back(t.missionItem);
    std::vector<MissionTracker> own = persisting;
    for (MissionTracker& p : own)
      for (const MissionTracker& t : missions->persistingTrackers)
        if (t.currentValue >= 0 && p.missionItem.SameKind(t.missionItem))
          p.currentValue = std::max(p.currentValue, t.currentValue);
    missions->persistingTrackers = std::move(own);
  }
};

// ---------------------------------------------------------------- what reveals what

// The locks an object waits for: those that reveal it or anything it stands in, and the locks those wait for.
class Reveals {
 public:
  explicit Reveals(const World& world) {
    for (GenericLock* lock : world.FindObjectsOfType<GenericLock>(true))
      for (const auto* list : {&lock->toEnableEarly, &lock->toEnable, &lock->toEnableWithScaleUp})
        for (const Ref<GameObject>& object : *list)
          if (object) revealers_.emplace(object.Get(), lock);
  }
  const std::set<const GenericLock*>& Of(const GameObject& object) {
    if (auto found = memo_.find(&object); found != memo_.end()) return found->second;
    memo_[&object] = {};  // a lock inside what it reveals waits for nothing more
    std::set<const GenericLock*> locks;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
      const auto [first, last] = revealers_.equal_range(&t->gameObject());
      for (auto it = first; it != last; ++it) {
        locks.insert(it->second);
        const std::set<const GenericLock*>& outer = Of(it->second->gameObject());
        locks.insert(outer.begin(), outer.end());
      }
    }
    return memo_[&object] = std::move(locks);
  }
  // Whether `early` shows whenever `late` does, whatever order the player buys in.
  bool NoLater(const GameObject& early, const GameObject& late) {
    const std::set<const GenericLock*>& a = Of(early);
    const std::set<const GenericLock*>& b = Of(late);
    return std::includes(b.begin(), b.end(), a.begin(), a.end());
  }

 private:
  std::multimap<const GameObject*, GenericLock*> revealers_;
  std::map<const GameObject*, std::set<const GenericLock*>> memo_;
};

// ---------------------------------------------------------------- the rules

// A scene at one stage of the walk; failures name it, the object and the rule.
struct Stage {
  World& world;
  std::string where;  // "Buffet at its start"
  std::vector<Employee> staff;
  std::string Fail(const std::string& object, const std::string& rule) const {
    return where + ": " + object + ": " + rule;
  }
  template <class T>
  std::vector<T*> Active() const {
    return world.FindObjectsOfType<T>();
  }
  template <class T>
  std::vector<T*> All() const {
    return world.FindObjectsOfType<T>(true);
  }
};

Stage StageOf(Visit& visit, const char* when) {
  Stage stage{*visit.world, std::string(visit.stop.scene) + " " + when, {}};
  for (HiringManager* desk : stage.All<HiringManager>()) stage.staff.push_back(EmployeeOf(*visit.world, *desk));
  return stage;
}

// A place an agent walks to: its own point and the points its walk may aim at around it.
struct Place {
  std::string what;
  Vec3 at;
  float jitter = 0;    // radius of the disc a bot's walk draws its aim from
  bool offset = true;  // a staff walk adds up to twice its radius towards +x and +z
  bool flat = false;   // only the floor below the point counts (the approach to a pile up on a table)
};

std::vector<Place> WalkedPlaces(const Stage& stage) {
  std::vector<Place> places;
  std::set<const ItemSource*> counters;  // the customers' side of a counter, where their line starts
  for (ItemSink* sink : stage.Active<ItemSink>())
    if (sink->targetSource) counters.insert(sink->targetSource.Get());
  for (ItemSource* source : stage.Active<ItemSource>())
    if (!source->gameObject().GetComponent<BotLocation>())  // a table top is cleared by walking into it
      places.push_back({PathOf(*source) + " (source)", StaffBase::StandingPoint(*source), 0, !counters.count(source)});
  for (ItemSink* sink : stage.Active<ItemSink>())
    places.push_back({PathOf(*sink) + " (sink)", StaffBase::StandingPoint(*sink)});
  for (BotLocation* seat : stage.Active<BotLocation>())
    if (seat->targetLocation) places.push_back({PathOf(*seat) + " (seat)", seat->targetLocation->position(), 0, false});
  for (LineManager* line : stage.Active<LineManager>())
    for (int i = 0; i < line->maxCount; ++i)
      places.push_back(
          {PathOf(*line) + " (line place " + std::to_string(i) + ")",
           line->transform().position() +
               line->transform().forward() * (static_cast<float>(i) * (LineWaiter{}.length + line->lineSpacing)),
           0, false});
  const auto checkPoint = [&](const char* what, const Ref<Transform>& point, float jitter) {
    if (point) places.push_back({std::string(what) + " " + PathOf(point->gameObject()), point->position(), jitter});
  };
  if (const CommonStaffManager* board = CommonStaffManager::Instance()) {
    checkPoint("plate fillers' check point", board->plateFillerCheckPoint, BuffetPlateFiller::kCheckPointJitter);
    checkPoint("table cleaners' check point", board->tableCleanerCheckPoint, BuffetTableCleaner::kCheckPointJitter);
    checkPoint("cooker fillers' check point", board->cookerFillerCheckPoint, CookerFillerBot::kCheckPointJitter);
  }
  if (const BakeryStaffManager* bakery = BakeryStaffManager::Instance())
    checkPoint("ice-cream servers' check point", bakery->icecreamServerCheckpoint,
               BakeryIcecreamServer::kCheckPointJitter);
  if (const FoodFillerStaffManager* board = FoodFillerStaffManager::Instance())
    checkPoint("food fillers' check point", board->buffetFillerCheckPoint, TutorialJuiceFiller::kCheckPointJitter);
  if (const DrinkStaffManager* bar = DrinkStaffManager::Instance()) {
    checkPoint("bar servers' check point", bar->drinkServerCheckPoint, BuffetBarServer::kCheckPointJitter);
    for (const Ref<ItemSource>& table : bar->drinkTableSources)
      if (table && table->gameObject().activeInHierarchy())
        places.push_back({PathOf(*table) + " (bar table's approach)",
                          table->transform().position() - Vec3{0, 0, BuffetBarServer::kTableApproach}, 0, false, true});
  }
  if (const MexicanStaffManager* sauce = MexicanStaffManager::Instance())
    if (const ThrashBin* bin = sauce->thrashBin.Get(); bin && bin->gameObject().activeInHierarchy())
      checkPoint("bar hands' bin drop zone", bin->dropZone, 0);
  if (const MoneyCollectorManager* robots = MoneyCollectorManager::Instance()) {
    if (robots->moneyPile)
      checkPoint("money pile's deposit", robots->moneyPile->depositLocation, BuffetMoneyCollector::kPileJitter);
    for (const Ref<Transform>& spot : robots->moneyCheckLocations)
      if (spot) places.push_back({"money search " + PathOf(spot->gameObject()), spot->position(), 0, false});
  }
  for (TipJar* jar : stage.Active<TipJar>())
    for (int i = 0; i < 2 * kSamples; ++i)  // where a tipping customer stands, drawn as the jar draws it
      places.push_back({PathOf(*jar) + " (tipping customer's place)", jar->GetCustomerPosition(), 0, false, true});
  return places;
}

std::string Metres(float m) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f m", static_cast<double>(m));
  return text;
}

// The points a walk to the place may aim at: the disc's rim and middle, each moved by the extremes of the offset.
std::vector<Vec3> AimsAt(const Place& place, float offset) {
  std::vector<Vec3> centres{place.at};
  for (int i = 0; place.jitter > 0 && i < kSamples; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / kSamples;
    centres.push_back(place.at + Vec3{std::cos(a) * place.jitter, 0, std::sin(a) * place.jitter});
  }
  std::vector<Vec3> aims;
  for (const Vec3& c : centres) {
    aims.push_back(c);
    if (place.offset && offset > 0)
      for (const Vec3& d : {Vec3{offset, 0, 0}, Vec3{0, 0, offset}, Vec3{offset, 0, offset}}) aims.push_back(c + d);
  }
  return aims;
}

// Staff walks end within twice the stopping distance of their aim, in a straight line and with no time limit,
// and an agent stops its stopping distance short of its path's end: the floor must come that near every aim,
// and the aim must be reached from the open floor.
void EveryPlaceAnAgentWalksToLiesOnTheFloor(const Stage& stage) {
  Navigation& nav = stage.world.Get<Navigation>();
  float offset = 0, reach = 0.35f;
  for (const Employee& e : stage.staff) {
    offset = std::max(offset, 2 * e.radius);
    if (e.stopping > 0) reach = std::min(reach, e.stopping);
  }
  const NavMeshHit open = nav.SamplePosition(kResetSpot, 1);
  EXPECT_TRUE(open.hit &&
              glm::distance(Vec2{open.position.x, open.position.z}, Vec2{kResetSpot.x, kResetSpot.z}) < 0.05f)
      << stage.Fail("(17, 0.2, -14)", "is on open floor");
  for (const Place& place : WalkedPlaces(stage))
    for (const Vec3& aim : AimsAt(place, offset)) {
      const NavMeshHit hit = nav.SamplePosition(aim, 1.5f);
      const Vec3 target = place.flat ? Vec3{aim.x, hit.position.y, aim.z} : aim;
      const bool near = hit.hit && glm::distance(hit.position, target) <= reach;
      const bool reached = near && nav.CalculatePath(open.position, hit.position).status == NavPathStatus::Complete;
      EXPECT_TRUE(reached) << stage.Fail(
          place.what,
          "an agent walking there aims at (" + std::to_string(aim.x) + ", " + std::to_string(aim.y) + ", " +
              std::to_string(aim.z) + "), " +
              (near ? "which the open floor does not reach"
                    : "which is " + Metres(hit.hit ? glm::distance(hit.position, target) : 9) + " off the floor"));
    }
}

// A bot clears a table by walking at its top (a bar table from its free side) until it has touched the dishes off
// it: the walk ends on the floor nearest its aim, or a stopping distance short of it, and from anywhere there the
// bot's body must reach into the top's pick-up trigger.
void EveryTableTopIsTouchedWhereAWalkToItEnds(const Stage& stage) {
  Navigation& nav = stage.world.Get<Navigation>();
  float body = 0, stopping = 0;
  for (const Employee& e : stage.staff) {
    body = std::max(body, e.radius);
    stopping = std::max(stopping, e.stopping);
  }
  if (stage.staff.empty()) return;  // nobody but the player clears the tables
  for (BotLocation* seat : stage.Active<BotLocation>()) {
    const ItemSource* top = seat->gameObject().GetComponent<ItemSource>();
    const auto* reach = seat->gameObject().GetComponent<BoxCollider>();
    if (!top || !reach) continue;
    const Transform& t = top->transform();
    const Vec3 aim = t.position() -
                     (seat->type == BotLocationType::BarTable ? Vec3{0, 0, BuffetBarServer::kTableApproach} : Vec3{0});
    const NavMeshHit end = nav.SamplePosition(aim, 3);
    if (!end.hit) {
      ADD_FAILURE() << stage.Fail(PathOf(*seat), "a table stands by open floor");
      continue;
    }
    for (int i = 0; i < kSamples; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSamples;
      const Vec3 stand = end.position + Vec3{std::cos(a) * stopping, 0, std::sin(a) * stopping};
      const Vec3 local = t.InverseTransformPoint({stand.x, t.position().y, stand.z}) - reach->center;
      const bool touches =
          std::abs(local.x) <= reach->size.x / 2 + body && std::abs(local.z) <= reach->size.z / 2 + body;
      EXPECT_TRUE(touches) << stage.Fail(PathOf(*seat), "a bot stopped at (" + std::to_string(stand.x) + ", " +
                                                            std::to_string(stand.z) + ") touches the top");
    }
  }
}

// A counter is a sink that forwards into a source: only the source has a line, and only bots take from it.
void CountersAreASinkForwardingIntoTheSourceOfTheirLine(const Stage& stage) {
  for (const std::unique_ptr<GameObject>& object : stage.world.objects())
    if (object && object->GetComponent<ItemSource>() && object->GetComponent<ItemSink>())
      ADD_FAILURE() << stage.Fail(PathOf(*object), "is both a source and a sink, and is never treated as a sink");
  const std::vector<LineManager*> lines = stage.All<LineManager>();
  for (ItemSink* sink : stage.All<ItemSink>()) {
    const ItemSource* source = sink->targetSource.Get();
    if (!source) continue;
    EXPECT_TRUE(source->onlyForBots) << stage.Fail(PathOf(*source), "a counter's source is only for bots");
    const bool parentsLine = std::any_of(lines.begin(), lines.end(), [&](const LineManager* line) {
      return line->transform().parent() == &source->transform() && line->targetObject.Get() == &source->gameObject();
    });
    EXPECT_TRUE(parentsLine) << stage.Fail(PathOf(*source), "a counter's source is the parent of its line");
  }
}

// The first spawner of each kind on a board's list, as the board answers.
std::map<ItemType, const ConveyorSource*> FirstSpawners(World& world, const std::vector<Ref<ConveyorSource>>& list) {
  std::map<ItemType, const ConveyorSource*> first;
  for (const Ref<ConveyorSource>& spawner : list)
    if (spawner) first.try_emplace(TemplateItemType(world, spawner->itemTemplate), spawner.Get());
  return first;
}

// The boards answer the first spawner or station of a kind, whether it shows or not. A line's inputs come from
// the shared board's crates, from the fields when its cooks pick crops (any field of the kind that shows will
// do), or, for the hot-sauce cooker, from the crates on the bar's own board.
void EachProductHasOneStationRevealedWithItsSpawnersAndCounters(const Stage& stage) {
  Reveals reveals(stage.world);
  std::map<ItemType, std::vector<const Component*>> makers;
  for (ConveyorSource* spawner : stage.All<ConveyorSource>())
    makers[TemplateItemType(stage.world, spawner->itemTemplate)].push_back(spawner);
  const CommonStaffManager* board = CommonStaffManager::Instance();
  const MexicanStaffManager* sauceBoard = MexicanStaffManager::Instance();
  const FarmStaffManager* farms = FarmStaffManager::Instance();
  const std::map<ItemType, const ConveyorSource*> shared =
      FirstSpawners(stage.world, board ? board->incredientsSources : std::vector<Ref<ConveyorSource>>{});
  const std::map<ItemType, const ConveyorSource*> sauce =
      FirstSpawners(stage.world, sauceBoard ? sauceBoard->incredientsSources : std::vector<Ref<ConveyorSource>>{});
  const bool cooksPickCrops =
      std::any_of(stage.staff.begin(), stage.staff.end(), [](const Employee& e) { return e.usesFarms; });
  // The sources below the fields the farm board lists for a kind, found as the board finds them.
  const auto fieldsOf = [&](ItemType kind) {
    std::vector<const ItemSource*> fields;
    if (farms)
      for (const FarmStaffManagerData& row : farms->farmStaffManagerData)
        if (row.itemType == kind && row.farmRoots)
          for (ItemSource* s : row.farmRoots->gameObject().GetComponentsInChildren<ItemSource>(true))
            fields.push_back(s);
    return fields;
  };
  for (WorkerConveyor* line : stage.All<WorkerConveyor>()) {
    makers[TemplateItemType(stage.world, line->newItem)].push_back(line);
    const bool sauceCooker = sauceBoard && sauceBoard->baklavaCooker.Get() == line;
    const bool fromFields = !sauceCooker && cooksPickCrops;
    const std::map<ItemType, const ConveyorSource*>& crates = sauceCooker ? sauce : shared;
    const char* boardName = sauceCooker ? "the bar's board" : "the shared board";
    for (const WorkerSinkSetup& row : line->sinkSetups) {
      if (!row.sink) continue;
      const ItemType kind = row.sink->itemType;
      if (fromFields) {
        const std::vector<const ItemSource*> fields = fieldsOf(kind);
        if (fields.empty())
          ADD_FAILURE() << stage.Fail(PathOf(*line),
                                      std::string("no field of ") + ItemTypeName(kind) + " is on the farm board");
        else
          EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [&](const ItemSource* f) {
            return reveals.NoLater(f->gameObject(), line->gameObject());
          })) << stage.Fail(PathOf(*line), std::string("a field of ") + ItemTypeName(kind) + " shows no later");
        continue;
      }
      const auto spawner = crates.find(kind);
      if (spawner == crates.end())
        ADD_FAILURE() << stage.Fail(PathOf(*line),
                                    std::string("no spawner of ") + ItemTypeName(kind) + " is on " + boardName);
      else
        EXPECT_TRUE(reveals.NoLater(spawner->second->gameObject(), line->gameObject()))
            << stage.Fail(PathOf(*spawner->second), std::string("the spawner of ") + ItemTypeName(kind) +
                                                        " shows no later than " + PathOf(*line));
    }
  }
  for (const auto& [product, stations] : makers) {
    if (stations.size() > 1)
      ADD_FAILURE() << stage.Fail(PathOf(*stations[1]), std::string("one station makes ") + ItemTypeName(product) +
                                                            ", and " + PathOf(*stations[0]) + " does already");
    for (ItemSink* counter : stage.All<ItemSink>())
      if (counter->targetSource && counter->itemType == product)
        EXPECT_TRUE(reveals.NoLater(counter->gameObject(), stations[0]->gameObject()))
            << stage.Fail(PathOf(*counter), "a counter shows no later than the station that makes its " +
                                                std::string(ItemTypeName(product)) + ", " + PathOf(*stations[0]));
  }
  if (board)
    for (const Ref<WorkerConveyor>& line : board->allCookers)
      if (line)
        EXPECT_EQ(line->sinkSetups.size(), 2u)
            << stage.Fail(PathOf(*line), "a station on the shared board has two recipe rows");
}

// What the bots of each kind look for on their boards: every single place, and at least one of each list.
struct Wanted {
  std::vector<const GameObject*> each;
  std::vector<std::vector<const GameObject*>> oneOf;
};

template <class T>
std::vector<const GameObject*> ObjectsOf(const std::vector<Ref<T>>& list) {
  std::vector<const GameObject*> objects;
  for (const Ref<T>& entry : list)
    if (entry) objects.push_back(&entry->gameObject());
  return objects;
}

Wanted WantedBy(const Employee& bot) {
  Wanted w;
  const auto single = [&](const auto& ref) {
    if (ref) w.each.push_back(&ref->gameObject());
  };
  const CommonStaffManager* board = CommonStaffManager::Instance();
  const BakeryStaffManager* bakery = BakeryStaffManager::Instance();
  switch (bot.board) {
    case Board::ByStaffType:
      break;
    case Board::BakeryCoffee:  // cups from the shared board, coffee from the bakery's
      if (!board || !bakery) return w;
      single(board->plateFillerCheckPoint);
      single(bakery->coffeeSink);
      w.oneOf = {ObjectsOf(board->cleanPlateSources), ObjectsOf(board->cleanPlateSink),
                 ObjectsOf(bakery->coffeeSources)};
      return w;
    case Board::BakeryIcecream:  // cones from the first cone crate of the shared board, the rest from the bakery's
      if (!board || !bakery) return w;
      single(bakery->icecreamServerCheckpoint);
      single(bakery->icecreamSink);
      for (const Ref<ConveyorSource>& crate : board->incredientsSources)
        if (crate && TemplateItemType(crate->world(), crate->itemTemplate) == ItemType::IcecreamCone) {
          single(crate);
          break;
        }
      w.oneOf = {ObjectsOf(bakery->icecreamCookers)};
      return w;
    case Board::MexicanBar:  // the sauce cooker, its crates, counter and bin from its own board, the bar tables
      if (const MexicanStaffManager* sauce = MexicanStaffManager::Instance()) {
        single(sauce->baklavaCooker);
        single(sauce->baklavaSink);
        single(sauce->thrashBin);
        for (const Ref<ConveyorSource>& crate : sauce->incredientsSources) single(crate);
      }
      if (const DrinkStaffManager* bar = DrinkStaffManager::Instance()) {
        single(bar->drinkServerCheckPoint);
        w.oneOf = {ObjectsOf(bar->drinkTableSources)};
      }
      return w;
  }
  switch (bot.type) {
    case StaffType::PlatesFiller:
      if (!board) break;
      single(board->plateFillerCheckPoint);
      w.oneOf = {ObjectsOf(board->cleanPlateSources), ObjectsOf(board->cleanPlateSink)};
      break;
    case StaffType::TableCleaner:
      if (!board) break;
      single(board->tableCleanerCheckPoint);
      w.oneOf = {ObjectsOf(board->dirtyPlatesSinks)};
      break;
    case StaffType::CookerFiller:
      if (!board) break;
      single(board->cookerFillerCheckPoint);
      w.oneOf = {ObjectsOf(board->allCookers)};
      break;
    case StaffType::BuffetFiller:
      if (const FoodFillerStaffManager* food = FoodFillerStaffManager::Instance()) {
        single(food->buffetFillerCheckPoint);
        w.oneOf = {ObjectsOf(food->foodSinks)};
      } else if (const SushiStaffManager* belts = SushiStaffManager::Instance()) {
        single(belts->buffetFillerCheckPoint);
        w.oneOf = {ObjectsOf(belts->sushiConveyors)};
      }
      break;
    case StaffType::DrinkFiller:
      if (const DrinkStaffManager* bar = DrinkStaffManager::Instance()) {
        single(bar->drinkServerCheckPoint);
        single(bar->cleanCupSink);
        single(bar->drinkCupSource);
        single(bar->drinkCupSink);
        w.oneOf = {ObjectsOf(bar->drinkTableSources)};
      }
      break;
    case StaffType::MoneyCollector:
      if (const MoneyCollectorManager* robots = MoneyCollectorManager::Instance()) {
        single(robots->moneyPile);
        w.oneOf = {ObjectsOf(robots->moneyCheckLocations)};
      }
      break;
  }
  return w;
}

// A desk shows only after everything its bots look for, or a bot hired at once walks to what is not there.
void EveryDeskShowsAfterWhatItsBotsLookFor(const Stage& stage) {
  Reveals reveals(stage.world);
  const std::vector<HiringManager*> desks = stage.All<HiringManager>();
  for (size_t i = 0; i < desks.size(); ++i) {
    const GameObject& desk = desks[i]->gameObject();
    const Employee& bot = stage.staff[i];
    const Wanted wanted = WantedBy(bot);
    if (wanted.each.empty() && wanted.oneOf.empty())
      ADD_FAILURE() << stage.Fail(PathOf(desk), "hires " + bot.name + ", whose board is missing");
    for (const GameObject* place : wanted.each)
      EXPECT_TRUE(reveals.NoLater(*place, desk))
          << stage.Fail(PathOf(desk), "shows before " + PathOf(*place) + ", which its bots look for");
    for (const std::vector<const GameObject*>& list : wanted.oneOf)
      EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const GameObject* p) { return reveals.NoLater(*p, desk); }))
          << stage.Fail(PathOf(desk), "shows before any of the " + std::to_string(list.size()) +
                                          " places of a kind its bots look for");
  }
}

// The clean kinds of plates or cups that a showing crate makes.
std::set<ItemType> MadeAnew(const Stage& stage) {
  std::set<ItemType> kinds;
  for (ConveyorSource* crate : stage.Active<ConveyorSource>())
    if (const ItemType kind = TemplateItemType(stage.world, crate->itemTemplate); CleanOf(kind) == kind)
      kinds.insert(kind);
  return kinds;
}

bool GoesRound(const std::set<ItemType>& madeAnew, ItemType kind) {
  const ItemType clean = CleanOf(kind);
  return clean != ItemType::Any && !madeAnew.count(clean);
}

// Plates and cups are made once, at every start; they go round and must never be more than the places for them.
// A family whose clean kind a crate makes is made afresh instead: the player must be able to take from the crate.
void PlatesAndCupsAreFewerThanTheirPlacesAndSomeAreInReach(const Stage& stage) {
  const std::set<ItemType> madeAnew = MadeAnew(stage);
  std::set<ItemType> crateInReach;
  for (ConveyorSource* crate : stage.Active<ConveyorSource>())
    if (madeAnew.count(TemplateItemType(stage.world, crate->itemTemplate)) && crate->itemSource &&
        !crate->itemSource->onlyForBots)
      crateInReach.insert(TemplateItemType(stage.world, crate->itemTemplate));
  const auto circulating = [&](ItemType kind) { return GoesRound(madeAnew, kind); };
  std::set<const ItemSink*> bins;
  for (ThrashBin* bin : stage.All<ThrashBin>()) bins.insert(bin->sink.Get());
  for (DeliveryManager* delivery : stage.All<DeliveryManager>()) bins.insert(delivery->deliverySink.Get());
  std::set<const ItemSource*> fed;  // sources a counter forwards its plates into
  int64_t places = 0;
  std::set<ItemType> used;  // clean kinds that customers or a machine take
  for (ItemSink* sink : stage.Active<ItemSink>()) {
    if (bins.count(sink)) continue;
    bool takes = false;
    for (ItemType kind : {ItemType::CleanPlates, ItemType::DirtyPlates, ItemType::CleanCup, ItemType::DirtyCup}) {
      if (!sink->CanReceiveItemType(kind)) continue;
      if (CleanOf(kind) == kind) used.insert(kind);
      takes |= circulating(kind);
    }
    if (!takes) continue;
    if (const ItemSource* source = sink->targetSource.Get())
      fed.insert(source);
    else
      places += sink->maxCapacity;
  }
  std::set<const ItemSource*> outputs;  // station outputs of clean plates and cups
  for (ConveyorTransformer* station : stage.Active<ConveyorTransformer>())
    if (station->source && circulating(TemplateItemType(stage.world, station->newItem)))
      outputs.insert(station->source.Get());
  for (ItemSource* source : stage.Active<ItemSource>()) {
    const bool leftOnTable = source->gameObject().GetComponent<BotLocation>() &&
                             circulating(TemplateItemType(stage.world, source->itemTemplate));
    if (fed.count(source) || outputs.count(source) || leftOnTable) places += source->maxItems;
  }
  // The items, and those in a pile the player takes from or in a machine's input whose product the player takes.
  std::map<const Item*, bool> inReach;
  for (Item* item : stage.Active<Item>())
    if (circulating(item->itemType)) inReach[item] = false;
  const auto reach = [&](ItemStack& pile) {
    for (const Ref<Item>& item : pile.GetItems())
      if (auto it = inReach.find(item.Get()); it != inReach.end()) it->second = true;
  };
  for (ItemSource* source : stage.Active<ItemSource>())
    if (!source->onlyForBots) reach(source->Pile());
  for (ConveyorTransformer* station : stage.Active<ConveyorTransformer>())
    if (station->sink && station->source && !station->source->onlyForBots) reach(station->sink->Pile());
  const int64_t items = static_cast<int64_t>(inReach.size());
  if (items > 0 || places > 0)
    EXPECT_LT(items, places) << stage.Fail("plates and cups", std::to_string(items) + " of them go round " +
                                                                  std::to_string(places) + " places, fewer than them");
  const auto within = [&](ItemType clean) {
    if (madeAnew.count(clean)) return crateInReach.count(clean) > 0;
    return std::any_of(inReach.begin(), inReach.end(),
                       [&](const auto& e) { return e.second && e.first->itemType == clean; });
  };
  if (used.count(ItemType::CleanPlates))
    EXPECT_TRUE(within(ItemType::CleanPlates)) << stage.Fail("plates", "some are within the player's reach");
  if (used.count(ItemType::CleanCup))
    EXPECT_TRUE(within(ItemType::CleanCup)) << stage.Fail("cups", "some are within the player's reach");
}

// Customers and bots move items by hand unless told otherwise; a bot that stacks by walking into a pile says what
// it takes.
void StackersOfCustomersAndBotsStartManualOnly(Visit& visit, const Stage& stage) {
  for (const Employee& bot : stage.staff) {
    EXPECT_TRUE(bot.manualOnly) << stage.Fail(bot.name, "a bot's stacker starts manual only");
    if (bot.stacksByContact)
      EXPECT_FALSE(bot.whiteList.empty())
          << stage.Fail(bot.name, "a bot that stacks by walking into piles has a white list");
  }
  visit.pilot->RunUntil([&] { return !stage.world.FindObjectsOfType<BaseCustomer>().empty(); }, kCustomerSeconds);
  const std::vector<BaseCustomer*> customers = stage.Active<BaseCustomer>();
  EXPECT_FALSE(customers.empty()) << stage.Fail("customers", "come");
  for (BaseCustomer* customer : customers)
    EXPECT_TRUE(customer->stacker && customer->stacker->manualOnly)
        << stage.Fail(PathOf(*customer), "a customer's stacker is manual only");
}

// The families of plates and cups that go round in the scene, by their clean kind: one whose items are in play, or
// that the tables are left with.
std::set<ItemType> FamiliesInPlay(const Stage& stage, const std::set<ItemType>& madeAnew) {
  std::set<ItemType> families;
  const auto note = [&](ItemType kind) {
    if (GoesRound(madeAnew, kind)) families.insert(CleanOf(kind));
  };
  for (Item* item : stage.Active<Item>()) note(item->itemType);
  for (ItemSource* source : stage.Active<ItemSource>())
    if (source->gameObject().GetComponent<BotLocation>()) note(TemplateItemType(stage.world, source->itemTemplate));
  return families;
}

// The delivery spot takes only what is ordered; money pools grow when every piece is out; a bin takes all but
// the plates and cups that go round, which it refuses: one thrown away is not made again before the next start,
// and a player could throw them away until the hall has none.
void DeliveriesTakeOnlyOrdersAndPoolsAndBinsNeverFill(const Stage& stage) {
  for (DeliveryManager* delivery : stage.All<DeliveryManager>()) {
    SelectiveItemSink* sink = delivery->deliverySink.Get();
    if (!sink) continue;
    const std::vector<ItemType> ordered = std::move(sink->whiteList);
    sink->whiteList.clear();
    for (int32_t kind = 0; kind < kItemTypeCount; ++kind)
      EXPECT_FALSE(sink->CanReceiveItemType(static_cast<ItemType>(kind))) << stage.Fail(
          PathOf(*sink), std::string("with no order it refuses ") + ItemTypeName(static_cast<ItemType>(kind)));
    sink->whiteList = ordered;
  }
  for (ObjectPooler* pool : stage.Active<ObjectPooler>()) {
    const bool money = std::any_of(pool->pooledObjects().begin(), pool->pooledObjects().end(),
                                   [](const Ref<GameObject>& o) { return o && o->GetComponent<Money>(); });
    if (money) EXPECT_TRUE(pool->poolCanExpand) << stage.Fail(PathOf(*pool), "a money pool may grow");
  }
  const std::set<ItemType> madeAnew = MadeAnew(stage);
  const std::set<ItemType> inPlay = FamiliesInPlay(stage, madeAnew);
  for (ThrashBin* bin : stage.All<ThrashBin>()) {
    ItemSink* sink = bin->sink.Get();
    if (!sink) {
      ADD_FAILURE() << stage.Fail(PathOf(*bin), "a bin has a sink");
      continue;
    }
    for (int32_t k = 0; k < kItemTypeCount; ++k) {
      const auto kind = static_cast<ItemType>(k);
      if (kind == ItemType::Any) continue;
      if (!GoesRound(madeAnew, kind))
        EXPECT_TRUE(sink->CanReceiveItemType(kind))
            << stage.Fail(PathOf(*bin), std::string("a bin takes ") + ItemTypeName(kind));
      else if (inPlay.count(CleanOf(kind)))
        EXPECT_FALSE(sink->CanReceiveItemType(kind))
            << stage.Fail(PathOf(*bin), std::string("a bin refuses ") + ItemTypeName(kind) + ", which goes round");
    }
  }
}

// An order may ask for every kind the van knows at once: the delivery screen and the order sign each need a slot
// for every one of them, or a kind's line shows nowhere.
void EveryKindTheVanOrdersHasASlot(const Stage& stage) {
  const DeliveryUI* screen = DeliveryUI::Instance();
  for (DeliveryManager* delivery : stage.All<DeliveryManager>()) {
    std::set<ItemType> kinds;
    for (const DeliveryOption& option : delivery->options) kinds.insert(option.itemType);
    const auto slots = [](const Ref<UiElement>& root) { return root ? root->childCount() : 0; };
    const int wanted = static_cast<int>(kinds.size());
    EXPECT_GE(screen ? slots(screen->itemsRoot) : 0, wanted)
        << stage.Fail("the delivery screen", "has a slot for each of the " + std::to_string(wanted) + " kinds ordered");
    EXPECT_GE(slots(delivery->itemsRoot), wanted)
        << stage.Fail("the order sign", "has a slot for each of the " + std::to_string(wanted) + " kinds ordered");
  }
}

// Persisting trackers recount what every start reports again (open locks, hired staff, upgrade levels), and the
// day's missions take their values over: a kind the start reports needs one, and one that it does not report
// would wipe a day's count at every restart.
void PersistingTrackersAreExactlyTheKindsEveryStartReports(const Visit& visit, const Stage& stage, bool allShown) {
  for (const MissionItem& reported : visit.startReports) {
    const bool kept = std::any_of(visit.persisting.begin(), visit.persisting.end(),
                                  [&](const MissionTracker& p) { return p.missionItem.SameKind(reported); });
    EXPECT_TRUE(kept) << stage.Fail(std::string(MissionTypeName(reported.missionType)) + " " +
                                        MissionTargetTypeName(reported.missionTargetType) + " " +
                                        ItemTypeName(reported.itemType),
                                    "is reported at the start and has a persisting tracker");
  }
  if (!allShown) return;  // at a first start, nothing is open or hired yet
  for (const MissionTracker& p : visit.persisting) {
    const bool reported = std::any_of(visit.startReports.begin(), visit.startReports.end(),
                                      [&](const MissionItem& r) { return p.missionItem.SameKind(r); });
    EXPECT_TRUE(reported) << stage.Fail(std::string("persisting tracker ") +
                                            MissionTypeName(p.missionItem.missionType) + " " +
                                            MissionTargetTypeName(p.missionItem.missionTargetType),
                                        "is for a kind every start reports");
  }
}

// Components of a batch start by execution order, then in creation order.
std::pair<int, uint64_t> StartKey(const Component& c) { return {c.ExecutionOrder(), c.id()}; }

template <class T>
bool Is(const Component& c) {
  return dynamic_cast<const T*>(&c) != nullptr;
}

struct StartsBefore {
  const char* rule;
  std::function<bool(const Component&)> earlier, later;
};

void TheNamedComponentsStartInTheirOrder(const Stage& stage) {
  std::vector<const Component*> components;
  for (const std::unique_ptr<GameObject>& object : stage.world.objects())
    if (object && object->IsAlive())
      for (const Component* c : object->GetComponents<Component>()) components.push_back(c);
  std::sort(components.begin(), components.end(),
            [](const Component* a, const Component* b) { return StartKey(*a) < StartKey(*b); });
  const std::vector<std::function<bool(const Component&)>> first{Is<Hub>, Is<DataHandler>, Is<GameSaver>,
                                                                 Is<GameHandler>};
  const char* firstNames[] = {"Hub", "DataHandler", "GameSaver", "GameHandler"};
  for (size_t i = 0; i < first.size(); ++i)
    EXPECT_TRUE(i < components.size() && first[i](*components[i]))
        << stage.Fail(firstNames[i], "starts as number " + std::to_string(i + 1) + " of the scene");
  const auto hearsBoosts = [](const Component& c) {
    return Is<Stacker>(c) || Is<WorkerConveyor>(c) || Is<PlayerFreeBase>(c) || Is<ConveyorSource>(c) ||
           Is<GrowSource>(c) || Is<ConveyorTransformer>(c);
  };
  const std::vector<StartsBefore> rules{
      {"FloatingUI starts before what floats on it", Is<FloatingUI>,
       [](const Component& c) { return Is<FloatingUIEmitter>(c) || Is<DeliveryManager>(c); }},
      {"StaffAreaPrioritizerManager starts before the staff and their boards", Is<StaffAreaPrioritizerManager>,
       [](const Component& c) {
         return Is<StaffBase>(c) || Is<CommonStaffManager>(c) || Is<FoodFillerStaffManager>(c);
       }},
      {"ControlsUI starts before FocusHandler", Is<ControlsUI>, Is<FocusHandler>},
      {"tutorial emitters start before the locks", Is<TutorialEventEmitter>, Is<GenericLock>},
      {"BoostManager starts after everything that hears BoostChanged", hearsBoosts, Is<BoostManager>},
  };
  for (const StartsBefore& rule : rules)
    for (const Component* early : components) {
      if (!rule.earlier(*early)) continue;
      for (const Component* late : components)
        if (rule.later(*late) && StartKey(*late) < StartKey(*early)) {
          ADD_FAILURE() << stage.Fail(PathOf(*late) + " before " + PathOf(*early), rule.rule);
          break;
        }
    }
}

// ---------------------------------------------------------------- tutorial steps

// Whether a pile is one that fills by itself: a spawning source, a station's output, a table's top.
bool Fills(const Stage& stage, const ItemSource& source) {
  if (source.spawnAutomatically || source.gameObject().GetComponent<BotLocation>()) return true;
  for (const ConveyorSource* s : stage.Active<ConveyorSource>())
    if (s->itemSource.Get() == &source) return true;
  for (const WorkerConveyor* s : stage.Active<WorkerConveyor>())
    if (s->source.Get() == &source) return true;
  for (const ConveyorTransformer* s : stage.Active<ConveyorTransformer>())
    if (s->source.Get() == &source) return true;
  for (const GrowSource* s : stage.Active<GrowSource>())
    if (s->itemSource.Get() == &source) return true;
  return false;
}

// Whether the player can come by an item of the kind: a showing station makes it, a pile the player takes from
// holds one, or customers leave it on the tables.
bool Obtainable(const Stage& stage, ItemType kind) {
  for (ConveyorSource* s : stage.Active<ConveyorSource>())
    if (TemplateItemType(stage.world, s->itemTemplate) == kind) return true;
  for (WorkerConveyor* s : stage.Active<WorkerConveyor>())
    if (TemplateItemType(stage.world, s->newItem) == kind) return true;
  for (ConveyorTransformer* s : stage.Active<ConveyorTransformer>())
    if (TemplateItemType(stage.world, s->newItem) == kind) return true;
  if (kind == ItemType::CleanCup && !stage.Active<DishWasher>().empty()) return true;
  for (GrowSource* s : stage.Active<GrowSource>())
    if (s->GetItemType() == kind) return true;
  for (ItemSource* s : stage.Active<ItemSource>()) {
    if (!s->onlyForBots && s->Pile().CountType(kind, true) > 0) return true;
    if (s->gameObject().GetComponent<BotLocation>() && TemplateItemType(stage.world, s->itemTemplate) == kind)
      return true;
  }
  return false;
}

// Whether money for a price can be had: in the wallet and the gifts on the floor, or from customers at a counter
// or a belt whose goods the player can come by.
bool Earnable(const Stage& stage, int64_t price) {
  int64_t money = DataHandler::Instance()->GetLong(DataType::Money);
  for (CollectableMoneyPile* gift : stage.Active<CollectableMoneyPile>())
    if (!gift->savedData.collected) money += gift->value;
  if (money >= price) return true;
  for (ItemSink* counter : stage.Active<ItemSink>())
    if (counter->targetSource && Obtainable(stage, counter->itemType)) return true;
  for (SushiConveyor* belt : stage.Active<SushiConveyor>()) {
    const auto* food = dynamic_cast<const SelectiveItemSink*>(belt->foodSink.Get());
    const std::vector<ItemType> dishes = food ? food->whiteList : std::vector<ItemType>{};
    if (std::any_of(dishes.begin(), dishes.end(), [&](ItemType k) { return Obtainable(stage, k); })) return true;
  }
  return false;
}

// Why the shown step cannot be done, or nothing.
std::string StepImpossible(const Stage& stage, const TutorialStep& step) {
  GameObject& target = *step.target;
  switch (step.eventType) {
    case TutorialEventType::Unlocked: {
      auto* room = target.GetComponent<LockedRoom>();
      if (!room) return target.GetComponent<GenericLock>() ? "" : "its target is no lock";
      if (room->isUnlocked) return "its room is bought already";
      return Earnable(stage, room->GetCurrentPrice()) ? "" : "its room's money cannot be earned";
    }
    case TutorialEventType::Upgraded: {
      auto* pad = target.GetComponent<Upgrader>();
      if (!pad) return "its target is no upgrade pad";
      if (pad->IsMaxed()) return "its pad is maxed";
      return Earnable(stage, pad->GetCurrentPrice()) ? "" : "its pad's money cannot be earned";
    }
    case TutorialEventType::Used: {
      auto* gift = target.GetComponent<CollectableMoneyPile>();
      return !gift || !gift->savedData.collected ? "" : "its gift was taken already";
    }
    case TutorialEventType::SourceUsed: {
      ItemSource* source = target.GetComponent<ItemSource>();
      if (auto* spawner = target.GetComponent<ConveyorSource>(); !source && spawner) source = spawner->itemSource.Get();
      if (!source) return "its target is no source";
      if (source->onlyForBots) return "its source is only for bots";
      return source->GetAllItemCount() > 0 || Fills(stage, *source) ? "" : "its source never fills";
    }
    case TutorialEventType::SinkUsed: {
      auto* sink = target.GetComponent<ItemSink>();
      if (!sink) return "its target is no sink";
      if (sink->CanReceiveAmount() <= 0) return "its sink is full";
      std::vector<ItemType> kinds{sink->itemType};
      if (auto* selective = dynamic_cast<SelectiveItemSink*>(sink); selective && !selective->whiteList.empty())
        kinds = selective->whiteList;
      const bool any = std::any_of(kinds.begin(), kinds.end(), [&](ItemType k) { return Obtainable(stage, k); });
      return any ? "" : std::string("nothing it takes can be had, as ") + ItemTypeName(kinds.front());
    }
    default:
      return "";
  }
}

// The step done as the player does it: the room or pad paid, the gift taken, the pile used.
void DoStep(Visit& visit, const TutorialStep& step) {
  GameObject& target = *step.target;
  if (auto* room = target.GetComponent<LockedRoom>(); room && step.eventType == TutorialEventType::Unlocked) {
    room->Pay(room->GetCurrentPrice());
  } else if (auto* pad = target.GetComponent<Upgrader>(); pad && step.eventType == TutorialEventType::Upgraded) {
    pad->Pay(pad->GetCurrentPrice());
  } else if (auto* gift = target.GetComponent<CollectableMoneyPile>();
             gift && step.eventType == TutorialEventType::Used) {
    visit.pilot->RunUntil([&] { return gift->currentValue > 0; }, CollectableMoneyPile::kFillDelaySeconds + 2);
    gift->Take();
  } else {
    TutorialEventManager::Instance()->HandleEvent(step.eventType, &target);
  }
  visit.pilot->Wait(kPayRoomSeconds);
  // A report the action itself does not raise (a use the pilot does not walk), heard as the player's.
  if (TutorialEventManager* tutorial = TutorialEventManager::Instance(); tutorial && tutorial->isActive)
    tutorial->HandleEvent(step.eventType, step.target.Get());
}

// A step from a later level, or one shown only past a share of its level, is met with that much experience.
void ReachStepLevel(Visit& visit, const TutorialStep& shownStep) {
  const TutorialStep step = shownStep;  // the reopened scene has its own
  const ExperienceManager& xp = *ExperienceManager::Instance();
  if (xp.GetLevel() >= step.levelNeeded &&
      (step.progressNeeded <= 0 || xp.GetProgressToNextLevel() >= step.progressNeeded))
    return;
  const std::vector<ExperienceData>& levels = xp.GetExperienceData();
  const auto level = static_cast<size_t>(
      std::clamp<int32_t>(std::max(step.levelNeeded, xp.GetLevel()), 0, static_cast<int32_t>(levels.size()) - 1));
  int32_t experience = levels[level].experienceNeeded;
  if (step.progressNeeded > 0 && level + 1 < levels.size())
    experience += static_cast<int32_t>(std::ceil(
        step.progressNeeded * static_cast<float>(levels[level + 1].experienceNeeded - levels[level].experienceNeeded)));
  GameHandler::Instance()->commonLevelStats->SetExperience(experience, static_cast<int32_t>(level),
                                                           levels[level].title);
  visit.Open();
}

// ---------------------------------------------------------------- the walks

class ContentTest : public ::testing::TestWithParam<const kit::RoadStop*> {};

TEST_P(ContentTest, TheRulesHoldAtTheStartAndFullyUnlocked) {
  Visit visit(*GetParam());
  visit.Open();
  {
    const Stage stage = StageOf(visit, "at its start");
    EveryPlaceAnAgentWalksToLiesOnTheFloor(stage);
    EveryTableTopIsTouchedWhereAWalkToItEnds(stage);
    CountersAreASinkForwardingIntoTheSourceOfTheirLine(stage);
    EachProductHasOneStationRevealedWithItsSpawnersAndCounters(stage);
    EveryDeskShowsAfterWhatItsBotsLookFor(stage);
    PlatesAndCupsAreFewerThanTheirPlacesAndSomeAreInReach(stage);
    DeliveriesTakeOnlyOrdersAndPoolsAndBinsNeverFill(stage);
    EveryKindTheVanOrdersHasASlot(stage);
    PersistingTrackersAreExactlyTheKindsEveryStartReports(visit, stage, false);
    TheNamedComponentsStartInTheirOrder(stage);
    StackersOfCustomersAndBotsStartManualOnly(visit, stage);
  }
  visit.Finish();
  {
    const Stage stage = StageOf(visit, "fully unlocked");
    EXPECT_TRUE(stage.Active<LockedRoom>().empty()) << stage.Fail("rooms", "are all bought");
    EveryPlaceAnAgentWalksToLiesOnTheFloor(stage);
    EveryTableTopIsTouchedWhereAWalkToItEnds(stage);
    CountersAreASinkForwardingIntoTheSourceOfTheirLine(stage);
    PlatesAndCupsAreFewerThanTheirPlacesAndSomeAreInReach(stage);
    DeliveriesTakeOnlyOrdersAndPoolsAndBinsNeverFill(stage);
    EveryKindTheVanOrdersHasASlot(stage);
    PersistingTrackersAreExactlyTheKindsEveryStartReports(visit, stage, true);
    TheNamedComponentsStartInTheirOrder(stage);
    StackersOfCustomersAndBotsStartManualOnly(visit, stage);
  }
}

// A restart at any step of the tutorial leaves that step possible: it shows (or is done by itself), its target
// stands, a pad it asks to buy is neither bought nor maxed and its money can be had, and what it asks to take or
// bring can be got. Each step is done as a player does it, and the game restarted before the next.
TEST_P(ContentTest, ARestartAtAnyTutorialStepLeavesThatStepPossible) {
  Visit visit(*GetParam());
  visit.Open();
  const size_t steps = TutorialEventManager::Instance()->tutorialSteps.size();
  EXPECT_GT(steps, 0u) << GetParam()->scene << " has tutorial steps for what is new in it";
  for (size_t i = 0; i < steps; ++i) {
    visit.Open();
    ReachStepLevel(visit, TutorialEventManager::Instance()->tutorialSteps[i]);
    const Stage stage = StageOf(visit, ("restarted at tutorial step " + std::to_string(i)).c_str());
    TutorialEventManager& shown = *TutorialEventManager::Instance();
    const auto index = static_cast<int32_t>(i);
    ASSERT_TRUE(visit.pilot->RunUntil(
        [&] { return shown.currentStepIndex > index || (shown.isActive && shown.currentStepIndex == index); },
        kStepShowSeconds))
        << stage.Fail("step \"" + shown.tutorialSteps[i].text + "\"", "shows");
    if (shown.currentStepIndex > index) continue;  // already done, as a room bought before its step
    const TutorialStep& active = shown.tutorialSteps[i];
    GameObject* target = active.target.Get();
    ASSERT_NE(target, nullptr) << stage.Fail("step \"" + active.text + "\"", "has its target");
    EXPECT_TRUE(visit.pilot->RunUntil([&] { return target->activeInHierarchy(); }, kOpenLockSeconds + 2))
        << stage.Fail(PathOf(*target), "the target of step \"" + active.text + "\" shows");
    const std::string why = StepImpossible(stage, active);
    EXPECT_TRUE(why.empty()) << stage.Fail("step \"" + active.text + "\"", why);
    DoStep(visit, active);
    ASSERT_TRUE(visit.pilot->RunUntil([&] { return shown.currentStepIndex > index; }, kStepShowSeconds))
        << stage.Fail("step \"" + active.text + "\"", "is done when done");
  }
}

// Save ids are unique across the whole game: two restaurants under one id would read each other's saves. The ids
// are those every restaurant writes, opened and finished on its own data folder, and those its piles, jars and
// rooms are given; only the counts that every restaurant shares by design (boxes opened, the missions screen
// seen) are kept under one id.
TEST(ContentSaveIdsTest, NoTwoRestaurantsShareASaveId) {
  std::map<std::string, std::string> firstUser;
  for (const kit::RoadStop* stop : RegisteredStops()) {
    Visit visit(*stop);
    visit.Open();
    std::set<std::string> ids, shared;
    const auto given = [&](World& world) {
      for (const LockedRoom* room : world.FindObjectsOfType<LockedRoom>(true)) ids.insert(room->saveDataID);
      for (const TipJar* jar : world.FindObjectsOfType<TipJar>(true)) ids.insert(jar->saveDataID);
      for (const MoneyBlock* pile : world.FindObjectsOfType<MoneyBlock>(true)) ids.insert(pile->saveDataID);
      for (const BoosterBoxManager* boxes : world.FindObjectsOfType<BoosterBoxManager>(true))
        shared.insert(boxes->saveDataId);
      for (const MissionUI* screen : world.FindObjectsOfType<MissionUI>(true)) shared.insert(screen->saveDataID);
    };
    given(*visit.world);
    visit.Finish();
    given(*visit.world);
    GameHandler::Instance()->SaveData();
    for (const std::string& id : GameSaver::Instance()->keyNames()) ids.insert(id);
    EXPECT_GT(ids.size(), shared.size()) << stop->scene << " saves under ids of its own";
    for (const std::string& id : ids) {
      if (shared.count(id)) continue;
      const auto [first, fresh] = firstUser.emplace(id, stop->scene);
      EXPECT_TRUE(fresh) << "save id \"" << id << "\" of " << stop->scene << " is " << first->second << "'s too";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRestaurant, ContentTest, ::testing::ValuesIn(RegisteredStops()),
                         [](const ::testing::TestParamInfo<const kit::RoadStop*>& info) {
                           return std::string(info.param->scene);
                         });

}  // namespace
}  // namespace ps
